#include "scale_geometry.h"

#include <algorithm>
#include <cstdint>

namespace cantava {

namespace {

TFrameStage BevelStage(TRect outer, int width, TPanelBevel bevel) {
  switch (bevel) {
    case bvLowered:
      return {outer, width, clBtnShadow, clBtnHighlight};
    case bvRaised:
      return {outer, width, clBtnHighlight, clBtnShadow};
    default:  // a spacer: room without relief
      return {outer, width, clBtnFace, clBtnFace};
  }
}

}  // namespace

TFrameLayout LayoutFrame(TRect client, int borderWidth, TPanelBevel bevelOuter, TPanelBevel bevelInner,
                         int bevelWidth) {
  TFrameLayout layout;
  TRect r = client;
  if (borderWidth > 0) {
    layout.Stages.push_back({r, borderWidth, clBlack, clBlack});
    r = Shrunk(r, borderWidth);
  }
  for (TPanelBevel bevel : {bevelOuter, bevelInner}) {
    if (bevel == bvNone) continue;
    // a bevel of width 0 draws nothing but is still a stage of the frame
    layout.Stages.push_back(BevelStage(r, std::max(bevelWidth, 0), bevel));
    r = Shrunk(r, std::max(bevelWidth, 0));
  }
  layout.Inside = r;
  return layout;
}

TRect PictureAreaOf(int clientWidth, int clientHeight) {
  return Rect(3, 4, clientWidth - 6, clientHeight - 3);
}

TFitSize FitPicture(int availWidth, int availHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  // The scale s is the smaller of availW / width and availH / height. Worked in
  // integers, so that a ratio of exactly 1.2, or a side that fits exactly, gives
  // the same answer on every processor.
  const int64_t aw = availWidth, ah = availHeight, pw = pictureWidth, ph = pictureHeight;
  const bool byWidth = aw * ph <= ah * pw;                  // s = aw / pw
  const bool shrink = aw < pw || ah < ph;                   // s < 1
  const bool enlarge = 5 * aw > 6 * pw && 5 * ah > 6 * ph;  // s > 1.2
  if (!shrink && !enlarge) return {pictureWidth, pictureHeight, false};
  if (byWidth) return {availWidth, static_cast<int>(aw * ph / pw), true};
  return {static_cast<int>(ah * pw / ph), availHeight, true};
}

std::optional<TPictureDraw> PictureDestination(TScaleStyle style, bool center, const TRect& area,
                                               int clientWidth, int clientHeight, int pictureWidth,
                                               int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return std::nullopt;
  const int availW = AvailableWidth(area);
  const int availH = AvailableHeight(area);
  TPictureDraw draw;
  switch (style) {
    case ssNormal: {
      int left = area.Left, top = area.Top;
      if (center && pictureWidth < availW) left += (availW - pictureWidth) / 2;
      if (center && pictureHeight < availH) top += (availH - pictureHeight) / 2;
      draw = {Bounds(left, top, pictureWidth, pictureHeight), false};
      break;
    }
    case ssScale: {
      const TFitSize fit = FitPicture(availW, availH, pictureWidth, pictureHeight);
      // A control too small for any picture area draws nothing rather than a
      // mirrored picture.
      if (fit.Width <= 0 || fit.Height <= 0) return std::nullopt;
      int left = area.Left, top = area.Top;
      if (center && fit.Width < availW) left += (availW - fit.Width) / 2;
      if (center && fit.Height < availH) top += (availH - fit.Height) / 2;
      draw = {Bounds(left, top, fit.Width, fit.Height), fit.Stretched};
      break;
    }
    case ssStretchXY:
      draw = {Rect(0, 0, clientWidth, clientHeight), true};
      break;
    case ssStretchX: {
      const int top = center ? (clientHeight - pictureHeight) / 2 : 0;
      draw = {Rect(0, top, clientWidth, top + pictureHeight), true};
      break;
    }
    case ssStretchY: {
      const int left = center ? (clientWidth - pictureWidth) / 2 : 0;
      draw = {Rect(left, 0, left + pictureWidth, clientHeight), true};
      break;
    }
    default:
      return std::nullopt;
  }
  if (draw.Dest.IsEmpty()) return std::nullopt;
  return draw;
}

}  // namespace cantava
