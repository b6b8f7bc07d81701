#pragma once
// Plain value types of the component layer: geometry, input state, styles.
// Portable: the control code maps them onto the platform's own values.
#include <cstdint>

namespace cantava {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) {
  return TRect{left, top, right, bottom};
}
inline TRect Bounds(int left, int top, int width, int height) {
  return TRect{left, top, left + width, top + height};
}
inline TRect Shrunk(TRect r, int by) {
  return TRect{r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
}

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// A set of keys and buttons held, as the mouse and key handlers receive it.
using TShiftState = std::uint8_t;
enum : TShiftState {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};

// Virtual key codes are the platform's (VK_*); a handler sets the key to 0 to consume it.
using TKeyCode = std::uint16_t;

// Cursors: 0 is the class default, negative values the system's shapes.
using TCursor = int;
enum : TCursor {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crNo = -18,
  crHSplit = -14,
  crVSplit = -15,
  crHandPoint = -21,
  crSizeAll = -22,
};

using TModalResult = int;
enum : TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

// Border styles of forms; a plain control uses bsNone or bsSingle.
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

enum TBrushStyle : std::uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Raster operations of block transfers (the platform's ROP codes).
using TCopyMode = std::uint32_t;
enum : TCopyMode {
  cmSrcCopy = 0x00CC0020,
  cmSrcPaint = 0x00EE0086,
  cmSrcAnd = 0x008800C6,
  cmSrcInvert = 0x00660046,
  cmNotSrcCopy = 0x00330008,
  cmPatCopy = 0x00F00021,
  cmPatInvert = 0x005A0049,
  cmDstInvert = 0x00550009,
  cmBlackness = 0x00000042,
  cmWhiteness = 0x00FF0062,
};

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

}  // namespace cantava
