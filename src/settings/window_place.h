#pragma once
// Where the lyrics window opens: the place the settings kept, unless hardly
// anything of it would be on the screen (a monitor removed, a lower
// resolution, a hand-edited file). Such a window is moved onto the nearest
// monitor's work area, so that it can always be seen and reached.
#include <cstdint>
#include <vector>

namespace cantava {

// A rectangle of the desktop in pixels, right and bottom exclusive.
struct TDesktopRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TDesktopRect&, const TDesktopRect&) = default;
};

// A window's place as the settings keep it (whatever the file said).
struct TWindowPlace {
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const TWindowPlace&, const TWindowPlace&) = default;
};

// The least corner of the window that must lie on a monitor to leave it where it is.
inline constexpr std::int32_t kLeastVisibleSide = 40;

// Whether a kLeastVisibleSide square of the window (all of a smaller window)
// lies on one of the monitors. A square split between two monitors counts on
// neither: such a window is moved, which does no harm.
bool ShowsEnough(const TWindowPlace& window, const std::vector<TDesktopRect>& monitors);

// The window moved, as little as it takes, to lie wholly in the work area;
// its size kept, but cut to the work area's where larger.
TWindowPlace MovedOnto(const TWindowPlace& window, const TDesktopRect& workArea);

// The window's place as it opens: as saved when it shows enough on the
// monitors, else moved onto the work area of the monitor nearest to it.
TWindowPlace PlaceOnScreen(const TWindowPlace& saved, const std::vector<TDesktopRect>& monitors,
                           const TDesktopRect& nearestWorkArea);

}  // namespace cantava
