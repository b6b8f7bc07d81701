#pragma once
// Right-to-left text drawing: one line of UTF-8 into a rectangle, left, right
// or centred, with inline colour escapes switching the text colour to entries
// of a colour table. A line goes through the system's bidirectional layout,
// read right to left when its direction says so; the classic Hebrew mode
// instead reorders a logical line itself and draws the glyphs as they stand.
#include <array>
#include <string_view>

#include "tablist/hebrew_text.h"
#include "ui/canvas_win32.h"
#include "util/text_direction.h"

namespace cantava {

using TColorTable = std::array<TColor, 21>;

// Vertical offset that centres the text in the rectangle.
constexpr int kCentreVertically = 65535;

// Background -1 leaves the background unfilled; colours null means escapes
// only hide their code bytes. With reverse the line is turned into visual
// order by HebrewReverse (its first 255 characters) and drawn glyph by glyph
// in that order; otherwise the system lays it out, in the given reading
// direction.
void DrawHebrewText(TCanvas& canvas, const TRect& rect, int xOffset, int yOffset, std::string_view text,
                    const TFont& font, TColor background, const TColorTable* colours, TAlignment alignment,
                    bool reverse, TTextDirection direction = TTextDirection::LeftToRight);

}  // namespace cantava
