#pragma once
// The arithmetic of the lyrics window's layout, free of any window: button
// sizes scaled to the screen, their places along the button row, the heights
// of list rows and of the title area, the automatic width and the size limits.
// Sizes are rounded to the nearest integer, halves to even.
#include <cstdint>
#include <vector>

namespace cantava {

// Rounds to the nearest integer, halves to the even one.
int RoundHalfEven(double v);
// num / den rounded the same way, exactly (the factors 1.3, 1.85, ... of the
// layout are decimal fractions, which floating point only approximates).
int RoundRatio(std::int64_t num, std::int64_t den);

struct TButtonSize {
  int W = 0, H = 0;
};

// Buttons look alike on every screen: the created button's size scaled from a
// 1024 x 768 screen to this one, but never smaller than 1.85 times the glyph.
TButtonSize ScaledButtonSize(int screenWidth, int screenHeight, int buttonWidth, int buttonHeight,
                             int glyphWidth, int glyphHeight);

// The same at the screen's resolution: the screen and the created button are
// measured in pixels at 96 per inch (what the platform scaled the button by is
// taken out), the rule above applies there, and the result is scaled back.
// The button keeps the created button's shape at most (30 x 26 at design),
// never wider than that at its height nor taller than wide, so a wide screen
// gives no flat buttons; the glyph's minimum grows with the resolution.
TButtonSize ButtonSizeForScreen(int screenWidth, int screenHeight, int pixelsPerInch, int buttonWidth,
                                int buttonHeight, int glyphWidth, int glyphHeight);

// The left edges of `count` buttons of width w along the row, from x = 2: a gap
// of w × 4 / 30 after each, but w div 2 after the button at `wideGapAfter`.
std::vector<int> ButtonLefts(int count, int w, int wideGapAfter);

// The row height for a font of this height (negative: character height).
int RowHeightForFont(int fontHeight);

// The title area's height for n lines of a text height.
int TagInfoHeightFor(int textHeight, int lines);

// The client width that shows the widest line: 1.11 times it, at most 0.95
// times the screen's width.
int AutoClientWidth(int widestLine, int screenWidth);

// The smallest window: every button of the row with three gaps to spare, and
// one highlighted line of the list.
int MinTrackWidth(int nextRight, int nextLeft, int prevRight);
int MinTrackHeight(int windowHeight, int listHeight, int selItemHeight);

// The picture buttons along the right edge of the page, the chooser before them.
struct TImageBarLayout {
  int nextLeft = 0, prevLeft = 0, chooserWidth = 0;
};
TImageBarLayout ImageBarLayout(int pageWidth, int margin, int nextWidth);

// The whole bar above the picture: the two buttons inside its right edge, the
// chooser filling the rest (never less than nothing), and a bar tall enough
// for the buttons and the chooser with the margin above and below, both
// centred on it. The bar keeps its design height when that is more.
struct TImageBarPlaces {
  int nextLeft = 0, prevLeft = 0, chooserWidth = 0;
  int barHeight = 0, buttonTop = 0, chooserTop = 0;
};
TImageBarPlaces ImageBarPlaces(int barWidth, int margin, int buttonWidth, int buttonHeight, int chooserHeight,
                               int designBarHeight);

}  // namespace cantava
