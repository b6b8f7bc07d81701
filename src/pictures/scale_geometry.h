#pragma once
// Where the scaled picture control puts its frame and its picture: the pure
// arithmetic of painting, without a window.
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/colors.h"
#include "ui/types.h"

namespace cantava {

// How a picture is fitted into its control.
enum TScaleStyle : std::uint8_t {
  ssNormal,     // natural size
  ssScale,      // fit, keeping the aspect ratio
  ssStretchXY,  // stretched over the whole control
  ssStretchX,   // stretched to the full width only
  ssStretchY,   // stretched to the full height only
};

using TPanelBevel = TBevelCut;

// One stage of the frame: Width nested one-pixel rectangles from Outer inwards,
// their top and left edges in TopLeft, their bottom and right edges in BottomRight.
struct TFrameStage {
  TRect Outer;
  int Width = 0;
  TColor TopLeft = clBlack;
  TColor BottomRight = clBlack;
  friend bool operator==(const TFrameStage&, const TFrameStage&) = default;
};

struct TFrameLayout {
  std::vector<TFrameStage> Stages;  // border, outer bevel, inner bevel; absent ones left out
  TRect Inside;                     // what is left for the background fill
};

// The frame inside client: a black border, then the outer and the inner bevel.
TFrameLayout LayoutFrame(TRect client, int borderWidth, TPanelBevel bevelOuter, TPanelBevel bevelInner,
                         int bevelWidth);

// The area the picture is fitted into: fixed insets of 3 pixels left, 4 at the
// top, 6 at the right and 3 at the bottom, whatever the frame is. Its right and
// bottom edges count as inside (see AvailableWidth).
TRect PictureAreaOf(int clientWidth, int clientHeight);
inline int AvailableWidth(const TRect& area) {
  return area.Right - area.Left + 1;
}
inline int AvailableHeight(const TRect& area) {
  return area.Bottom - area.Top + 1;
}

// How the picture is drawn: into Dest (right and bottom exclusive), stretched
// (StretchBlt of the whole bitmap) or copied 1:1 from its top-left corner.
struct TPictureDraw {
  TRect Dest;
  bool Stretched = false;
  friend bool operator==(const TPictureDraw&, const TPictureDraw&) = default;
};

// The size the fit rule gives a picture of pictureWidth x pictureHeight in an
// area of availWidth x availHeight: shrunk when it does not fit, enlarged only
// when it can grow by more than a fifth, otherwise kept. Stretched tells which.
// A resized side is truncated to whole pixels and never exceeds the area.
struct TFitSize {
  int Width = 0;
  int Height = 0;
  bool Stretched = false;
  friend bool operator==(const TFitSize&, const TFitSize&) = default;
};
TFitSize FitPicture(int availWidth, int availHeight, int pictureWidth, int pictureHeight);

// The destination of a picture of the given size in a control of the given
// client size, for each scale style; none when nothing is to be drawn (an
// empty bitmap, or no room at all).
std::optional<TPictureDraw> PictureDestination(TScaleStyle style, bool center, const TRect& pictureArea,
                                               int clientWidth, int clientHeight, int pictureWidth,
                                               int pictureHeight);

// Bevel width of a new framed picture control: 1 on a screen at most 640
// pixels wide, else 2.
inline int WrenBevelWidthFor(int screenWidth) {
  return screenWidth <= 640 ? 1 : 2;
}

}  // namespace cantava
