// TTabLBHeader: the row of column captions above a tab-column list.
#include <algorithm>
#include <cstdlib>

#include "tablist/tablist.h"
#include "ui/text_metrics_win32.h"

namespace cantava {

namespace {
void RaisedEdge(TCanvas& c, TRect r) {
  Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
}
}  // namespace

TTabLBHeader::TTabLBHeader(TComponent* owner)
    : TCustomControl(owner), sections_(std::make_unique<THeaderStrings>(this)) {
  // The mouse is captured only for dragging a boundary.
  SetControlStyle(csClickEvents | csDoubleClicks | csOpaque);
  SetTabStop(false);
  SetBounds(0, 0, 121, 25);
}

TTabLBHeader::~TTabLBHeader() {
  if (listBox_ && listBox_->header_ == this) listBox_->header_ = nullptr;
  sections_->Clear();
}

void TTabLBHeader::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (borderStyle_ == bsSingle) params.Style |= WS_BORDER;
}

void TTabLBHeader::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  if (HandleAllocated()) RecreateWnd();
}

void TTabLBHeader::SetHebrew(bool on) {
  hebrew_ = on;
  Invalidate();
}

void TTabLBHeader::SetselSectionCol(TColor c) {
  selSectionCol_ = c;
  Invalidate();
}

int TTabLBHeader::CaptionTextWidth(std::string_view caption) {
  return MeasureText(Font(), caption).cx;
}

void TTabLBHeader::SectionsRedraw(bool on) {
  if (HandleAllocated()) SendMessageA(Handle(), WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

int TTabLBHeader::ListMargin() const {
  return listBox_ ? listBox_->TextMargin() : 0;
}

int TTabLBHeader::SectionWidth(int i) const {
  return EffectiveSectionWidth(sections_->Widths(), i, ClientWidth(), hebrew_);
}

void TTabLBHeader::SetSectionWidth(int i, int w) {
  if (i < 0 || i >= static_cast<int>(sections_->Count())) return;
  sections_->SetWidth(static_cast<std::size_t>(i), w);
  Invalidate();
}

void TTabLBHeader::MarkSection(int i, TColor colour) {
  markedSection_ = i;
  selSectionCol_ = colour;
  Invalidate();
}

int TTabLBHeader::SectionAt(int x) const {
  return SectionAtX(sections_->Widths(), x, ClientWidth(), hebrew_, listBox_ != nullptr, ListMargin());
}

void TTabLBHeader::Sizing(int section, int width) {
  if (listBox_) listBox_->Invalidate();
  if (OnSizing) OnSizing(this, section, width);
}

void TTabLBHeader::Sized(int section, int width) {
  if (OnSized) OnSized(this, section, width);
}

void TTabLBHeader::ChangeScale(int m, int d) {
  if (d != 0)
    for (std::size_t i = 0; i < sections_->Count(); ++i)
      sections_->SetWidth(i, SectionWidth(static_cast<int>(i)) * m / d);
  TCustomControl::ChangeScale(m, d);
}

// --- the sizing cursor and dragging -------------------------------------------

void TTabLBHeader::UpdateSizingCursor(int x) {
  TBoundaryHit hit =
      BoundaryAt(sections_->Widths(), x, ClientWidth(), hebrew_, listBox_ != nullptr, ListMargin());
  resizeSection_ = hit.Found ? hit.Section : 0;
  if (hit.Found && hit.Section >= 0) grabOffset_ = hit.GrabOffset;
  sizingCursorShown_ = hit.Found && allowResize_;
}

LRESULT TTabLBHeader::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SETCURSOR && LOWORD(lp) == HTCLIENT && !MouseCapture()) {
    DWORD pos = GetMessagePos();
    TPoint p = ScreenToClient({static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))});
    UpdateSizingCursor(p.X);
    if (sizingCursorShown_) {
      ::SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE)));
      return TRUE;
    }
  }
  if (msg == WM_SETCURSOR && MouseCapture() && sizingCursorShown_) {
    ::SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE)));
    return TRUE;
  }
  return TCustomControl::WndProc(msg, wp, lp);
}

void TTabLBHeader::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  // The press itself tells where the boundary is, whatever the cursor saw last.
  UpdateSizingCursor(x);
  if (sizingCursorShown_ && button == mbLeft) SetMouseCapture(true);
  int section = SectionAt(x);
  if (section == -1) return;
  bool dbl = (shift & ssDouble) != 0;
  if (button == mbLeft && dbl) {
    if (listBox_) listBox_->HeaderSectionClick(button, shift, section);
    if (OnSectionDblClick) OnSectionDblClick(this, section);
  }
  if (!dbl && OnSectionDown) OnSectionDown(this, button, shift, section);
}

void TTabLBHeader::MouseMove(TShiftState shift, int x, int y) {
  if (!MouseCapture()) {
    UpdateSizingCursor(x);
  } else if (sizingCursorShown_ && resizeSection_ >= 0) {
    std::vector<int> widths = sections_->Widths();
    int k = resizeSection_;
    DragBoundary(widths, k, x, ClientWidth(), hebrew_, listBox_ != nullptr, ListMargin(), grabOffset_);
    for (std::size_t i = 0; i < widths.size(); ++i) sections_->SetWidth(i, widths[i]);
    Sizing(k, sections_->Width(static_cast<std::size_t>(k)));
    Invalidate();
    Update();
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TTabLBHeader::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (sizingCursorShown_ && MouseCapture()) {
    SetMouseCapture(false);
    if (resizeSection_ >= 0 && resizeSection_ < static_cast<int>(sections_->Count()))
      Sized(resizeSection_, sections_->Width(static_cast<std::size_t>(resizeSection_)));
    sizingCursorShown_ = false;
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

// --- painting -----------------------------------------------------------------

void TTabLBHeader::Paint() {
  TCanvas& c = Canvas();
  c.SetFont(Font());
  c.Brush().SetColor(clBtnFace);
  c.Brush().SetStyle(bsSolid);
  int width = ClientWidth(), height = ClientHeight();
  int yOffset = (height - c.TextHeight("T")) / 2;
  std::vector<THeaderCell> cells = HeaderCells(sections_->Widths(), width, hebrew_, ListMargin());
  for (const THeaderCell& cell : cells) {
    TRect r = Rect(cell.Left, 0, cell.Right, height);
    if (cell.Section < 0) {
      c.FillRect(r);
      RaisedEdge(c, r);
      continue;
    }
    const ShortString& caption = sections_->Strings(static_cast<std::size_t>(cell.Section));
    bool marked = cell.Section == markedSection_ && selSectionCol_ != -1;
    TFont font(c.Font());
    if (marked) font.SetColor(selSectionCol_);
    if (!hebrew_) {
      c.Font().SetColor(font.Color());
      c.Brush().SetColor(clBtnFace);
      c.TextRect(r, r.Left + 3, yOffset, caption.view());
    } else {
      c.Brush().SetColor(clBtnFace);
      c.FillRect(r);
      DrawHebrewText(c, Shrunk(r, 1), 0, 0, caption.view(), font, clBtnFace, nullptr, taRightJustify, true);
    }
    RaisedEdge(c, r);
  }
}

}  // namespace cantava
