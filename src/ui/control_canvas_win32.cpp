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
  for (TControl* c : std::vector<TControl*>(controls_)) {
    auto* g = ControlAs<TGraphicControl>(c);
    if (!g || !g->Visible()) continue;
    RECT b{g->Left(), g->Top(), g->Left() + g->Width(), g->Top() + g->Height()}, hit;
    if (clip && !IntersectRect(&hit, &b, clip)) continue;
    TSavedDC saved(dc);
    IntersectClipRect(dc, b.left, b.top, b.right, b.bottom);
    OffsetViewportOrgEx(dc, b.left, b.top, nullptr);
    g->PaintOn(dc);
  }
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
  TSavedDC saved(dc);
  OffsetViewportOrgEx(dc, x, y, nullptr);
  if (handle_ && !own_class_) {
    // Standard controls print at the DC's device origin whatever its viewport
    // says, and leave their frame out: print the client area into a bitmap of
    // its own, draw the frame here, and copy the client into place.
    RECT wr, cr;
    GetWindowRect(handle_, &wr);
    GetClientRect(handle_, &cr);
    POINT origin{0, 0};
    ::ClientToScreen(handle_, &origin);
    const int cx = origin.x - wr.left, cy = origin.y - wr.top;
    RECT frame{0, 0, wr.right - wr.left, wr.bottom - wr.top};
    FillRect(dc, &frame, ColorBrush());
    const LONG ex = GetWindowLongA(handle_, GWL_EXSTYLE);
    if (ex & WS_EX_CLIENTEDGE)
      DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    else if (GetWindowLongA(handle_, GWL_STYLE) & WS_BORDER)
      FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TMemoryDC mem(dc);
    TOwnedBitmap bmp(CreateCompatibleBitmap(dc, std::max<int>(cr.right, 1), std::max<int>(cr.bottom, 1)));
    {
      TSelection sel(mem.Get(), bmp.Get());
      SendMessageA(handle_, WM_PRINT, reinterpret_cast<WPARAM>(mem.Get()), PRF_CLIENT | PRF_ERASEBKGND);
      BitBlt(dc, cx, cy, cr.right, cr.bottom, mem.Get(), 0, 0, SRCCOPY);
    }
  } else {
    HandleNeeded();
    const TRect c = ClientRect();
    IntersectClipRect(dc, 0, 0, c.Right, c.Bottom);
    EraseBackground(dc);
    PaintWindow(dc);
    PaintControls(dc, nullptr);
  }
  for (TControl* c : std::vector<TControl*>(controls_))
    if (auto* w = ControlAs<TWinControl>(c); w && w->Visible()) w->PaintTo(dc, w->Left(), w->Top());
}

namespace {

// A control's canvas drawing on the DC of one paint, let go of when it ends.
class TPaintingCanvas {
 public:
  TPaintingCanvas(TCanvas& canvas, HDC dc) : canvas_(canvas) { canvas_.SetHandle(dc); }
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
