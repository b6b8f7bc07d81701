#pragma once
// Arithmetic of a control's bounds, without windows.
#include "ui/types.h"

namespace cantava {

struct TBoundsChange {
  bool Moved = false;
  bool Resized = false;
  bool Any() const { return Moved || Resized; }
  friend bool operator==(const TBoundsChange&, const TBoundsChange&) = default;
};
TBoundsChange CompareBounds(const TRect& before, const TRect& after);

// The outer size that gives a client area of the wanted size, the frame
// around the client area (outer less client) kept as it is.
TSize SizeForClient(TSize outer, TSize client, TSize wanted);
// The client area left inside an outer size by a frame of the given size (never negative).
TSize ClientInside(TSize outer, TSize frame);

}  // namespace cantava
