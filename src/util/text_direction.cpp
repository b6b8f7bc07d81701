#include "util/text_direction.h"

#include "util/text_encoding.h"

namespace cantava {

namespace {

bool InRange(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

bool IsRightToLeftLetter(char32_t c) {
  return InRange(c, 0x0590, 0x05FF)       // Hebrew
         || InRange(c, 0x0600, 0x06FF)    // Arabic
         || InRange(c, 0x0700, 0x074F)    // Syriac
         || InRange(c, 0x0750, 0x077F)    // Arabic supplement
         || InRange(c, 0x0780, 0x07BF)    // Thaana
         || InRange(c, 0x07C0, 0x07FF)    // N'Ko
         || InRange(c, 0x0860, 0x08FF)    // Syriac and Arabic extensions
         || InRange(c, 0xFB1D, 0xFDFF)    // Hebrew and Arabic presentation forms A
         || InRange(c, 0xFE70, 0xFEFF)    // Arabic presentation forms B
         || InRange(c, 0x10800, 0x10FFF)  // historic right-to-left scripts
         || InRange(c, 0x1E800, 0x1EFFF);
}

// Characters that carry no direction of their own: these lie in the
// right-to-left blocks but are digits, marks or punctuation.
bool IsNeutralInRightToLeftBlock(char32_t c) {
  return InRange(c, 0x0591, 0x05C7)  // Hebrew points and cantillation, maqaf, sof pasuq
         || InRange(c, 0x0600, 0x060F) || c == 0x061B || c == 0x061F  // Arabic signs and punctuation
         || InRange(c, 0x064B, 0x066D)  // Arabic vowel marks and Arabic-Indic digits
         || c == 0x0670 || InRange(c, 0x06D6, 0x06ED) || InRange(c, 0x06F0, 0x06F9) ||
         InRange(c, 0x0711, 0x0711) || InRange(c, 0x0730, 0x074A)      // Syriac marks
         || InRange(c, 0x07A6, 0x07B0)                                 // Thaana vowels
         || InRange(c, 0x07C0, 0x07C9) || InRange(c, 0x07EB, 0x07F3);  // N'Ko digits and marks
}

bool IsLeftToRightLetter(char32_t c) {
  if (c < 0x80) return InRange(c, 'A', 'Z') || InRange(c, 'a', 'z');
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  if (InRange(c, 0xC0, 0x24F)) return c != 0xD7 && c != 0xF7;      // Latin letters, not × and ÷
  if (InRange(c, 0x250, 0x2FF)) return true;                       // IPA and modifier letters
  if (InRange(c, 0x300, 0x36F)) return false;                      // combining marks
  if (InRange(c, 0x370, 0x3FF)) return c != 0x37E && c != 0x387;   // Greek
  if (InRange(c, 0x400, 0x52F)) return !InRange(c, 0x483, 0x489);  // Cyrillic
  if (InRange(c, 0x530, 0x58F)) return InRange(c, 0x531, 0x556) || InRange(c, 0x561, 0x587);  // Armenian
  if (InRange(c, 0x900, 0x1FFF))
    return true;  // Indic, South-East Asian, Georgian, Hangul Jamo, Latin and Greek extended
  if (InRange(c, 0x2000, 0x2BFF)) return false;  // punctuation, symbols, arrows, box drawing
  if (InRange(c, 0x2C00, 0x2DFF)) return true;   // Glagolitic, Latin and Coptic, Georgian
  if (InRange(c, 0x2E00, 0x2E7F)) return false;  // supplemental punctuation
  if (InRange(c, 0x3000, 0x303F))
    return InRange(c, 0x3005, 0x3007) || InRange(c, 0x3021, 0x3029);  // CJK punctuation
  if (InRange(c, 0x3040, 0xD7FF)) return true;                        // kana, CJK, Hangul
  if (InRange(c, 0xF900, 0xFB17)) return true;                        // CJK compatibility, Latin ligatures
  if (InRange(c, 0xFF21, 0xFF3A) || InRange(c, 0xFF41, 0xFF5A) || InRange(c, 0xFF66, 0xFFDC)) return true;
  if (InRange(c, 0x10000, 0x107FF)) return true;
  if (InRange(c, 0x11000, 0x1E7FF)) return true;  // other historic and modern scripts
  if (InRange(c, 0x20000, 0x3FFFF)) return true;  // CJK extensions
  return false;
}

}  // namespace

std::optional<TTextDirection> StrongDirectionOf(char32_t c) {
  if (IsRightToLeftLetter(c)) {
    if (IsNeutralInRightToLeftBlock(c)) return std::nullopt;
    return TTextDirection::RightToLeft;
  }
  if (IsLeftToRightLetter(c)) return TTextDirection::LeftToRight;
  return std::nullopt;
}

std::optional<TTextDirection> FirstStrongDirection(std::string_view utf8) {
  const bool valid = IsValidUtf8(utf8);
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = valid ? Utf8CodePointAt(utf8, pos) : static_cast<unsigned char>(utf8[pos++]);
    if (std::optional<TTextDirection> d = StrongDirectionOf(c)) return d;
  }
  return std::nullopt;
}

std::vector<TTextDirection> LineDirections(const std::vector<std::string_view>& lines) {
  std::vector<TTextDirection> directions;
  directions.reserve(lines.size());
  TTextDirection previous = TTextDirection::LeftToRight;
  for (std::string_view line : lines) {
    previous = FirstStrongDirection(line).value_or(previous);
    directions.push_back(previous);
  }
  return directions;
}

}  // namespace cantava
