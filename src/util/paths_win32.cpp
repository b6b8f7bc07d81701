#include <windows.h>

#include <string>

#include "util/paths.h"
#include "util/wide_path_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

ShortString ExpandPath(std::string_view s) {
  if (s.empty()) return {};
  // A full name of more than 255 UTF-16 units is more than 255 bytes: refused below.
  wchar_t full[ShortString::capacity() + 2];
  const DWORD n = GetFullPathNameW(Widen(s).c_str(), ShortString::capacity() + 2, full, nullptr);
  if (n == 0 || n > ShortString::capacity()) return {};
  std::string utf8 = Narrow(std::wstring_view(full, n));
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
