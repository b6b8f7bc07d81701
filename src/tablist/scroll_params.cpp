/*
 * Computes scroll bar values without touching a window: one function makes a consistent parameter
 * set, one compares two sets, and one turns a scroll action into a position. Sums run in 64 bits,
 * so limits near the ends of int don't overflow before the result is narrowed.
 */
#include "tablist/scroll_params.h"

#include <algorithm>

#include "util/errors.h"

namespace cantava {

TScrollParams ClampScrollParams(int position, int min, int max, unsigned pageSize) {
  if (max < min) throw EInvalidOperation("Max<Min");
  long long range = static_cast<long long>(max) - min + 1;
  long long page = pageSize;
  if (page > range) page = range;
  long long pos = position;
  if (pos < min) pos = min;
  // A page of 2 or more lowers the highest position so that the last page ends at max: 0..99 with
  // page 20 stops at 80. Pages 0 and 1 allow max itself.
  if (page > 1) {
    if (pos > max - page + 1) pos = max - page + 1;
  } else if (pos > max) {
    pos = max;
  }
  return {static_cast<int>(pos), min, max, static_cast<unsigned>(page)};
}

TScrollMask ScrollMaskFor(const TScrollParams& from, const TScrollParams& to) {
  return {from.Min != to.Min || from.Max != to.Max, from.PageSize != to.PageSize,
          from.Position != to.Position};
}

int ScrollTargetFor(TScrollCode code, const TScrollParams& now, int smallChange, int largeChange,
                    int trackPos) {
  long long p = now.Position;
  switch (code) {
    case scLineUp:
      p -= smallChange;
      break;
    case scLineDown:
      p += smallChange;
      break;
    case scPageUp:
      p -= largeChange;
      break;
    case scPageDown:
      p += largeChange;
      break;
    case scTrack:
      p = trackPos;
      break;
    case scTop:
      p = now.Min;
      break;
    case scBottom:
      p = now.Max;
      break;
    case scPosition:
    case scEndScroll:
      break;
  }
  // Lower limit first, then upper. With a page no larger than the range, as ClampScrollParams
  // leaves it, the two can't conflict; scBottom therefore lands on the start of the last page.
  p = std::max<long long>(p, now.Min);
  if (now.PageSize > 1)
    p = std::min<long long>(p, static_cast<long long>(now.Max) - now.PageSize + 1);
  else
    p = std::min<long long>(p, now.Max);
  return static_cast<int>(p);
}

}  // namespace cantava
