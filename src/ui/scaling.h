#pragma once
// The arithmetic of scaling and font sizes, as the platform rounds it.
#include "ui/types.h"

namespace cantava {

// a × b ÷ c rounded half away from zero, like the platform's MulDiv; -1 when c is 0
// or the result does not fit.
int MulDiv(int a, int b, int c);

// Bounds scaled by m/d edge by edge, so adjacent controls stay adjacent.
TRect ScaledBounds(const TRect& bounds, int m, int d);

// Font height in pixels (negative: the character height without internal leading)
// from a size in points, and back.
int FontHeightFromSize(int points, int pixels_per_inch);
int FontSizeFromHeight(int height, int pixels_per_inch);

// The screen's pixels per inch (96 without a screen).
int ScreenPixelsPerInch();

}  // namespace cantava
