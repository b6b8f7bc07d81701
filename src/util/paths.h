#pragma once
// Taking Windows paths apart. ":" and "\" separate the parts of a path.
#include <cstdint>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

// Sets dotPos to the position (from 1) of the last "." in s, 0 when there is
// none; true when there is one and no "\" follows it.
bool HasExtension(std::string_view s, std::uint16_t& dotPos);
// s with its extension replaced by ext (at most 3 characters), or ".ext" added.
ShortString ReplaceExtension(std::string_view s, std::string_view ext);
// The characters after the last ":" or "\".
ShortString FileNameOf(std::string_view s);
// The folder without a trailing backslash, except for a drive root ("C:\").
ShortString FolderOf(std::string_view s);
ShortString FolderPathOf(std::string_view s);
// s, with "\" added unless it is empty or ends in ":" or "\".
ShortString WithTrailingBackslash(std::string_view s);
// s cut after the last "\" that stands before its final character.
ShortString ParentFolder(std::string_view s);

// The full path of s as the operating system resolves it against the current folder.
ShortString ExpandPath(std::string_view s);
// Whether a file (not a folder) of that name exists.
bool PathExists(std::string_view s);
// Whether a folder of that name exists.
bool FolderExists(std::string_view s);

}  // namespace cantava
