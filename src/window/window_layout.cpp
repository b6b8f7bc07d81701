/*
 * Computes pixel sizes and positions from screen, font and button measures, keeping no state
 * between calls. Factors such as 1.85 go through RoundRatio as 185 / 100, in 64 bits.
 * ButtonSizeForScreen converts to 96 per inch, has ScaledButtonSize scale the button, limits its
 * shape and converts back; ImageBarPlaces completes the row that ImageBarLayout gives.
 */
#include "window/window_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cantava {

int RoundHalfEven(double v) {
  const double r = std::floor(v);
  const double diff = v - r;
  double result = r;
  // A tie moves up only from an odd floor: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) result = r + 1.0;
  return static_cast<int>(result);
}

int RoundRatio(std::int64_t num, std::int64_t den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  std::int64_t q = num / den, r = num % den;
  // Division truncates toward zero, so a negative remainder is shifted: -5 / 2 goes from q -2, r
  // -1 to q -3, r 1, and the tie then rounds to -2.
  if (r < 0) {
    --q;
    r += den;
  }
  // Now num = q * den + r with 0 <= r < den.
  if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
  return static_cast<int>(q);
}

TButtonSize ScaledButtonSize(int screenWidth, int screenHeight, int buttonWidth, int buttonHeight,
                             int glyphWidth, int glyphHeight) {
  TButtonSize s;
  s.H = RoundRatio(std::int64_t{screenHeight} * buttonHeight, 768);
  s.W = RoundRatio(std::int64_t{screenWidth} * buttonWidth, 1024);
  const int glyphH = RoundRatio(std::int64_t{glyphHeight} * 185, 100);
  const int glyphW = RoundRatio(std::int64_t{glyphWidth} * 185, 100);
  if (glyphH > s.H) s.H = glyphH;
  if (glyphW > s.W) s.W = glyphW;
  return s;
}

TButtonSize ButtonSizeForScreen(int screenWidth, int screenHeight, int pixelsPerInch, int buttonWidth,
                                int buttonHeight, int glyphWidth, int glyphHeight) {
  const int ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
  auto at96 = [ppi](int v) { return RoundRatio(std::int64_t{v} * 96, ppi); };
  // At least 1, because createdH divides below.
  const int createdW = std::max(1, at96(buttonWidth)), createdH = std::max(1, at96(buttonHeight));
  TButtonSize s =
      ScaledButtonSize(at96(screenWidth), at96(screenHeight), createdW, createdH, glyphWidth, glyphHeight);
  const int glyphW = RoundRatio(std::int64_t{glyphWidth} * 185, 100);
  const int glyphH = RoundRatio(std::int64_t{glyphHeight} * 185, 100);
  // On 1920 x 1080 at 96 per inch a 30 x 26 button scales to 56 x 37; 37 * 30 / 26 then limits the
  // width to 43, unless the glyph needs more.
  const int widest = std::max(glyphW, RoundRatio(std::int64_t{s.H} * createdW, createdH));
  if (createdW >= createdH && s.W > widest) s.W = widest;
  const int tallest = std::max(glyphH, s.W);
  if (s.H > tallest) s.H = tallest;
  s.W = RoundRatio(std::int64_t{s.W} * ppi, 96);
  s.H = RoundRatio(std::int64_t{s.H} * ppi, 96);
  return s;
}

std::vector<int> ButtonLefts(int count, int w, int wideGapAfter) {
  std::vector<int> lefts;
  const int gap = RoundRatio(std::int64_t{w} * 4, 30);
  int x = 2;
  for (int i = 0; i < count; ++i) {
    lefts.push_back(x);
    // With w 30 and wideGapAfter 1 the edges are 2, 36, 81; an index outside the row gives no wide
    // gap.
    x += w + (i == wideGapAfter ? w / 2 : gap);
  }
  return lefts;
}

int RowHeightForFont(int fontHeight) {
  return RoundRatio(std::abs(std::int64_t{fontHeight}) * 13, 10);
}

int TagInfoHeightFor(int textHeight, int lines) {
  return RoundRatio(std::int64_t{textHeight} * lines * 115, 100);
}

int AutoClientWidth(int widestLine, int screenWidth) {
  const int width = RoundRatio(std::int64_t{widestLine} * 111, 100);
  const int most = RoundRatio(std::int64_t{screenWidth} * 95, 100);
  return most < width ? most : width;
}

int MinTrackWidth(int nextRight, int nextLeft, int prevRight) {
  return nextRight + 3 * (nextLeft - prevRight);
}

int MinTrackHeight(int windowHeight, int listHeight, int selItemHeight) {
  return windowHeight - listHeight + selItemHeight + 2;
}

TImageBarLayout ImageBarLayout(int pageWidth, int margin, int nextWidth) {
  TImageBarLayout l;
  l.nextLeft = pageWidth - nextWidth - margin;
  l.prevLeft = l.nextLeft - nextWidth - margin;
  l.chooserWidth = l.prevLeft - 2 * margin;
  return l;
}

TImageBarPlaces ImageBarPlaces(int barWidth, int margin, int buttonWidth, int buttonHeight, int chooserHeight,
                               int designBarHeight) {
  TImageBarPlaces p;
  const TImageBarLayout row = ImageBarLayout(barWidth, margin, buttonWidth);
  p.nextLeft = row.nextLeft;
  p.prevLeft = row.prevLeft;
  // On a narrow bar the row's chooser width goes negative; the button positions are kept as
  // computed.
  p.chooserWidth = std::max(0, row.chooserWidth);
  p.barHeight = std::max(designBarHeight, std::max(buttonHeight, chooserHeight) + 2 * margin);
  // barHeight holds the taller item plus both margins, so neither top is less than margin; an odd
  // spare pixel falls below.
  p.buttonTop = (p.barHeight - buttonHeight) / 2;
  p.chooserTop = (p.barHeight - chooserHeight) / 2;
  return p;
}

}  // namespace cantava
