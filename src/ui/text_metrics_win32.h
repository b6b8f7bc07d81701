#pragma once
// Measuring text in a font without a control's DC.
#include <string_view>

#include "ui/font.h"
#include "ui/types.h"

namespace cantava {

// The extent of text in a font on the screen (DrawText rules, "&" prefixes as given).
TSize MeasureText(const TFont& font, std::string_view text, unsigned draw_flags = 0);
int FontTextHeight(const TFont& font);

}  // namespace cantava
