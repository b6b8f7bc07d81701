#pragma once
// Trimming, case and number conversions on 8-bit text.
#include <cstdint>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

// s without characters of code 32 or below at its end, then at its start.
ShortString TrimBlanks(std::string_view s);
ShortString Reversed(std::string_view s);
// Only a..z change; accented letters stay as they are.
ShortString UpperCased(std::string_view s);
// Only A..Z change, to a..z.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// Equal but for the case of A..Z: how Windows compares file, section and key names.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

constexpr std::int32_t SmallerOf(std::int32_t a, std::int32_t b) {
  return a < b ? a : b;
}
constexpr std::int32_t LargerOf(std::int32_t a, std::int32_t b) {
  return a > b ? a : b;
}

using TNumberText = TBoundedString<20>;
TNumberText IntText(std::int64_t n);
// n right-aligned in width places, the leading blanks then replaced by "0"
// (so -5 in 4 places is "00-5"); a wider number is written whole.
TNumberText ZeroPadded(std::int64_t n, std::uint16_t width);
// The 32-bit integer in TrimBlanks(s): optional sign and decimal digits, or "$"
// and hexadecimal digits; 0 for empty text, any other character, or overflow.
std::int32_t TextToInt(std::string_view s);

}  // namespace cantava
