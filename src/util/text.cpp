#include "util/text.h"

#include <string>

namespace cantava {

namespace {
bool IsBlank(char c) {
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
  ShortString in(s);
  std::string out(in.view().rbegin(), in.view().rend());
  return ShortString(out);
}

ShortString UpperCased(std::string_view s) {
  ShortString out(s);
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  return out;
}

TNumberText IntText(std::int64_t n) {
  return TNumberText(std::to_string(n));
}

TNumberText ZeroPadded(std::int64_t n, std::uint16_t width) {
  std::string digits = std::to_string(n);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return TNumberText(digits);
}

std::int32_t TextToInt(std::string_view text) {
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
    if (value > 2147483648LL) return 0;
  }
  if (negative) value = -value;
  if (value > 2147483647LL || value < -2147483648LL) return 0;
  return static_cast<std::int32_t>(value);
}

}  // namespace cantava
