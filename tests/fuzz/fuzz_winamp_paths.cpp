// Winamp's paths.ini on arbitrary bytes, as the link reads it from Winamp's
// folder: the values and the folders made of them never hold a line end, a
// folder always ends in its separator, and nothing reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "player/winamp_folders.h"

using namespace cantava;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TWinampPathsIni paths = ParseWinampPathsIni(text);
  for (const std::string* value : {&paths.M3uDir, &paths.IniDir})
    if (value->size() > size || value->find_first_of("\r\n") != std::string::npos) __builtin_trap();
  auto shell = [](int csidl) { return csidl % 2 ? std::string("C:\\Shell\\") + std::to_string(csidl) : ""; };
  for (const std::string& folder : WinampUserFolders(paths, "C:\\Winamp\\", shell, text.substr(0, 40))) {
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/' && folder.back() != ':'))
      __builtin_trap();
  }
  return 0;
}
