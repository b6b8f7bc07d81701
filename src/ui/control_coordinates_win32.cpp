// Points between a control's client area and the screen: a file of its own,
// so that a program that never converts them does not carry it.
#include "ui/controls_win32.h"

namespace cantava {

TPoint TControl::OffsetInWindow() const {
  if (ControlAs<TWinControl>(this)) return TPoint{};
  return TPoint{left_, top_};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TWinControl* w = ControlAs<TWinControl>(this);
  const TPoint off = OffsetInWindow();
  HWND wnd = w ? w->handle_ : (parent_ ? parent_->handle_ : nullptr);
  POINT pt{p.X + off.X, p.Y + off.Y};
  if (wnd) ::ClientToScreen(wnd, &pt);
  return TPoint{pt.x, pt.y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TWinControl* w = ControlAs<TWinControl>(this);
  const TPoint off = OffsetInWindow();
  HWND wnd = w ? w->handle_ : (parent_ ? parent_->handle_ : nullptr);
  POINT pt{p.X, p.Y};
  if (wnd) ::ScreenToClient(wnd, &pt);
  return TPoint{pt.x - off.X, pt.y - off.Y};
}

}  // namespace cantava
