/*
 * Integer scaling with rounding, shared by control bounds and font conversions; 9 points at 96
 * pixels per inch give 864 / 72 = 12, returned as -12.
 */
#include "ui/scaling.h"

#include <cstdint>
#include <limits>

namespace cantava {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t num = static_cast<std::int64_t>(a) * b;
  std::int64_t den = c;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  std::int64_t half = den / 2;
  // Division truncates towards zero, so negatives are rounded as positives: 5/2 gives 3 and -5/2
  // gives -3.
  std::int64_t q = num >= 0 ? (num + half) / den : -((-num + half) / den);
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(q);
}

TRect ScaledBounds(const TRect& b, int m, int d) {
  return TRect{MulDiv(b.Left, m, d), MulDiv(b.Top, m, d), MulDiv(b.Right, m, d), MulDiv(b.Bottom, m, d)};
}

int FontHeightFromSize(int points, int ppi) {
  return -MulDiv(points, ppi, 72);
}
int FontSizeFromHeight(int height, int ppi) {
  return -MulDiv(height, 72, ppi);
}

}  // namespace cantava
