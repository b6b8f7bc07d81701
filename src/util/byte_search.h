#pragma once
// Searches for one of two bytes. The lines of lyric files are short: a call
// of memchr per line and per byte costs more in setting up than in searching,
// and one pass for both bytes reads each line once.
#include <cstddef>
#include <string_view>

namespace cantava {

// The first place at or after from holding a or b; s.size() when there is none.
std::size_t FindEitherOf(std::string_view s, std::size_t from, char a, char b);

}  // namespace cantava
