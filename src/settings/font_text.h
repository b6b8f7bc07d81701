#pragma once
// The text form in which the settings keep a font: size in points, colour as
// signed decimal, a blank and the style letters B, I, U, S, then the face name,
// the four fields separated by commas ("10,0, BI,Arial").
#include <cstddef>
#include <string_view>

#include "util/bounded_string.h"
#include "util/font_value.h"

namespace cantava {

// The text form holds no script (character set): the settings keep it apart.
ShortString FontToText(const TFontValue& font);
// Applies a font text. An empty text, or one whose size is 0 or not a number,
// leaves the font as it is (and answers false); the face name runs to the
// end, commas included.
bool TextToFont(TFontValue& font, std::string_view text);
// The same, with the script kept beside the text: it goes with the text, so
// a text that leaves the font as it is leaves its script too.
bool TextToFont(TFontValue& font, std::string_view text, TFontCharset charset);

// A font in its text form as a setting holds it.
using TFontText = TBoundedString<83>;

// A font as the settings store it from the window or the dialog: its text
// form, cut to 80 characters.
inline constexpr std::size_t kStoredFontTextLength = 80;
TFontText StoredFontText(const TFontValue& font);

}  // namespace cantava
