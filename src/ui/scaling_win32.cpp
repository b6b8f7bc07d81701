/*
 * Asks the screen DC once for its vertical pixels per inch, then reuses the answer; failure gives
 * 96.
 */
#include <windows.h>

#include "ui/scaling.h"

namespace cantava {

int ScreenPixelsPerInch() {
  static int ppi = [] {
    HDC dc = GetDC(nullptr);
    int v = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return v > 0 ? v : 96;
  }();
  return ppi;
}

}  // namespace cantava
