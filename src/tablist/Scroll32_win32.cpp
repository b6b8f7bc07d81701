#include "tablist/Scroll32.h"

#include <utility>

#include "ui/application_win32.h"

namespace cantava {

TScrollbar32::TScrollbar32(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(csDoubleClicks);
  SetTabStop(true);
  SetBounds(0, 0, GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL));
}

void TScrollbar32::SetKind(TScrollBarKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  // Width and height trade places, so a 16 x 100 vertical bar becomes 100 x 16.
  SetBounds(Left(), Top(), Height(), Width());
  // The direction is a style given at creation, so a live window has to be made anew.
  if (HandleAllocated()) RecreateWnd();
}

void TScrollbar32::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "SCROLLBAR";
  params.Style |= kind_ == sbHorizontal ? SBS_HORZ : SBS_VERT;
}

void TScrollbar32::CreateWnd() {
  TWinControl::CreateWnd();
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = params_.Min;
  si.nMax = params_.Max;
  si.nPage = params_.PageSize;
  si.nPos = params_.Position;
  SetScrollInfo(Handle(), SB_CTL, &si, TRUE);
}

void TScrollbar32::SetParams(int position, int min, int max, unsigned pageSize) {
  // Runs first, so that a raise leaves window and fields untouched.
  TScrollParams next = ClampScrollParams(position, min, max, pageSize);  // may raise "Max<Min"
  TScrollMask mask = ScrollMaskFor(params_, next);
  if (HandleAllocated()) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = (mask.Range ? SIF_RANGE : 0) | (mask.Page ? SIF_PAGE : 0) | (mask.Position ? SIF_POS : 0);
    si.nMin = next.Min;
    si.nMax = next.Max;
    si.nPage = next.PageSize;
    si.nPos = next.Position;
    if (si.fMask) SetScrollInfo(Handle(), SB_CTL, &si, TRUE);
  }
  bool moved = next.Position != params_.Position;
  // Stored before Change, so a handler reading Position sees the new value.
  params_ = next;
  if (moved) Change();
}

void TScrollbar32::Change() {
  if (OnChange) OnChange(this);
}

void TScrollbar32::Scroll(TScrollCode code, int& scrollPos) {
  if (OnScroll) OnScroll(this, code, scrollPos);
}

void TScrollbar32::DoScroll(TScrollCode code) {
  int track = params_.Position;
  if (code == scTrack && HandleAllocated()) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS;
    if (GetScrollInfo(Handle(), SB_CTL, &si)) track = si.nTrackPos;
  }
  int p = ScrollTargetFor(code, params_, small_change_, large_change_, track);
  Scroll(code, p);
  SetPosition(p);
}

LRESULT TScrollbar32::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Claims the erase is done, which avoids flicker.
  if (msg == WM_ERASEBKGND) return 1;
  return TWinControl::WndProc(msg, wp, lp);
}

bool TScrollbar32::ScrollNotify(unsigned code) {
  if (code <= SB_ENDSCROLL) {
    try {
      DoScroll(static_cast<TScrollCode>(code));
    } catch (...) {
      Application().HandleException();  // a handler's error must not leave the window procedure
    }
  }
  return true;
}

}  // namespace cantava
