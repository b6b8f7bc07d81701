#include <windows.h>

#include "util/paths.h"
#include "util/wide_text_win32.h"

namespace cantava {

ShortString ExpandPath(std::string_view s) {
  ShortString in(s);
  char buffer[MAX_PATH * 2];
  char* filePart = nullptr;
  DWORD n = GetFullPathNameA(in.c_str(), sizeof buffer, buffer, &filePart);
  if (n == 0 || n >= sizeof buffer) return {};
  return ShortString(std::string_view(buffer, n));
}

bool PathExists(std::string_view s) {
  ShortString in(s);
  if (in.empty()) return false;
  DWORD attributes = GetFileAttributesW(Widen(in).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace cantava
