#pragma once
// Measuring text in a font without a control's DC.
#include <string_view>

#include "ui/font.h"
#include "ui/types.h"

namespace cantava {

// The extent of one line of text in a font on the screen, as a canvas
// measures it while painting (TCanvas::TextExtent): for measuring outside
// painting, where a control's canvas has no DC.
TSize MeasureText(const TFont& font, std::string_view text);
// The same with DrawText's rules and flags (DT_*; "&" prefixes unless DT_NOPREFIX).
TSize MeasureText(const TFont& font, std::string_view text, unsigned draw_flags);
int FontTextHeight(const TFont& font);

}  // namespace cantava
