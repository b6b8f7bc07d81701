#include "util/wide_path_win32.h"

#include <windows.h>

#include "util/wide_text_win32.h"

namespace cantava {

namespace {

// Room the classic calls keep for a folder name: a file name of 8.3 more must
// still fit (CreateDirectory refuses at MAX_PATH - 12).
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

bool HasLongForm(const std::wstring& path) {
  return path.compare(0, 4, L"\\\\?\\") == 0 || path.compare(0, 4, L"\\\\.\\") == 0;
}

std::wstring FullName(const std::wstring& path) {
  DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  DWORD got = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (got == 0 || got >= n) return path;
  full.resize(got);
  return full;
}

}  // namespace

std::wstring LongPathForm(std::wstring path) {
  if (path.size() < kClassicLimit || HasLongForm(path)) return path;
  // The "\\?\" form passes the name on untouched: "/", "." and ".." must be
  // resolved first, which the full name does.
  std::wstring full = FullName(path);
  if (full.compare(0, 2, L"\\\\") == 0) return full.replace(0, 2, L"\\\\?\\UNC\\");
  if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return full.insert(0, L"\\\\?\\");
  return full;
}

std::wstring ShortPathName(const std::wstring& path) {
  const std::wstring asked = LongPathForm(path);
  DWORD n = GetShortPathNameW(asked.c_str(), nullptr, 0);
  if (n == 0) return {};
  std::wstring shortened(n, L'\0');
  DWORD got = GetShortPathNameW(asked.c_str(), shortened.data(), n);
  if (got == 0 || got >= n) return {};
  shortened.resize(got);
  // The short form of a long-form name keeps its prefix: our paths do without.
  if (shortened.compare(0, 8, L"\\\\?\\UNC\\") == 0) return shortened.replace(0, 8, L"\\\\");
  if (shortened.compare(0, 4, L"\\\\?\\") == 0) return shortened.erase(0, 4);
  return shortened;
}

std::string ModuleFileNameOf(void* module) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        GetModuleFileNameW(static_cast<HMODULE>(module), name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) return Narrow(std::wstring_view(name.data(), n));
    if (name.size() >= 32768) return {};
    name.resize(name.size() * 2);
  }
}

std::wstring WidePath(std::string_view utf8) {
  if (utf8.empty()) return {};
  return LongPathForm(Widen(utf8));
}

}  // namespace cantava
