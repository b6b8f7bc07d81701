#include <windows.h>

#include <string>

#include "util/paths.h"
#include "util/wide_path_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

ShortString ExpandPath(std::string_view s) {
  if (s.empty()) return {};
  std::wstring in = Widen(s);
  DWORD n = GetFullPathNameW(in.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  DWORD got = GetFullPathNameW(in.c_str(), n, full.data(), nullptr);
  if (got == 0 || got >= n) return {};
  full.resize(got);
  std::string utf8 = Narrow(full);
  // A cut name would be some other file: one that does not fit is none.
  if (utf8.size() > ShortString::capacity()) return {};
  return ShortString(utf8);
}

bool PathExists(std::string_view s) {
  if (s.empty()) return false;
  DWORD attributes = GetFileAttributesW(WidePath(s).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(std::string_view s) {
  if (s.empty()) return false;
  DWORD attributes = GetFileAttributesW(WidePath(s).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace cantava
