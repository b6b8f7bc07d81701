#pragma once
// What one make-tags command line asks for, as bytes, so that the scripts
// build their songs' tags with the code the tests use.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cantava::tagbytes {

// How to call the program.
extern const char* const kMakeTagsUsage;

struct TMadeTags {
  std::string bytes;
  std::string error;  // empty when the command was understood
};

// A file's bytes, or none when it cannot be read.
using TReadFile = std::function<std::optional<std::string>(const std::string& path)>;

// The bytes for the arguments after the program's name (see kMakeTagsUsage).
TMadeTags MakeTags(const std::vector<std::string>& args, const TReadFile& readFile);

}  // namespace cantava::tagbytes
