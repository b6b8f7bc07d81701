/*
 * Works out the free space around a caption and the colours it is drawn in, by arithmetic alone:
 * ReadableCaptionColors weighs text against background with ContrastRatio, which compares the
 * weighted channel sums from Luminance.
 */
#include "ui/caption_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cantava {

namespace {

double Channel(std::uint32_t value) {
  // The mask keeps one channel, so callers may pass a colour merely shifted.
  const double c = static_cast<double>(value & 0xFF) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t rgb) {
  return 0.2126 * Channel(rgb) + 0.7152 * Channel(rgb >> 8) + 0.0722 * Channel(rgb >> 16);
}

// Below this the text reads badly on its background (plain red on black is about 5).
constexpr double kReadableContrast = 2.0;

}  // namespace

TSize CaptionMargin(TSize inner) {
  // An inner height of 30 gives margins of 6 and 2; small faces stop at 2 and 1.
  return {std::max(2, inner.cy / 5), std::max(1, inner.cy / 12)};
}

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  double la = Luminance(a), lb = Luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

TCaptionColors ReadableCaptionColors(std::uint32_t text, std::uint32_t back) {
  TCaptionColors colors;
  colors.Text = text & 0xFFFFFF;
  colors.Back = back & 0xFFFFFF;
  if (ContrastRatio(colors.Text, colors.Back) < kReadableContrast) {
    colors.Outlined = true;
    constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
    colors.Outline =
        ContrastRatio(colors.Text, kBlack) >= ContrastRatio(colors.Text, kWhite) ? kBlack : kWhite;
  }
  return colors;
}

}  // namespace cantava
