/*
 * Prepares UTF-8 text that mixes Hebrew, Latin and colour escapes for drawing from left to right.
 * HebrewReverse puts the characters in visual order, WithoutEscapes drops the escapes and counts
 * them, and SplitAtEscapes cuts the text into pieces with a colour each. An escape is
 * ColorEscapeChar followed by one code character. These three read that global at each call, and
 * setting it to zero turns escapes off.
 */
#include "tablist/hebrew_text.h"

#include <algorithm>

namespace cantava {

char ColorEscapeChar = '~';

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the character at the start of s: a well-formed UTF-8
// sequence, or one byte.
std::size_t CharacterLength(std::string_view s) {
  // s must not be empty. A bad lead byte or a cut-off sequence counts as one byte, so loops that
  // step by this length always move on and never run past the end.
  unsigned char lead = static_cast<unsigned char>(s[0]);
  std::size_t n = lead < 0x80                    ? 1
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 1;
  if (n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if (!IsContinuation(s[k])) return 1;
  unsigned char second = n > 1 ? static_cast<unsigned char>(s[1]) : 0;
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 1;  // overlong, a surrogate, or past U+10FFFF
  return n;
}

// Expects a length that CharacterLength accepted, and checks nothing itself. The bytes D7 90 give
// (0x17 << 6) | 0x10 = 0x5D0, the letter alef.
char32_t CodePointOf(std::string_view c) {
  auto b = [&c](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(c[i])); };
  switch (c.size()) {
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default:
      return b(0);
  }
}

// Points, accents and other marks that sit on the letter before them.
bool IsCombiningMark(char32_t c) {
  auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
  return in(0x0300, 0x036F) || in(0x0483, 0x0489) || in(0x0591, 0x05BD) || c == 0x05BF ||
         in(0x05C1, 0x05C2) || in(0x05C4, 0x05C5) || c == 0x05C7 || in(0x0610, 0x061A) ||
         in(0x064B, 0x065F) || c == 0x0670 || in(0x06D6, 0x06DC) || in(0x06DF, 0x06E4) ||
         in(0x06E7, 0x06E8) || in(0x06EA, 0x06ED) || in(0x1AB0, 0x1AFF) || in(0x1DC0, 0x1DFF) ||
         in(0x20D0, 0x20FF) || in(0xFE00, 0xFE0F) || in(0xFE20, 0xFE2F);
}

// The characters of s, each with the marks that follow it: a pointed letter
// moves as one, its points still after it.
std::vector<std::string_view> Characters(std::string_view s) {
  std::vector<std::string_view> out;
  while (!s.empty()) {
    std::size_t n = CharacterLength(s);
    std::string_view c = s.substr(0, n);
    if (!out.empty() && n > 1 && IsCombiningMark(CodePointOf(c))) {
      std::string_view& last = out.back();
      // Widens the last view up to the end of the mark, which works because both lie next to each
      // other in s. The views point into s and are valid only as long as its buffer.
      last = std::string_view(last.data(), static_cast<std::size_t>(c.data() + n - last.data()));
    } else {
      out.push_back(c);
    }
    s.remove_prefix(n);
  }
  return out;
}

bool IsAscii(std::string_view c, char a) {
  return c.size() == 1 && c[0] == a;
}
bool IsLtrRunChar(std::string_view c) {
  if (c.size() != 1) return false;
  char a = c[0];
  return (a >= '0' && a <= '9') || (a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z');
}
// Brackets, and every character outside ASCII: a Hebrew letter, but also any
// other script's, ends a Latin stretch.
bool IsRunStopChar(std::string_view c) {
  if (c.size() != 1 || static_cast<unsigned char>(c[0]) >= 0x80) return true;
  switch (c[0]) {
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
      return false;
  }
}
bool IsEscape(std::string_view c) {
  // Without the first test a zero byte in the text would count as an escape while escapes are off.
  return ColorEscapeChar != '\0' && IsAscii(c, ColorEscapeChar);
}

}  // namespace

std::string_view LeadingCharacters(std::string_view s, std::size_t n) {
  std::size_t end = 0;
  for (std::size_t k = 0; k < n && end < s.size(); ++k) end += CharacterLength(s.substr(end));
  return s.substr(0, end);
}

std::string HebrewReverse(std::string_view s) {
  std::vector<std::string_view> w = Characters(s);
  std::reverse(w.begin(), w.end());
  const std::size_t n = w.size();
  // Static, because w holds views and these replace entries that are read again when out is built.
  static constexpr std::string_view kOpen = "(", kClose = ")";
  for (std::size_t i = 0; n > 1 && i < n;) {
    if (IsEscape(w[i]) && i > 0) {
      // After the reversal an escape stands behind its code byte.
      std::swap(w[i], w[i - 1]);
      ++i;
    } else if (IsLtrRunChar(w[i])) {
      // Turns a Latin or digit stretch back to its reading order. Alef, bet, space, a, b, c is
      // reversed to c, b, a, space, bet, alef; the stretch runs up to bet, steps back over the
      // space and becomes a, b, c. Inner punctuation moves along, so 12.5 stays 12.5.
      std::size_t start = i;
      while (i < n && !IsRunStopChar(w[i])) ++i;
      while (!IsLtrRunChar(w[i - 1])) --i;
      std::reverse(w.begin() + static_cast<std::ptrdiff_t>(start),
                   w.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      // Brackets end a stretch, so they are met here and swapped to keep enclosing the same text
      // after the reversal.
      if (IsAscii(w[i], '('))
        w[i] = kClose;
      else if (IsAscii(w[i], ')'))
        w[i] = kOpen;
      ++i;
    }
  }
  std::string out;
  out.reserve(s.size());
  for (std::string_view c : w) out += c;
  return out;
}

std::string WithoutEscapes(std::string_view s, int& pairs) {
  pairs = 0;
  std::string out;
  out.reserve(s.size());
  while (!s.empty()) {
    if (ColorEscapeChar != '\0' && s[0] == ColorEscapeChar) {
      // An escape at the very end, with no code after it, is counted too.
      ++pairs;
      s.remove_prefix(1);
      if (!s.empty()) s.remove_prefix(CharacterLength(s));  // the code byte goes with it
      continue;
    }
    std::size_t next = ColorEscapeChar == '\0' ? std::string_view::npos : s.find(ColorEscapeChar);
    std::size_t take = std::min(next, s.size());
    out.append(s.substr(0, take));
    s.remove_prefix(take);
  }
  return out;
}

// A piece has the colour of the escape directly before it, or -1 if there is none or its code is
// above 20. "ab", escape, 5, "cd" gives {-1, "ab"} and {5, "cd"}. The last piece is added even
// when empty, so the result has at least one.
std::vector<TEscapePiece> SplitAtEscapes(std::string_view s) {
  std::vector<TEscapePiece> pieces;
  int colour = -1;
  for (;;) {
    if (ColorEscapeChar != '\0' && !s.empty() && s[0] == ColorEscapeChar) {
      s.remove_prefix(1);
      if (!s.empty()) {
        if (static_cast<unsigned char>(s[0]) <= 20) colour = static_cast<unsigned char>(s[0]);
        s.remove_prefix(CharacterLength(s));
      }
    }
    std::size_t next = ColorEscapeChar == '\0' ? std::string_view::npos : s.find(ColorEscapeChar);
    if (next == std::string_view::npos) {
      pieces.push_back({colour, std::string(s)});
      return pieces;
    }
    // Two escapes in a row leave no text between them, so no piece is added and the second escape
    // decides the colour.
    if (next > 0) pieces.push_back({colour, std::string(s.substr(0, next))});
    colour = -1;
    s.remove_prefix(next);
  }
}

}  // namespace cantava
