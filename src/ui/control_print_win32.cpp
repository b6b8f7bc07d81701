// A control and its children printed into any DC, for pictures of a window
// (the gallery's shots, the tests' captures): a file of its own, so that a
// program that only shows its windows does not carry it.
#include <algorithm>

#include "ui/controls_win32.h"
#include "ui/gdi_win32.h"

namespace cantava {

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
    const LONG ex = GetWindowLongW(handle_, GWL_EXSTYLE);
    if (ex & WS_EX_CLIENTEDGE)
      DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    else if (GetWindowLongW(handle_, GWL_STYLE) & WS_BORDER)
      FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TMemoryDC mem(dc);
    TOwnedBitmap bmp(CreateCompatibleBitmap(dc, std::max<int>(cr.right, 1), std::max<int>(cr.bottom, 1)));
    {
      TSelection sel(mem.Get(), bmp.Get());
      SendMessageW(handle_, WM_PRINT, reinterpret_cast<WPARAM>(mem.Get()), PRF_CLIENT | PRF_ERASEBKGND);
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

}  // namespace cantava
