// Bitmaps and single pixels on a canvas: a file of their own, so that a
// program that draws only shapes and text does not carry them.
#include "ui/canvas_win32.h"
#include "ui/gdi_win32.h"

namespace cantava {

void TCanvas::Draw(int x, int y, HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return;
  StretchDraw(Bounds(x, y, info.bmWidth, info.bmHeight), bitmap);
}

void TCanvas::StretchDraw(const TRect& r, HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !Dc() || !GetObjectW(bitmap, sizeof info, &info)) return;
  RequireBrush();
  TMemoryDC mem(dc_);
  TSelection sel(mem.Get(), bitmap);
  if (r.Width() == info.bmWidth && r.Height() == info.bmHeight) {
    BitBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), mem.Get(), 0, 0, copy_mode_);
  } else {
    int old_mode = SetStretchBltMode(dc_, COLORONCOLOR);
    StretchBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), mem.Get(), 0, 0, info.bmWidth, info.bmHeight,
               copy_mode_);
    SetStretchBltMode(dc_, old_mode);
  }
}

TColor TCanvas::Pixel(int x, int y) {
  return Dc() ? static_cast<TColor>(GetPixel(dc_, x, y)) : clNone;
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (Dc()) ::SetPixel(dc_, x, y, ColorToRGB(c));
}

}  // namespace cantava
