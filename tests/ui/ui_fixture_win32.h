#pragma once
// Helpers for the window tests: a memory bitmap to paint into and read back,
// and a top-level container window.
#include <windows.h>

#include <cstdint>

#include "ui/application_win32.h"
#include "ui/controls_win32.h"
#include "ui/gdi_win32.h"

namespace cantava::test {

// A 32-bit DIB section selected into a memory DC.
class TDib {
 public:
  TDib(int width, int height) : pixels_(width, height) { Fill(0x777777); }
  HDC Dc() const { return pixels_.Dc(); }
  // The pixel as 0x00BBGGRR, like a COLORREF.
  std::uint32_t At(int x, int y) const {
    GdiFlush();
    return pixels_.Pixel(x, y);
  }
  void Fill(std::uint32_t rgb) { pixels_.Fill(rgb); }
  int CountOf(std::uint32_t rgb, const RECT& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == rgb;
    return n;
  }

 private:
  TPixelBitmap pixels_;
};

// A plain top-level window to hold controls.
class THost : public TWinControl {
 public:
  explicit THost(TComponent* owner = nullptr, int w = 300, int h = 200) : TWinControl(owner) {
    SetBounds(10, 10, w, h);
    SetColor(0x00FF00);
  }
};

inline void Pump() {
  Application().ProcessMessages();
}

}  // namespace cantava::test
