/*
 * Compares and converts control sizes by plain arithmetic, keeping no state.
 */
#include "ui/control_bounds.h"

#include <algorithm>

namespace cantava {

TBoundsChange CompareBounds(const TRect& before, const TRect& after) {
  TBoundsChange c;
  c.Moved = before.Left != after.Left || before.Top != after.Top;
  c.Resized = before.Width() != after.Width() || before.Height() != after.Height();
  return c;
}

TSize SizeForClient(TSize outer, TSize client, TSize wanted) {
  // An outer width of 200 with a client width of 184 means 16 of frame, so a wanted 300 gives 316.
  return TSize{outer.cx - client.cx + wanted.cx, outer.cy - client.cy + wanted.cy};
}

TSize ClientInside(TSize outer, TSize frame) {
  return TSize{std::max(0, outer.cx - frame.cx), std::max(0, outer.cy - frame.cy)};
}

}  // namespace cantava
