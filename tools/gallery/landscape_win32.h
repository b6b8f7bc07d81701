#pragma once
// The gallery's picture, made in code so that no file is needed: an evening
// sky over two hills, a round sun (which shows at once when a scale style
// distorts the picture) and a small house.
#include <windows.h>

#include "ui/gdi_win32.h"

namespace cantava {

// The sun's core: a colour used nowhere else in the picture or the gallery,
// so a test can find where the picture landed.
constexpr COLORREF kLandscapeSun = RGB(255, 208, 32);

// A width x height 32-bit DIB section; the caller owns it.
TOwnedBitmap MakeLandscape(int width, int height);

}  // namespace cantava
