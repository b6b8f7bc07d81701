#pragma once
// Right-to-left text drawing: one line into a rectangle, left, right or
// centred, optionally reordered from logical Hebrew order first, with inline
// colour escapes switching the text colour to entries of a colour table.
#include <array>
#include <string_view>

#include "tablist/hebrew_text.h"
#include "ui/canvas_win32.h"

namespace cantava {

using TColorTable = std::array<TColor, 21>;

// Vertical offset that centres the text in the rectangle.
constexpr int kCentreVertically = 65535;

// Background -1 leaves the background unfilled; colours null means escapes
// only hide their code bytes.
void DrawHebrewText(TCanvas& canvas, const TRect& rect, int xOffset, int yOffset, std::string_view text,
                    const TFont& font, TColor background, const TColorTable* colours, TAlignment alignment,
                    bool reverse);

}  // namespace cantava
