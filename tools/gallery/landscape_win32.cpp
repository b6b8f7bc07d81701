/*
 * Paints a picture straight into the pixels of a DIB section. For each pixel the layers are mixed
 * back to front, from sky, sun and hills to walls, door, window and roof, so a later layer hides
 * an earlier one and their order matters. Each shape over the sky is tested as a distance to its
 * edge, which Coverage turns into the share that Mix applies, and this keeps the edges soft.
 * Positions are fractions of the width and height, so the scene follows the bitmap's size.
 */
#include "gallery/landscape_win32.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cantava {

namespace {

struct TRgb {
  double R, G, B;
};

TRgb Mix(TRgb a, TRgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

TRgb FromRef(COLORREF c) {
  return {double(GetRValue(c)), double(GetGValue(c)), double(GetBValue(c))};
}

// How much of a pixel lies on the inside of an edge `d` pixels away (positive: inside).
double Coverage(double d) {
  // An edge through the pixel's centre (d = 0) gives 0.5; half a pixel inside gives 1, half a
  // pixel outside 0.
  return std::clamp(d + 0.5, 0.0, 1.0);
}

constexpr double kPi = 3.14159265358979323846;

}  // namespace

TOwnedBitmap MakeLandscape(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  TOwnedBitmap bmp(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // The bitmap owns the memory behind bits, so px is valid only while the bitmap lives.
  if (!bmp || !bits) return bmp;
  auto* px = static_cast<std::uint32_t*>(bits);

  const double w = width, h = height;
  const TRgb skyTop{34, 62, 140}, skyLow{244, 172, 118};
  const TRgb sun = FromRef(kLandscapeSun);
  const TRgb backHill{62, 112, 78}, frontHill{78, 156, 64}, frontDeep{150, 204, 104};
  const TRgb wall{246, 240, 226}, roof{178, 42, 38}, door{96, 62, 40}, pane{70, 100, 168};

  const double sunX = 0.70 * w, sunY = 0.36 * h, sunR = 0.17 * h;
  auto backTop = [&](double x) { return h * (0.58 + 0.07 * std::sin(2 * kPi * (x / w * 1.1 + 0.15))); };
  auto frontTop = [&](double x) { return h * (0.74 + 0.06 * std::sin(2 * kPi * (x / w * 0.8 + 0.55))); };

  // The house stands on the front hill, a fifth of the way in.
  const double houseL = 0.17 * w, houseR = 0.31 * w, houseMid = (houseL + houseR) / 2;
  // At houseMid = 0.24 w the hill's top is about 0.68 h, so the walls run from 0.57 h to 0.72 h;
  // the added 0.04 h sinks their foot into the slope.
  const double houseBottom = frontTop(houseMid) + 0.04 * h;
  const double houseTop = houseBottom - 0.15 * h;
  const double roofTop = houseTop - 0.11 * h, roofL = houseL - 0.025 * w, roofR = houseR + 0.025 * w;

  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      TRgb c = Mix(skyTop, skyLow, cy / (0.62 * h));
      c = Mix(c, sun, Coverage(sunR - std::hypot(cx - sunX, cy - sunY)));
      c = Mix(c, backHill, Coverage(cy - backTop(cx)));
      const TRgb front = Mix(frontHill, frontDeep, (cy - frontTop(cx)) / (0.3 * h));
      c = Mix(c, front, Coverage(cy - frontTop(cx)));
      // Walls, a door and a window, then the roof over them.
      const double inWall = std::min({cx - houseL, houseR - cx, cy - houseTop, houseBottom - cy});
      c = Mix(c, wall, Coverage(inWall));
      const double doorL = houseMid - 0.02 * w, doorR = houseMid + 0.02 * w, doorTop = houseBottom - 0.09 * h;
      c = Mix(c, door, Coverage(std::min({cx - doorL, doorR - cx, cy - doorTop, houseBottom - cy})));
      const double paneL = houseL + 0.015 * w, paneR = paneL + 0.03 * w;
      const double paneT = houseTop + 0.03 * h, paneB = paneT + 0.045 * h;
      c = Mix(c, pane, Coverage(std::min({cx - paneL, paneR - cx, cy - paneT, paneB - cy})));
      // The roof: a triangle over the walls, its sides measured across.
      const double half = (roofR - roofL) / 2, rise = houseTop - roofTop;
      const double slope = std::hypot(half, rise);
      // Signed distance to the slanted edge: zero at the eave (roofL, houseTop) and at the ridge
      // (roofL + half, roofTop), positive inside.
      const double leftSide = ((cx - roofL) * rise - (houseTop - cy) * half) / slope;
      const double rightSide = ((roofR - cx) * rise - (houseTop - cy) * half) / slope;
      c = Mix(c, roof, Coverage(std::min({leftSide, rightSide, houseTop - cy + 0.5})));
      // The pixel is 0x00RRGGBB, with red and blue swapped against COLORREF: the sun is stored as
      // 0x00FFD020.
      px[y * width + x] = (std::uint32_t(std::lround(c.R)) << 16) | (std::uint32_t(std::lround(c.G)) << 8) |
                          std::uint32_t(std::lround(c.B));
    }
  }
  GdiFlush();
  return bmp;
}

}  // namespace cantava
