/*
 * Works on 8-bit text one byte at a time and converts integers to and from text. The functions
 * share no state and return their results by value. ZeroPadded builds on IntText and TextToInt on
 * TrimBlanks, so changing either helper changes its caller too. TextToInt answers 0 for bad input,
 * which a caller cannot tell from a written zero.
 */
#include "util/text.h"

#include <utility>

namespace cantava {

namespace {
bool IsBlank(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
  // blanks.
  return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

ShortString TrimBlanks(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && IsBlank(s[end - 1])) --end;
  std::size_t start = 0;
  while (start < end && IsBlank(s[start])) ++start;
  return ShortString(s.substr(start, end - start));
}

ShortString Reversed(std::string_view s) {
  ShortString out(s);
  // j is one past the right-hand character, so empty text stops at once without computing 0 - 1.
  for (std::size_t i = 0, j = out.size(); i + 1 < j; ++i, --j) std::swap(out[i], out[j - 1]);
  return out;
}

ShortString UpperCased(std::string_view s) {
  ShortString out(s);
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  return out;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

TNumberText IntText(std::int64_t n) {
  // Digits from the last one back; the magnitude unsigned, so that the lowest
  // number has one too.
  char digits[TNumberText::kCapacity];
  std::size_t at = sizeof digits;
  std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  // Runs at least once, so 0 gives "0".
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) digits[--at] = '-';
  return TNumberText(std::string_view(digits + at, sizeof digits - at));
}

TNumberText ZeroPadded(std::int64_t n, std::uint16_t width) {
  const TNumberText number = IntText(n);
  TNumberText padded;
  for (std::size_t i = number.size(); i < width && padded.size() < padded.capacity(); ++i)
    padded.push_back('0');
  padded.append(number);
  return padded;
}

std::int32_t TextToInt(std::string_view text) {
  // Kept in a local because s views its characters.
  ShortString trimmed = TrimBlanks(text);
  std::string_view s = trimmed.view();
  if (s.empty()) return 0;
  std::int64_t value = 0;
  if (s[0] == '$') {
    s.remove_prefix(1);
    if (s.empty()) return 0;
    for (char c : s) {
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return 0;
      value = value * 16 + d;
      // Hexadecimal text may spell the full 32-bit pattern ($FFFFFFFF = -1).
      if (value > 0xFFFFFFFFLL) return 0;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
    if (s.empty()) return 0;
  }
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value cannot overflow. 2147483648 passes here because
    // "-2147483648" is valid; without the minus, the range check after the loop turns it into 0.
    if (value > 2147483648LL) return 0;
  }
  if (negative) value = -value;
  if (value > 2147483647LL || value < -2147483648LL) return 0;
  return static_cast<std::int32_t>(value);
}

}  // namespace cantava
