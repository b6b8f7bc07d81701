#include "util/wide_path_win32.h"

#include <windows.h>

#include "util/wide_text_win32.h"

namespace cantava {

namespace {

// Room the classic calls keep for a folder name: a file name of 8.3 more must
// still fit (CreateDirectory refuses at MAX_PATH - 12).
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

bool HasLongForm(const std::wstring& path) {
  return path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0;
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
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
  return full;
}

std::wstring WidePath(std::string_view utf8) {
  if (utf8.empty()) return {};
  return LongPathForm(Widen(utf8));
}

}  // namespace cantava
