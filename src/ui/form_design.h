#pragma once
// What our own forms share when they build themselves: the font they are
// designed in, and a font setting applied to a control's font.
#include <string_view>

#include "ui/colors.h"
#include "ui/font.h"

namespace cantava {

// "MS Sans Serif" at a height in pixels at the design resolution.
TFont DesignFont(int height, TFontStyles style = 0, TColor color = clWindowText);

// A font text and its script applied to a font. A text that changes nothing
// (an empty one included) leaves the font exactly as it is, with no round
// trip through points, and answers false.
bool ApplyFontText(TFont& font, std::string_view text, TFontCharset charset);

}  // namespace cantava
