/*
 * Paints controls into a DC lent for one paint. A custom control gets the DC of its own window
 * through PaintWindow; graphic controls are painted by PaintControls, each with the origin moved
 * to its corner. Both attach their canvas for the length of Paint only.
 */
#include <algorithm>

#include "ui/controls_win32.h"
#include "ui/gdi_win32.h"

namespace cantava {

bool TWinControl::EraseBackground(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  FillRect(dc, &r, ColorBrush());
  return true;
}

void TWinControl::PaintControls(HDC dc, const RECT* clip) {
  // Loops over a copy, so that a paint handler may change the list.
  for (TControl* c : std::vector<TControl*>(controls_)) {
    auto* g = ControlAs<TGraphicControl>(c);
    if (!g || !g->Visible()) continue;
    RECT b{g->Left(), g->Top(), g->Left() + g->Width(), g->Top() + g->Height()}, hit;
    if (clip && !IntersectRect(&hit, &b, clip)) continue;
    TSavedDC saved(dc);
    // Clipped before the origin moves, because b is in the parent's coordinates.
    IntersectClipRect(dc, b.left, b.top, b.right, b.bottom);
    OffsetViewportOrgEx(dc, b.left, b.top, nullptr);
    g->PaintOn(dc);
  }
}

namespace {

// A control's canvas drawing on the DC of one paint, let go of when it ends.
class TPaintingCanvas {
 public:
  TPaintingCanvas(TCanvas& canvas, HDC dc) : canvas_(canvas) { canvas_.SetHandle(dc); }
  // Runs even if Paint throws, and puts the DC's earlier pen, brush and font back.
  ~TPaintingCanvas() { canvas_.SetHandle(nullptr); }
  TPaintingCanvas(const TPaintingCanvas&) = delete;
  TPaintingCanvas& operator=(const TPaintingCanvas&) = delete;

 private:
  TCanvas& canvas_;
};

}  // namespace

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC dc) {
  TPaintingCanvas painting(canvas_, dc);
  Paint();
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintOn(HDC dc) {
  TPaintingCanvas painting(canvas_, dc);
  Paint();
}

}  // namespace cantava
