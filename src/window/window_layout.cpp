#include "window/window_layout.h"

#include <cmath>

namespace cantava {

int RoundHalfEven(double v) {
  const double r = std::floor(v);
  const double diff = v - r;
  double result = r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) result = r + 1.0;
  return static_cast<int>(result);
}

TButtonSize ScaledButtonSize(int screenWidth, int screenHeight, int buttonWidth, int buttonHeight,
                             int glyphWidth, int glyphHeight) {
  TButtonSize s;
  s.H = RoundHalfEven(static_cast<double>(screenHeight) * buttonHeight / 768.0);
  s.W = RoundHalfEven(static_cast<double>(screenWidth) * buttonWidth / 1024.0);
  const int glyphH = RoundHalfEven(glyphHeight * 1.85);
  const int glyphW = RoundHalfEven(glyphWidth * 1.85);
  if (glyphH > s.H) s.H = glyphH;
  if (glyphW > s.W) s.W = glyphW;
  return s;
}

std::vector<int> ButtonLefts(int count, int w, int wideGapAfter) {
  std::vector<int> lefts;
  const int gap = RoundHalfEven(w * 4 / 30.0);
  int x = 2;
  for (int i = 0; i < count; ++i) {
    lefts.push_back(x);
    x += w + (i == wideGapAfter ? w / 2 : gap);
  }
  return lefts;
}

int RowHeightForFont(int fontHeight) {
  return RoundHalfEven(std::abs(fontHeight) * 1.3);
}

int TagInfoHeightFor(int textHeight, int lines) {
  return RoundHalfEven(static_cast<double>(textHeight) * lines * 1.15);
}

int AutoClientWidth(int widestLine, int screenWidth) {
  const int width = RoundHalfEven(widestLine * 1.11);
  const int most = RoundHalfEven(screenWidth * 0.95);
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

}  // namespace cantava
