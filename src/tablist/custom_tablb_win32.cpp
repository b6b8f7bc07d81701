// TCustomTabLB: frame, layout, input and painting of the tab-column list.
#include <algorithm>
#include <cstdlib>

#include "tablist/tablist.h"

namespace cantava {

namespace {
// Any cut but bvRaised is coloured as lowered; Paint skips the call for bvNone.
void BevelColours(TBevelCut cut, TColor& topLeft, TColor& bottomRight) {
  if (cut == bvRaised) {
    topLeft = clBtnHighlight;
    bottomRight = clBtnShadow;
  } else {
    topLeft = clBtnShadow;
    bottomRight = clBtnHighlight;
  }
}
TRectI ToRectI(const TRect& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}
TRect ToRect(const TRectI& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}
}  // namespace

TCustomTabLB::TCustomTabLB(TComponent* owner)
    : TCustomControl(owner),
      sel_font_(std::make_unique<TFont>()),
      sel_no_focus_font_(std::make_unique<TFont>()) {
  color_table_.fill(-1);
  Font().SetName("MS Sans Serif");
  Font().SetSize(8);
  SetParentFont(false);
  SetColor(clWindow);
  SetParentColor(false);
  sel_font_->SetName("MS Sans Serif");
  sel_font_->SetSize(8);
  sel_font_->SetColor(clWhite);
  sel_no_focus_font_->SetName("MS Sans Serif");
  sel_no_focus_font_->SetSize(8);
  sel_no_focus_font_->SetColor(clRed);
  SetTabStop(true);
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  scrollbar_ = &MakeComponent<TScrollbar32>(*this);
  scrollbar_->SetVisible(false);
  scrollbar_->SetTabStop(false);
  scrollbar_->SetParams(0, 0, 999, 0);
  scrollbar_->OnScroll = [this](TComponent*, TScrollCode code, int& pos) { ScrollbarScrolled(code, pos); };
  scrollbar_->SetParent(this);
  SetBounds(0, 0, 121, 97);
}

TCustomTabLB::~TCustomTabLB() {
  if (header_ && header_->list_box_ == this) header_->list_box_ = nullptr;
}

void TCustomTabLB::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
  if (border_style_ == bsSingle) params.Style |= WS_BORDER;
}

void TCustomTabLB::RepaintWithHeader() {
  Invalidate();
  if (header_) header_->Invalidate();
}

int TCustomTabLB::ScrollbarWidth() const {
  return GetSystemMetrics(SM_CXVSCROLL);
}

// --- properties ---------------------------------------------------------------

void TCustomTabLB::SetSelCol(TColor c) {
  sel_col_ = c;
  Invalidate();
}
void TCustomTabLB::SetSelNoFocusCol(TColor c) {
  sel_no_focus_col_ = c;
  Invalidate();
}
void TCustomTabLB::SetBevelOuter(TBevelCut b) {
  bevel_outer_ = b;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetBorderWidth(int w) {
  border_width_ = w;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetItemHeight(int h) {
  if (sel_item_height_ == item_height_) sel_item_height_ = h;
  if (sel_no_foc_item_height_ == item_height_) sel_no_foc_item_height_ = h;
  item_height_ = h;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetSelItemHeight(int h) {
  sel_item_height_ = h;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetSelNoFocItemHeight(int h) {
  sel_no_foc_item_height_ = h;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetHeader(TTabLBHeader* header) {
  if (header_ && header_ != header && header_->list_box_ == this) header_->list_box_ = nullptr;
  header_ = header;
  if (header_) {
    if (header_->list_box_ && header_->list_box_ != this) header_->list_box_->header_ = nullptr;
    header_->list_box_ = this;
  }
}

void TCustomTabLB::Loaded() {
  UpdateLayout();
}

// --- layout -------------------------------------------------------------------

void TCustomTabLB::UpdateLayout() {
  TFrameSpec frame{border_width_, bevel_width_, bevel_outer_ != bvNone, bevel_inner_ != bvNone};
  TListLayout l =
      ComputeLayout(Width(), Height(), frame, item_height_, sel_item_height_, ScrollbarWidth(), hebrew_);
  frame_width_ = l.FrameWidth;
  int oldCapacity = page_capacity_;
  items_per_page_ = l.ItemsPerPage;
  page_capacity_ = l.PageCapacity;
  scrollbar_->SetBounds(l.Scrollbar.Left, l.Scrollbar.Top, l.Scrollbar.Width(), l.Scrollbar.Height());
  if (oldCapacity >= 0 && oldCapacity != page_capacity_) ScrollView(0);
}

void TCustomTabLB::BoundsChanged(bool size_changed) {
  if (size_changed) UpdateLayout();
  TCustomControl::BoundsChanged(size_changed);
  if (size_changed) FitHeaderToWidth();
}

void TCustomTabLB::FitHeaderToWidth() {
  if (header_ && header_->Width() != Width()) header_->FollowListWidth(Width());
}

void TCustomTabLB::ChangeScale(int m, int d) {
  TCustomControl::ChangeScale(m, d);
  if (d == 0) return;
  sel_font_->SetSize(MulDiv(sel_font_->Size(), m, d));
  sel_no_focus_font_->SetSize(MulDiv(sel_no_focus_font_->Size(), m, d));
}

void TCustomTabLB::ShowScrollbar(bool on) {
  if (hide_scrollbar_) on = false;
  if (on == scrollbar_shown_) return;
  scrollbar_shown_ = on;
  scrollbar_->SetVisible(on);
  Invalidate();
}

bool TCustomTabLB::OnScrollbarStrip(int x) const {
  return scrollbar_shown_ && InScrollbarStrip(x, Width(), frame_width_, ScrollbarWidth(), hebrew_);
}

int TCustomTabLB::HitRow(int x, int y) const {
  if (OnScrollbarStrip(x)) return -1;
  return HitRowOfY(row_map_, y, frame_width_, {item_height_, sel_item_height_, sel_no_foc_item_height_},
                   has_focus_);
}

// --- input --------------------------------------------------------------------

void TCustomTabLB::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && !(shift & ssDouble)) {
    // The row is found before SetFocus, because gaining focus changes the height of selected rows.
    // If row 0 is selected, grows from 16 to 32 with focus and the others are 16 high, y = 40 lies
    // in row 2 before and in row 1 after; the user clicked what was visible before.
    int row = HitRow(x, y);
    if (!Focused() && CanFocus()) SetFocus();
    ClearKeySearch();
    SelectRow(row, shift);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomTabLB::MouseMove(TShiftState shift, int x, int y) {
  if (OnScrollbarStrip(x)) return;
  if (MouseCapture() && (shift & ssLeft)) {
    TDragStep step = DragStepAt(y, frame_width_, item_height_, visible_count_);
    if (step.Kind == TDragStep::Up)
      MoveCurrent(-1, shift);
    else if (step.Kind == TDragStep::Down)
      MoveCurrent(1, shift);
    else
      SelectRow(step.Row, shift);
    ClearKeySearch();
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomTabLB::KeyDown(TKeyCode& key, TShiftState shift) {
  bool plain = !(shift & (ssShift | ssCtrl | ssAlt));
  TMove move = 0;
  TShiftState passed = 0;
  switch (key) {
    case VK_UP:
      move = -1, passed = shift & ~ssCtrl;
      break;
    case VK_DOWN:
      move = 1, passed = shift & ~ssCtrl;
      break;
    case VK_PRIOR:
      if (plain) move = mcPageUp;
      break;
    case VK_NEXT:
      if (plain) move = mcPageDown;
      break;
    case VK_HOME:
      if (plain) move = mcHome;
      break;
    case VK_END:
      if (plain) move = mcEnd;
      break;
    default:
      break;
  }
  if (move != 0) {
    ClearKeySearch();
    MoveCurrent(move, passed);
    key = 0;
  }
  TCustomControl::KeyDown(key, shift);
}

void TCustomTabLB::KeyPress(char& key) {
  TCustomControl::KeyPress(key);
  unsigned char c = static_cast<unsigned char>(key);
  if (c <= 32 || c > 155) return;
  if (key_search_buffer_.size() < 80) {
    key_search_buffer_.push_back(key);
    if (OnKeySearch)
      OnKeySearch(this, key_search_buffer_);
    else
      KeySearch(key_search_buffer_);
  }
  key = 0;
}

bool TCustomTabLB::WantSpecialKey(TKeyCode key, TShiftState shift) {
  // Tab, Escape and Return are left to the surrounding dialog, for moving the focus and for its
  // default buttons.
  return key != VK_TAB && key != VK_ESCAPE && key != VK_RETURN;
}

LRESULT TCustomTabLB::DialogCode(WPARAM, LPARAM) {
  // Arrows and typed characters belong to the list even inside a dialog.
  return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomTabLB::DoEnter() {
  has_focus_ = true;
  TCustomControl::DoEnter();
  Invalidate();
}

void TCustomTabLB::DoExit() {
  has_focus_ = false;
  TCustomControl::DoExit();
  Invalidate();
}

void TCustomTabLB::ScrollbarScrolled(TScrollCode code, int& pos) {
  TScrollAction a = ScrollActionFor(code, pos, scrollbar_->Max(), static_cast<int>(scrollbar_->PageSize()));
  switch (a.Kind) {
    case TScrollAction::View:
      ScrollView(a.Move);
      break;
    case TScrollAction::Position:
      ScrollPosition(a.ScrollPos);
      break;
    case TScrollAction::Track:
      ScrollTrack(a.ScrollPos);
      break;
    case TScrollAction::None:
      break;
  }
  // The list, not the scroll bar, decides where the thumb goes.
  pos = scrollbar_->Position();
  if (!Focused() && CanFocus()) SetFocus();
}

// --- painting -----------------------------------------------------------------

void TCustomTabLB::GetRowItem(int row, std::string& text, bool& selected, bool& current) {
  text = "Line " + std::to_string(row);
  selected = current = row == 0;
}

void TCustomTabLB::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  TColor tl, br;
  if (bevel_outer_ != bvNone) {
    BevelColours(bevel_outer_, tl, br);
    Frame3D(c, r, tl, br, bevel_width_);
  }
  Frame3D(c, r, clBlack, clBtnFace, border_width_);
  if (bevel_inner_ != bvNone) {
    BevelColours(bevel_inner_, tl, br);
    Frame3D(c, r, tl, br, bevel_width_);
  }
  int clientBottom = r.Bottom;
  int extent = 0;
  if (scrollbar_shown_) {
    extent = ScrollbarWidth() + frame_width_;
    if (!hebrew_) r.Right -= ScrollbarWidth();
  }
  c.Brush().SetColor(Color());
  c.Brush().SetStyle(bsSolid);
  row_map_.clear();
  std::string text;
  for (int row = 0; row < visible_count_ && r.Top < clientBottom; ++row) {
    bool selected = false, current = false;
    GetRowItem(row, text, selected, current);
    if (selected) {
      row_map_ += '*';
      bool useTable = false;
      if (has_focus_) {
        r.Bottom = r.Top + sel_item_height_;
        c.SetFont(ParentFont() ? Font() : *sel_font_);
        c.Font().SetColor(sel_font_->Color());
        c.Brush().SetColor(sel_col_);
      } else {
        r.Bottom = r.Top + sel_no_foc_item_height_;
        c.SetFont(ParentFont() ? Font() : *sel_no_focus_font_);
        c.Font().SetColor(sel_no_focus_font_->Color());
        c.Brush().SetColor(sel_no_focus_col_);
      }
      if (c.Font().Color() == -1) {
        useTable = true;
        c.Font().SetColor(clBlack);
      }
      DrawItem(row, r, clientBottom, extent, true, current, useTable, text);
      r.Top = r.Bottom;
    } else {
      r.Bottom = r.Top + item_height_;
      row_map_ += ' ';
      c.SetFont(Font());
      c.Brush().SetColor(Color());
      DrawItem(row, r, clientBottom, extent, false, current, true, text);
      if (current) {
        c.Brush().SetColor(has_focus_ ? sel_col_ : sel_no_focus_col_);
        c.Brush().SetStyle(bsVertical);
        c.FrameRect(r);
        c.Brush().SetStyle(bsSolid);
      }
      r.Top += item_height_;
    }
  }
  r.Bottom = clientBottom;
  c.SetFont(Font());
  c.Brush().SetColor(Color());
  c.Brush().SetStyle(bsSolid);
  if (r.Top < r.Bottom) c.FillRect(r);
}

void TCustomTabLB::DrawItem(int row, const TRect& rect, int clientBottom, int scrollbarExtent, bool selected,
                            bool current, bool useColorTable, const std::string& text) {
  TCanvas& c = Canvas();
  TRect r = rect;
  int bevel = selected ? bevel_width_down_ : bevel_width_up_;
  if (bevel > 0) c.Brush().SetColor(clBtnFace);
  int yOffset = (r.Bottom - r.Top - std::abs(c.TextHeight("T"))) / 2;
  if (r.Bottom > clientBottom) r.Bottom = clientBottom;
  TRect t = r;
  if (bevel > 0) {
    r.Right -= 1;
    c.Pen().SetColor(clWhite);
    c.MoveTo(r.Right, r.Top);
    c.LineTo(r.Right, r.Bottom);
    TRect face = r;
    if (hebrew_ && scrollbar_shown_) face.Left = scrollbarExtent;
    t = DrawButtonFace(c, face, bevel, selected);
    if (!selected) c.Pen().SetColor(clBlack);
    c.MoveTo(r.Right - 1, r.Top);
    c.LineTo(r.Right - 1, r.Bottom);
    r.Right = t.Right;
  }
  int columns = header_ ? std::max<int>(static_cast<int>(header_->Sections().Count()), 1) : 1;
  columns = std::min(columns, kMaxColumns);
  TColumnSlices slices = SliceColumns(text, columns);
  if (text_margin_ > 0) {
    if (hebrew_) {
      c.FillRect(Rect(t.Right - text_margin_, t.Top, t.Right, t.Bottom));
      t.Right -= text_margin_;
    } else {
      c.FillRect(Rect(t.Left, t.Top, t.Left + text_margin_, t.Bottom));
      t.Left += text_margin_;
    }
  }
  TColumnInputs in{ToRectI(t), r.Right, columns};
  // A line of more than one column has a header: columns follow its sections.
  for (int i = 0; i + 1 < columns; ++i)
    in.SectionWidths[static_cast<std::size_t>(i)] = header_->SectionWidth(i);
  in.Hebrew = hebrew_;
  in.TextMargin = text_margin_;
  in.ScrollbarShown = scrollbar_shown_;
  in.ScrollbarExtent = scrollbarExtent;
  TColumnLayout layout = LayoutColumns(in);
  TColor background = c.Brush().Color();
  const TTextDirection direction = RowDirection(row);
  for (std::size_t i = 0; i < static_cast<std::size_t>(layout.ColumnCount); ++i) {
    int k = layout.Columns[i].Column;
    const TSlice& slice = slices[static_cast<std::size_t>(hebrew_flip_ ? columns - k : k - 1)];
    std::uint8_t align = column_align_[static_cast<std::size_t>(k - 1)];
    bool reverse = (align & 3) ? (align & 2) != 0 : hebrew_;
    // A line that reads right to left starts at the right where lines are
    // aligned left, as its reader expects; centred and right stay as they are.
    TAlignment alignment = alignment_;
    if (!reverse && direction == TTextDirection::RightToLeft && alignment == taLeftJustify)
      alignment = taRightJustify;
    if (useColorTable && color_table_[static_cast<std::size_t>(k - 1)] != -1)
      c.Font().SetColor(color_table_[static_cast<std::size_t>(k - 1)]);
    DrawHebrewText(c, ToRect(layout.Columns[i].Rect), 0, yOffset, SliceText(text, slice), c.Font(),
                   background, useColorTable ? &color_table_ : nullptr, alignment, reverse, direction);
    if (i < static_cast<std::size_t>(layout.GapCount)) c.FillRect(ToRect(layout.Gaps[i]));
  }
}

}  // namespace cantava
