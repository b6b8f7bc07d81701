#pragma once
// RAII types for GDI handles and device contexts. An owned handle (a
// TUniqueHandle) deletes its object; a borrowed one is a plain handle value.
// Every object selected into a DC through TSelection is selected out again.
#include <windows.h>

#include <cstdint>

#include "util/unique_handle.h"

namespace cantava {

// GDI objects (pens, brushes, fonts, bitmaps, regions): none is null.
template <class H>
struct TGdiObjectTraits {
  using Handle = H;
  static Handle Invalid() noexcept { return nullptr; }
  static bool Close(Handle h) noexcept { return DeleteObject(h) != 0; }
};

using TOwnedFont = TUniqueHandle<TGdiObjectTraits<HFONT>>;
using TOwnedPen = TUniqueHandle<TGdiObjectTraits<HPEN>>;
using TOwnedBrush = TUniqueHandle<TGdiObjectTraits<HBRUSH>>;
using TOwnedBitmap = TUniqueHandle<TGdiObjectTraits<HBITMAP>>;
using TOwnedRegion = TUniqueHandle<TGdiObjectTraits<HRGN>>;

// Selects an object into a DC for the life of this value.
class TSelection {
 public:
  TSelection(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~TSelection() {
    if (old_) SelectObject(dc_, old_);
  }
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// BeginPaint/EndPaint.
class TPaintDC {
 public:
  explicit TPaintDC(HWND wnd) : wnd_(wnd) { dc_ = BeginPaint(wnd, &ps_); }
  ~TPaintDC() { EndPaint(wnd_, &ps_); }
  TPaintDC(const TPaintDC&) = delete;
  TPaintDC& operator=(const TPaintDC&) = delete;
  HDC Get() const { return dc_; }
  const RECT& PaintRect() const { return ps_.rcPaint; }

 private:
  HWND wnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// GetDC/ReleaseDC.
class TClientDC {
 public:
  explicit TClientDC(HWND wnd) : wnd_(wnd), dc_(GetDC(wnd)) {}
  ~TClientDC() {
    if (dc_) ReleaseDC(wnd_, dc_);
  }
  TClientDC(const TClientDC&) = delete;
  TClientDC& operator=(const TClientDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND wnd_;
  HDC dc_;
};

// CreateCompatibleDC/DeleteDC.
class TMemoryDC {
 public:
  explicit TMemoryDC(HDC compatible = nullptr) : dc_(CreateCompatibleDC(compatible)) {}
  ~TMemoryDC() {
    if (dc_) DeleteDC(dc_);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// SaveDC/RestoreDC: clipping, origins and selections made inside are undone.
class TSavedDC {
 public:
  explicit TSavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~TSavedDC() {
    if (saved_) RestoreDC(dc_, saved_);
  }
  TSavedDC(const TSavedDC&) = delete;
  TSavedDC& operator=(const TSavedDC&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// A 32-bit top-down DIB section selected into a memory DC of its own while it
// lives, with its pixels read and written directly as COLORREFs (0x00BBGGRR).
// For painting checks and pictures made in code.
class TPixelBitmap {
 public:
  TPixelBitmap(int width, int height)
      : width_(width),
        height_(height),
        bitmap_(MakeDib(width, height)),
        selection_(dc_.Get(), bitmap_.Get()),
        bits_(BitsOf(bitmap_.Get())) {}
  TPixelBitmap(const TPixelBitmap&) = delete;
  TPixelBitmap& operator=(const TPixelBitmap&) = delete;

  bool Valid() const { return bits_ != nullptr; }
  HDC Dc() const { return dc_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // GDI batches its drawing: GdiFlush after drawing, before reading.
  COLORREF Pixel(int x, int y) const {
    const std::uint32_t v = bits_[y * width_ + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  void SetPixel(int x, int y, COLORREF c) { bits_[y * width_ + x] = ToBits(c); }
  void Fill(COLORREF c) {
    GdiFlush();
    const std::uint32_t v = ToBits(c);
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = v;
  }

 private:
  static HBITMAP MakeDib(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  }
  static std::uint32_t* BitsOf(HBITMAP dib) {
    DIBSECTION ds{};
    if (!dib || GetObjectW(dib, sizeof ds, &ds) != static_cast<int>(sizeof ds)) return nullptr;
    return static_cast<std::uint32_t*>(ds.dsBm.bmBits);
  }
  static std::uint32_t ToBits(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
  }
  // In this order: the bitmap is selected out of the DC before it is
  // deleted, and the DC deleted last.
  int width_, height_;
  TMemoryDC dc_;
  TOwnedBitmap bitmap_;
  TSelection selection_;
  std::uint32_t* bits_;
};

inline RECT ToRECT(int l, int t, int r, int b) {
  return RECT{l, t, r, b};
}

}  // namespace cantava
