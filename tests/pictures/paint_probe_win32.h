#pragma once
// Painting a windowless control into a memory bitmap and reading its pixels
// back, so tests see exactly what the control drew.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/canvas_win32.h"
#include "ui/controls_win32.h"
#include "ui/gdi_win32.h"

namespace cantava::test {

// A solid-coloured 32-bit DIB section; the caller owns it.
inline HBITMAP SolidBitmap(int width, int height, COLORREF color) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* px = static_cast<std::uint32_t*>(bits);
  const std::uint32_t bgr = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  for (int i = 0; i < width * height; ++i) px[i] = bgr;
  return bmp;
}

// A width x height canvas of 32-bit pixels, pre-filled with a colour that no
// test draws, so untouched pixels show.
class TPaintProbe {
 public:
  static constexpr COLORREF kUntouched = RGB(1, 2, 3);

  TPaintProbe(int width, int height) : pixels_(width, height), width_(width), height_(height) { Clear(); }
  TPaintProbe(const TPaintProbe&) = delete;
  TPaintProbe& operator=(const TPaintProbe&) = delete;

  HDC Dc() const { return pixels_.Dc(); }
  void Clear() { pixels_.Fill(kUntouched); }
  void Paint(TGraphicControl& control) {
    Clear();
    control.PaintOn(pixels_.Dc());
    GdiFlush();
  }

  COLORREF At(int x, int y) const { return pixels_.Pixel(x, y); }
  // The smallest rectangle (right and bottom exclusive) holding every pixel of
  // that colour; empty when there is none.
  TRect BoundsOf(COLORREF color) const {
    TRect r{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (At(x, y) == color) {
          r.Left = std::min(r.Left, x);
          r.Top = std::min(r.Top, y);
          r.Right = std::max(r.Right, x + 1);
          r.Bottom = std::max(r.Bottom, y + 1);
        }
    return r.IsEmpty() ? TRect{} : r;
  }
  int Count(COLORREF color, const TRect& within) const {
    int n = 0;
    for (int y = std::max(within.Top, 0); y < std::min(within.Bottom, height_); ++y)
      for (int x = std::max(within.Left, 0); x < std::min(within.Right, width_); ++x)
        if (At(x, y) == color) ++n;
    return n;
  }
  int Count(COLORREF color) const { return Count(color, TRect{0, 0, width_, height_}); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  TPixelBitmap pixels_;
  int width_, height_;
};

}  // namespace cantava::test
