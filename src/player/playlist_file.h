#pragma once
// Reading a playlist file as plain lines, the way the link hands it on.
#include <string_view>

#include "util/string_list.h"

namespace cantava {

// Adds every line of the file to list (when given), in file order, each cut to
// 255 characters; CR LF, LF and a lone CR end a line. False when the file
// cannot be opened (nothing is added).
bool ReadPlaylistLines(std::string_view path, TStringList* list);

}  // namespace cantava
