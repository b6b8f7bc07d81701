#pragma once
// Right-to-left text without a window: turning a Hebrew line (code page 1255,
// logical order) into the order its characters are shown from left to right,
// and cutting a line at its colour escapes. Portable; zubheb.h draws.
#include <string>
#include <string_view>
#include <vector>

#include "util/bounded_string.h"

namespace cantava {

// The character that starts a colour escape (escape, code byte 0..20); the
// character 0 switches escapes off. Initially "~".
extern char ColorEscapeChar;

// The visual order of a logical line: reversed as a whole, then every stretch
// that reads left to right (Latin letters and digits with what lies between
// them) turned back, and round parentheses mirrored.
ShortString HebrewReverse(std::string_view s);

// The text without its escape pairs, and how many there were.
std::string WithoutEscapes(std::string_view s, int& pairs);

// A line cut at its escapes: each piece is drawn after switching the colour to
// table entry Colour (-1: keep the colour).
struct TEscapePiece {
  int Colour = -1;
  std::string Text;
};
std::vector<TEscapePiece> SplitAtEscapes(std::string_view s);

}  // namespace cantava
