#pragma once
// The parts of a path the editor names and saves by, on paths of any length:
// a song's name in a folder of any script may take more bytes of UTF-8 than
// the reader's short strings hold, and must not be cut.
#include <string>
#include <string_view>

namespace cantava {

// What follows the last "\", "/" or ":"; all of it without one.
std::string FileNameIn(std::string_view path);

// The path with its extension (the part after the file name's last ".")
// replaced by ext, or ext added after a "." when the name has none.
std::string WithExtension(std::string_view path, std::string_view ext);

}  // namespace cantava
