#pragma once
// Reading a small program's command line: `--name value` pairs and bare
// `--flag`s, in any order.
#include <cstring>

namespace cantava {

// The word after the first `name`; null when there is none.
inline const char* ArgValue(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  return nullptr;
}

inline bool HasArg(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}

}  // namespace cantava
