#pragma once
// Text in the system's ANSI code page, where Winamp's narrow interface and
// its Winamp.m3u keep it, to and from our UTF-8.
#include <string>
#include <string_view>

namespace cantava {

// ANSI bytes as UTF-8.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 in the ANSI code page without best fit: a character without a code
// of its own becomes '?', never a look-alike that would name another file.
std::string Utf8ToAnsi(std::string_view utf8);

// A UTF-8 file name as Winamp answers it in ANSI: the name itself where every
// character fits, else its 8.3 short name (converted the same way), and '?'
// for what does not fit where the volume keeps no short name.
std::string AnsiFileName(std::string_view utf8);

}  // namespace cantava
