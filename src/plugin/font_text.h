#pragma once
// The text form in which the settings keep a font: size in points, colour as
// signed decimal, a blank and the style letters B, I, U, S, then the face name,
// the four fields separated by commas ("10,0, BI,Arial").
#include <string_view>

#include "util/bounded_string.h"
#include "util/font_value.h"

namespace cantava {

ShortString FontToText(const TFontValue& font);
// Applies a font text. An empty text, or one whose size is 0 or not a number,
// leaves the font as it is; the face name runs to the end, commas included.
void TextToFont(TFontValue& font, std::string_view text);

}  // namespace cantava
