#include "settings/window_place.h"

#include <algorithm>

namespace cantava {

namespace {

// In 64 bits: a place read from the file may be anything.
std::int64_t Overlap(std::int64_t start, std::int64_t size, std::int64_t lo, std::int64_t hi) {
  return std::max<std::int64_t>(0, std::min(start + size, hi) - std::max(start, lo));
}

std::int32_t SizeOf(std::int32_t lo, std::int32_t hi) {
  return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{hi} - lo));
}

// The start of a span of `size` moved into [lo, hi) as little as it takes;
// the span fits, being no larger than hi - lo.
std::int32_t Into(std::int32_t start, std::int32_t size, std::int32_t lo, std::int32_t hi) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(start, lo, std::max<std::int64_t>(lo, std::int64_t{hi} - size)));
}

}  // namespace

bool ShowsEnough(const TWindowPlace& window, const std::vector<TDesktopRect>& monitors) {
  const std::int64_t needW = std::min(kLeastVisibleSide, window.Width);
  const std::int64_t needH = std::min(kLeastVisibleSide, window.Height);
  if (needW <= 0 || needH <= 0) return false;  // a window of no size shows nothing
  return std::any_of(monitors.begin(), monitors.end(), [&](const TDesktopRect& m) {
    return Overlap(window.Left, window.Width, m.Left, m.Right) >= needW &&
           Overlap(window.Top, window.Height, m.Top, m.Bottom) >= needH;
  });
}

TWindowPlace MovedOnto(const TWindowPlace& window, const TDesktopRect& workArea) {
  const std::int32_t w = std::clamp(window.Width, 0, SizeOf(workArea.Left, workArea.Right));
  const std::int32_t h = std::clamp(window.Height, 0, SizeOf(workArea.Top, workArea.Bottom));
  return {Into(window.Left, w, workArea.Left, workArea.Right),
          Into(window.Top, h, workArea.Top, workArea.Bottom), w, h};
}

TWindowPlace PlaceOnScreen(const TWindowPlace& saved, const std::vector<TDesktopRect>& monitors,
                           const TDesktopRect& nearestWorkArea) {
  return ShowsEnough(saved, monitors) ? saved : MovedOnto(saved, nearestWorkArea);
}

}  // namespace cantava
