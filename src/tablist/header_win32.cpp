// TTabLBHeader: the row of column captions above a tab-column list.
#include <algorithm>
#include <cstdlib>

#include "tablist/tablist.h"
#include "ui/text_metrics_win32.h"

namespace cantava {

namespace {
// r is a copy, so the caller's rectangle stays as it was whatever Frame3D does to its argument.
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

// The list's pointer is cleared only if it still names this header, since the list may have been
// given another one. Clear calls back into SectionsChanged, so it runs here, while the members
// still exist.
TTabLBHeader::~TTabLBHeader() {
  if (list_box_ && list_box_->header_ == this) list_box_->header_ = nullptr;
  sections_->Clear();
}

void TTabLBHeader::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (border_style_ == bsSingle) params.Style |= WS_BORDER;
}

void TTabLBHeader::SetBorderStyle(TBorderStyle s) {
  if (s == border_style_) return;
  border_style_ = s;
  // WS_BORDER is applied in CreateParams, so an existing window has to be created again; without a
  // handle the later creation picks the style up.
  if (HandleAllocated()) RecreateWnd();
}

void TTabLBHeader::SetHebrew(bool on) {
  hebrew_ = on;
  Invalidate();
}

void TTabLBHeader::SetselSectionCol(TColor c) {
  sel_section_col_ = c;
  Invalidate();
}

int TTabLBHeader::CaptionTextWidth(std::string_view caption) {
  return MeasureText(Font(), caption).cx;
}

// Reached from the outermost BeginUpdate and EndUpdate of the sections. WM_SETREDRAW with TRUE
// does not repaint what was missed meanwhile; EndUpdate follows it with SectionsChanged.
void TTabLBHeader::SectionsRedraw(bool on) {
  if (HandleAllocated()) SendMessageW(Handle(), WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

int TTabLBHeader::ListMargin() const {
  return list_box_ ? list_box_->TextMargin() : 0;
}

int TTabLBHeader::SectionWidth(int i) const {
  return EffectiveSectionWidth(sections_->Widths(), i, ClientWidth(), hebrew_);
}

void TTabLBHeader::SetSectionWidth(int i, int w) {
  // An index out of range is ignored here, whereas THeaderStrings::SetWidth would throw. The test
  // comes before the cast, which would turn a negative index into a huge one.
  if (i < 0 || i >= static_cast<int>(sections_->Count())) return;
  sections_->SetWidth(static_cast<std::size_t>(i), w);
  Invalidate();
}

int TTabLBHeader::SectionAt(int x) const {
  return SectionAtX(sections_->Widths(), x, ClientWidth(), hebrew_, list_box_ != nullptr, ListMargin());
}

void TTabLBHeader::FollowListWidth(int width) {
  if (!auto_sect_resize_) {
    SetWidth(width);
    return;
  }
  std::vector<int> effective;
  int n = std::min<int>(static_cast<int>(sections_->Count()), 21);
  // The effective widths must be read before SetWidth, because SectionWidth depends on the client
  // width and would otherwise already see the new size.
  for (int i = 0; i < n; ++i) effective.push_back(SectionWidth(i));
  int oldWidth = Width();
  SetWidth(width);
  std::vector<int> scaled = ScaleSectionWidths(effective, oldWidth, width);
  for (std::size_t i = 0; i < scaled.size(); ++i) sections_->SetWidth(i, scaled[i]);
  Invalidate();
}

void TTabLBHeader::Sizing(int section, int width) {
  if (list_box_) list_box_->Invalidate();
  if (OnSizing) OnSizing(this, section, width);
}

void TTabLBHeader::Sized(int section, int width) {
  if (OnSized) OnSized(this, section, width);
}

void TTabLBHeader::ChangeScale(int m, int d) {
  // Guards the division. The sections are scaled before the base class runs, while SectionWidth
  // still works from the old client width.
  if (d != 0)
    for (std::size_t i = 0; i < sections_->Count(); ++i)
      sections_->SetWidth(i, SectionWidth(static_cast<int>(i)) * m / d);
  TCustomControl::ChangeScale(m, d);
}

// --- the sizing cursor and dragging -------------------------------------------

void TTabLBHeader::UpdateSizingCursor(int x) {
  TBoundaryHit hit =
      BoundaryAt(sections_->Widths(), x, ClientWidth(), hebrew_, list_box_ != nullptr, ListMargin());
  // 0 also stands for no hit, so resize_section_ means something only while sizing_cursor_shown_
  // is true. That flag is what the cursor, the press and the drag go by, and it stays false when
  // allow_resize_ is off.
  resize_section_ = hit.Found ? hit.Section : 0;
  if (hit.Found && hit.Section >= 0) grab_offset_ = hit.GrabOffset;
  sizing_cursor_shown_ = hit.Found && allow_resize_;
}

LRESULT TTabLBHeader::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Without capture the boundary is looked up afresh, as the mouse may have moved since the last
  // lookup.
  if (msg == WM_SETCURSOR && LOWORD(lp) == HTCLIENT && !MouseCapture()) {
    DWORD pos = GetMessagePos();
    // WM_SETCURSOR carries no coordinates, so they come from the message position. The casts to
    // short keep the sign, which matters on a monitor left of or above the primary one.
    TPoint p = ScreenToClient({static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))});
    UpdateSizingCursor(p.X);
    if (sizing_cursor_shown_) {
      ::SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEWE)));
      return TRUE;
    }
  }
  // During a drag the lookup is skipped: it would overwrite the section and grab offset that the
  // drag is using.
  if (msg == WM_SETCURSOR && MouseCapture() && sizing_cursor_shown_) {
    ::SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEWE)));
    return TRUE;
  }
  return TCustomControl::WndProc(msg, wp, lp);
}

void TTabLBHeader::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  // The press itself tells where the boundary is, whatever the cursor saw last.
  UpdateSizingCursor(x);
  if (sizing_cursor_shown_ && button == mbLeft) SetMouseCapture(true);
  int section = SectionAt(x);
  if (section == -1) return;
  bool dbl = (shift & ssDouble) != 0;
  // A left double click goes to the list first and then to OnSectionDblClick; OnSectionDown gets
  // single presses of any button. A press on a boundary gets this far too, after the capture is
  // set.
  if (button == mbLeft && dbl) {
    if (list_box_) list_box_->HeaderSectionClick(button, shift, section);
    if (OnSectionDblClick) OnSectionDblClick(this, section);
  }
  if (!dbl && OnSectionDown) OnSectionDown(this, button, shift, section);
}

void TTabLBHeader::MouseMove(TShiftState shift, int x, int y) {
  if (!MouseCapture()) {
    UpdateSizingCursor(x);
  } else if (sizing_cursor_shown_ && resize_section_ >= 0) {
    std::vector<int> widths = sections_->Widths();
    int k = resize_section_;
    DragBoundary(widths, k, x, ClientWidth(), hebrew_, list_box_ != nullptr, ListMargin(), grab_offset_);
    // DragBoundary worked on a copy, so the result is written back here. SetWidth sends no
    // notification, hence the explicit Invalidate; Update then paints at once, so the header keeps
    // up with the mouse.
    for (std::size_t i = 0; i < widths.size(); ++i) sections_->SetWidth(i, widths[i]);
    Sizing(k, sections_->Width(static_cast<std::size_t>(k)));
    Invalidate();
    Update();
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TTabLBHeader::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (sizing_cursor_shown_ && MouseCapture()) {
    // The capture is released before OnSized runs, so the handler is not called in the middle of a
    // drag. The range test below leaves out the margin boundary, -1.
    SetMouseCapture(false);
    if (resize_section_ >= 0 && resize_section_ < static_cast<int>(sections_->Count()))
      Sized(resize_section_, sections_->Width(static_cast<std::size_t>(resize_section_)));
    sizing_cursor_shown_ = false;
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
    bool marked = cell.Section == marked_section_ && sel_section_col_ != -1;
    TFont font(c.Font());
    if (marked) font.SetColor(sel_section_col_);
    if (!hebrew_) {
      c.Font().SetColor(font.Color());
      c.Brush().SetColor(clBtnFace);
      c.TextRect(r, r.Left + 3, yOffset, caption.view());
    } else {
      c.Brush().SetColor(clBtnFace);
      c.FillRect(r);
      DrawHebrewText(c, Shrunk(r, 1), 0, 0, caption.view(), font, clBtnFace, nullptr, taRightJustify, true);
    }
    // The edge comes last, because filling the cell would paint over it.
    RaisedEdge(c, r);
  }
}

}  // namespace cantava
