#pragma once
// How a preview caption is drawn so that it is seen whole and can be read:
// the size it is shrunk to when the chosen font is too big for its control,
// and the colours it is drawn in. Free of any window; the caller measures.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "ui/types.h"

namespace cantava {

// The caption's extent at a font height (the platform's convention: negative
// for a character height, positive for a cell height).
using TCaptionMeasure = std::function<TSize(int height)>;

// The smallest font a fitted caption is drawn in, in pixels.
inline constexpr int kSmallestFittedHeight = 6;

// The font height to draw a caption at so that it fits `room` with `margin`
// left free on each side: the chosen height when it fits, otherwise the
// largest smaller one (same sign) that does, and never below the smallest
// height. The measure is taken to grow with the height (as text extents do,
// in steps for bitmap faces). A chosen height of 0 (the face's own size) is
// kept when it fits and otherwise fitted from the cell height it measures.
template <class Measure>  // TSize(int height), as TCaptionMeasure
int FittedFontHeight(int chosen, TSize room, TSize margin, const Measure& measure,
                     int smallest = kSmallestFittedHeight) {
  const auto fits = [&](int height) {
    const TSize extent = measure(height);
    return extent.cx + 2 * margin.cx <= room.cx && extent.cy + 2 * margin.cy <= room.cy;
  };
  smallest = std::max(1, smallest);
  if (fits(chosen)) return chosen;
  // The face's own size has no magnitude to shrink from: start from its cell.
  const int sign = chosen < 0 ? -1 : 1;
  const int top = chosen == 0 ? measure(0).cy : std::abs(chosen);
  if (top <= smallest) return sign * smallest;
  // The largest magnitude in [smallest, top) that fits; the measure grows with it.
  int lo = smallest, hi = top - 1;
  if (!fits(sign * lo)) return sign * smallest;
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (fits(sign * mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return sign * lo;
}

// The free space kept around a fitted caption in a control face of this inner size.
TSize CaptionMargin(TSize inner);

// Colours as plain 0x00BBGGRR values.
struct TCaptionColors {
  std::uint32_t Text = 0;
  std::uint32_t Back = 0;
  // Text that would vanish into its background gets a thin outline.
  bool Outlined = false;
  std::uint32_t Outline = 0;
  friend bool operator==(const TCaptionColors&, const TCaptionColors&) = default;
};

// The contrast of two colours (1 for equal ones, 21 for black and white), as
// the usual relative-luminance ratio.
double ContrastRatio(std::uint32_t a, std::uint32_t b);

// A font's colour on a background exactly as the user chose them; when the
// two are too close to tell apart, an outline in black or white (whichever
// stands out more from the text) keeps the caption readable.
TCaptionColors ReadableCaptionColors(std::uint32_t text, std::uint32_t back);

}  // namespace cantava
