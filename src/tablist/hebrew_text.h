#pragma once
// Right-to-left text without a window: turning a Hebrew line (UTF-8, logical
// order) into the order its characters are shown from left to right, and
// cutting a line at its colour escapes. Portable; zubheb.h draws.
#include <string>
#include <string_view>
#include <vector>

namespace cantava {

// The character that starts a colour escape (escape, code byte 0..20); the
// character 0 switches escapes off. Initially "~". An ASCII character.
extern char ColorEscapeChar;

// The first n characters of a UTF-8 text, never cutting one in two (a byte
// that starts no well-formed sequence counts as one character).
std::string_view LeadingCharacters(std::string_view s, std::size_t n);

// The visual order of a logical line: reversed character by character as a
// whole, then every stretch that reads left to right (ASCII letters and digits
// with what lies between them, up to a bracket or a non-ASCII character)
// turned back, and round parentheses mirrored. Every character keeps its
// bytes, so the result is as long as the line.
std::string HebrewReverse(std::string_view s);

// The text without its escape pairs (the escape and the character after it),
// and how many there were.
std::string WithoutEscapes(std::string_view s, int& pairs);

// A line cut at its escapes: each piece is drawn after switching the colour to
// table entry Colour (-1: keep the colour).
struct TEscapePiece {
  int Colour = -1;
  std::string Text;
};
std::vector<TEscapePiece> SplitAtEscapes(std::string_view s);

}  // namespace cantava
