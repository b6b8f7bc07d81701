#pragma once
// The 32-bit scroll bar's arithmetic: which range, page and position a set of
// parameters becomes, and where a scroll action takes the position. Portable.
#include <cstdint>

#include "tablist/tablist_rules.h"

namespace cantava {

struct TScrollParams {
  int Position = 0;
  int Min = 0;
  int Max = 100;
  unsigned PageSize = 0;
  friend bool operator==(const TScrollParams&, const TScrollParams&) = default;
};

// The page is cut to the range and the position held inside it. Max below Min
// raises EInvalidOperation "Max<Min".
TScrollParams ClampScrollParams(int position, int min, int max, unsigned pageSize);

// Which parts SetScrollInfo must send when going from one set to the next.
struct TScrollMask {
  bool Range = false, Page = false, Position = false;
};
TScrollMask ScrollMaskFor(const TScrollParams& from, const TScrollParams& to);

// The position a scroll action asks for, held inside the range; the thumb
// track position is what the scroll bar reports while dragging.
int ScrollTargetFor(TScrollCode code, const TScrollParams& now, int smallChange, int largeChange,
                    int trackPos);

}  // namespace cantava
