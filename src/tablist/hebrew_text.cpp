/*
 * Turns logical-order lines into display order and separates colour escapes from text, without
 * drawing. The functions read the shared ColorEscapeChar on each call, so a change to it affects
 * the next line handled; the value 0 makes them treat a line as plain text.
 */
#include "tablist/hebrew_text.h"

#include <algorithm>

#include "util/text.h"

namespace cantava {

char ColorEscapeChar = '~';

namespace {
bool IsLtrRunChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsRunStopChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
      return true;
    default:
      return u >= 128 && u <= 250;
  }
}
}  // namespace

ShortString HebrewReverse(std::string_view s) {
  ShortString w = Reversed(s);
  std::size_t n = w.size();
  if (n <= 1) return w;
  std::size_t i = 0;  // 0-based here
  while (i < n) {
    char c = w[i];
    // The reversal put the code byte before its escape character. The swap restores the pair, and
    // the step past it keeps the code from being taken for text.
    if (ColorEscapeChar != '\0' && c == ColorEscapeChar && i > 0) {
      std::swap(w[i], w[i - 1]);
      ++i;
    } else if (IsLtrRunChar(c)) {
      std::size_t start = i;
      while (i < n && !IsRunStopChar(w[i])) ++i;
      while (!IsLtrRunChar(w[i - 1])) --i;
      std::reverse(&w[start], &w[start] + (i - start));
    } else {
      if (c == '(')
        w[i] = ')';
      else if (c == ')')
        w[i] = '(';
      ++i;
    }
  }
  return w;
}

std::string WithoutEscapes(std::string_view s, int& pairs) {
  pairs = 0;
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (ColorEscapeChar != '\0' && s[i] == ColorEscapeChar) {
      ++pairs;
      ++i;  // and its code byte
      continue;
    }
    out += s[i];
  }
  return out;
}

std::vector<TEscapePiece> SplitAtEscapes(std::string_view s) {
  std::vector<TEscapePiece> pieces;
  int colour = -1;
  for (;;) {
    if (ColorEscapeChar != '\0' && !s.empty() && s[0] == ColorEscapeChar) {
      // A code above 20 is removed with its escape but leaves the colour at -1.
      if (s.size() > 1 && static_cast<unsigned char>(s[1]) <= 20) colour = static_cast<unsigned char>(s[1]);
      s.remove_prefix(std::min<std::size_t>(2, s.size()));
    }
    std::size_t next = ColorEscapeChar == '\0' ? std::string_view::npos : s.find(ColorEscapeChar);
    if (next == std::string_view::npos) {
      pieces.push_back({colour, std::string(s)});
      return pieces;
    }
    // "ab", escape 3, "cd" gives {-1, "ab"} and {3, "cd"}; two adjacent escapes give no empty
    // piece between them.
    if (next > 0) pieces.push_back({colour, std::string(s.substr(0, next))});
    colour = -1;
    s.remove_prefix(next);
  }
}

}  // namespace cantava
