/*
 * Asks Windows for the primary screen's size and vertical pixels per inch, falling back to 96.
 */
#include <windows.h>

#include "settings/screen_size.h"

namespace cantava {

TScreenSize SystemScreenSize() {
  HDC dc = GetDC(nullptr);
  const int ppi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(nullptr, dc);
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), ppi > 0 ? ppi : 96};
}

}  // namespace cantava
