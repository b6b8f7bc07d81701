#pragma once
// Which way a line of UTF-8 text reads, from its first strong character, as a
// reader of that script expects: Hebrew, Arabic, Syriac, Thaana and N'Ko right
// to left, every other letter left to right. Portable.
#include <optional>
#include <string_view>
#include <vector>

namespace cantava {

enum class TTextDirection { LeftToRight, RightToLeft };

// Right to left for the code points of the scripts above (and their
// presentation forms), left to right for other letters, none for digits,
// blanks, punctuation and symbols.
std::optional<TTextDirection> StrongDirectionOf(char32_t codePoint);

// The direction of the first strong character of the line; none when it has
// none. Ill-formed UTF-8 is read byte by byte as Latin-1 would be.
std::optional<TTextDirection> FirstStrongDirection(std::string_view utf8);

// One direction per line: a line without a strong character takes the one
// before it; a first line without one reads left to right.
std::vector<TTextDirection> LineDirections(const std::vector<std::string_view>& lines);

}  // namespace cantava
