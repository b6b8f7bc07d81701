#include "settings/first_place.h"

#include <algorithm>
#include <cstdint>

namespace cantava {

namespace {
std::int32_t AtResolution(int at144, std::int32_t ppi) {
  return static_cast<std::int32_t>((std::int64_t{at144} * ppi + 72) / 144);
}
}  // namespace

TWindowPlace FirstWindowPlace(TScreenSize screen) {
  const std::int32_t ppi = screen.PixelsPerInch > 0 ? screen.PixelsPerInch : 96;
  TWindowPlace p;
  p.Left = screen.Width / 10;
  p.Top = screen.Height / 20;
  p.Width = std::max(p.Left * 5, AtResolution(kFirstWidthAt144, ppi));
  p.Height = std::max(p.Top * 13, AtResolution(kFirstHeightAt144, ppi));
  // A small screen keeps all of the window: it moves in, and only when the
  // screen is smaller than the window does it shrink to the screen.
  if (screen.Width > 0) p.Width = std::min(p.Width, screen.Width);
  if (screen.Height > 0) p.Height = std::min(p.Height, screen.Height);
  p.Left = std::max(0, std::min(p.Left, screen.Width - p.Width));
  p.Top = std::max(0, std::min(p.Top, screen.Height - p.Height));
  return p;
}

}  // namespace cantava
