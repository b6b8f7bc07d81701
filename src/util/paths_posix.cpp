// The native build uses the host's own paths: "/" is its separator, and the
// tests that rely on Windows rules run in the Win32 build under Wine.
#include <sys/stat.h>

#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <string>

#include "util/paths.h"

namespace cantava {

ShortString ExpandPath(std::string_view s) {
  ShortString in(s);
  if (in.empty()) return {};
  if (in[0] == '/') return in;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return in;
  std::string full = std::string(cwd) + "/" + in.str();
  return ShortString(full);
}

bool PathExists(std::string_view s) {
  std::string in(s);
  if (in.empty()) return false;
  struct stat st {};
  return stat(in.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view s) {
  std::string in(s);
  if (in.empty()) return false;
  struct stat st {};
  return stat(in.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace cantava
