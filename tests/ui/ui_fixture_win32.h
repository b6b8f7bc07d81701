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
  TDib(int width, int height) : width_(width), height_(height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    bitmap_.Reset(
        CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
    selection_ = SelectObject(dc_.Get(), bitmap_.Get());
    Fill(0x777777);
  }
  ~TDib() { SelectObject(dc_.Get(), selection_); }
  HDC Dc() const { return dc_.Get(); }
  // The pixel as 0x00BBGGRR, like a COLORREF.
  std::uint32_t At(int x, int y) const {
    GdiFlush();
    const std::uint32_t v = bits_[y * width_ + x];
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
  }
  void Fill(std::uint32_t rgb) {
    GdiFlush();
    const std::uint32_t v = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = v;
  }
  int CountOf(std::uint32_t rgb, const RECT& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == rgb;
    return n;
  }

 private:
  int width_, height_;
  TMemoryDC dc_;
  TOwnedBitmap bitmap_;
  HGDIOBJ selection_ = nullptr;
  std::uint32_t* bits_ = nullptr;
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
