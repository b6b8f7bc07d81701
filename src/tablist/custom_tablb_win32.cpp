// TCustomTabLB: frame, layout, input and painting of the tab-column list.
#include <algorithm>
#include <cstdlib>

#include "tablist/tablist.h"

namespace cantava {

namespace {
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
    : TCustomControl(owner), selFont_(std::make_unique<TFont>()), selNoFocusFont_(std::make_unique<TFont>()) {
  colorTable_.fill(-1);
  Font().SetName("MS Sans Serif");
  Font().SetSize(8);
  SetParentFont(false);
  SetColor(clWindow);
  SetParentColor(false);
  selFont_->SetName("MS Sans Serif");
  selFont_->SetSize(8);
  selFont_->SetColor(clWhite);
  selNoFocusFont_->SetName("MS Sans Serif");
  selNoFocusFont_->SetSize(8);
  selNoFocusFont_->SetColor(clRed);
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
  if (header_ && header_->listBox_ == this) header_->listBox_ = nullptr;
}

void TCustomTabLB::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
  if (borderStyle_ == bsSingle) params.Style |= WS_BORDER;
}

int TCustomTabLB::ScrollbarWidth() const {
  return GetSystemMetrics(SM_CXVSCROLL);
}

// --- properties ---------------------------------------------------------------

void TCustomTabLB::SetSelCol(TColor c) {
  selCol_ = c;
  Invalidate();
}
void TCustomTabLB::SetSelNoFocusCol(TColor c) {
  selNoFocusCol_ = c;
  Invalidate();
}
void TCustomTabLB::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetBevelWidth(int w) {
  bevelWidth_ = w;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetBorderWidth(int w) {
  borderWidth_ = w;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  if (HandleAllocated()) RecreateWnd();
}
void TCustomTabLB::SetBevelWidthUp(std::uint8_t w) {
  bevelWidthUp_ = w;
  Invalidate();
}
void TCustomTabLB::SetBevelWidthDown(std::uint8_t w) {
  bevelWidthDown_ = w;
  Invalidate();
}
void TCustomTabLB::SetHebrew(bool on) {
  hebrew_ = on;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetHebrewFlip(bool on) {
  hebrewFlip_ = on;
  Invalidate();
}
void TCustomTabLB::SetTextMargin(int m) {
  if (m == textMargin_) return;
  textMargin_ = m;
  RepaintWithHeader();
}
void TCustomTabLB::SetItemHeight(int h) {
  if (selItemHeight_ == itemHeight_) selItemHeight_ = h;
  if (selNoFocItemHeight_ == itemHeight_) selNoFocItemHeight_ = h;
  itemHeight_ = h;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetSelItemHeight(int h) {
  selItemHeight_ = h;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetSelNoFocItemHeight(int h) {
  selNoFocItemHeight_ = h;
  UpdateLayout();
  Invalidate();
}
void TCustomTabLB::SetHeader(TTabLBHeader* header) {
  if (header_ && header_ != header && header_->listBox_ == this) header_->listBox_ = nullptr;
  header_ = header;
  if (header_) {
    if (header_->listBox_ && header_->listBox_ != this) header_->listBox_->header_ = nullptr;
    header_->listBox_ = this;
  }
}

void TCustomTabLB::RepaintWithHeader() {
  Invalidate();
  if (header_) header_->Invalidate();
}

void TCustomTabLB::Loaded() {
  UpdateLayout();
}

// --- layout -------------------------------------------------------------------

void TCustomTabLB::UpdateLayout() {
  TFrameSpec frame{borderWidth_, bevelWidth_, bevelOuter_ != bvNone, bevelInner_ != bvNone};
  TListLayout l =
      ComputeLayout(Width(), Height(), frame, itemHeight_, selItemHeight_, ScrollbarWidth(), hebrew_);
  frameWidth_ = l.FrameWidth;
  int oldCapacity = pageCapacity_;
  itemsPerPage_ = l.ItemsPerPage;
  pageCapacity_ = l.PageCapacity;
  scrollbar_->SetBounds(l.Scrollbar.Left, l.Scrollbar.Top, l.Scrollbar.Width(), l.Scrollbar.Height());
  if (oldCapacity >= 0 && oldCapacity != pageCapacity_) ScrollView(0);
}

void TCustomTabLB::BoundsChanged(bool size_changed) {
  if (size_changed) UpdateLayout();
  TCustomControl::BoundsChanged(size_changed);
  if (size_changed) FitHeaderToWidth();
}

void TCustomTabLB::FitHeaderToWidth() {
  if (!header_ || header_->Width() == Width()) return;
  if (!header_->AutoSectResize()) {
    header_->SetWidth(Width());
    return;
  }
  std::vector<int> effective;
  int n = std::min<int>(static_cast<int>(header_->Sections().Count()), 21);
  for (int i = 0; i < n; ++i) effective.push_back(header_->SectionWidth(i));
  int oldWidth = header_->Width();
  header_->SetWidth(Width());
  std::vector<int> scaled = ScaleSectionWidths(effective, oldWidth, Width());
  for (std::size_t i = 0; i < scaled.size(); ++i) header_->Sections().SetWidth(i, scaled[i]);
  header_->Invalidate();
}

void TCustomTabLB::ChangeScale(int m, int d) {
  TCustomControl::ChangeScale(m, d);
  if (d == 0) return;
  selFont_->SetSize(MulDiv(selFont_->Size(), m, d));
  selNoFocusFont_->SetSize(MulDiv(selNoFocusFont_->Size(), m, d));
}

void TCustomTabLB::ShowScrollbar(bool on) {
  if (hideScrollbar_) on = false;
  if (on == scrollbarShown_) return;
  scrollbarShown_ = on;
  scrollbar_->SetVisible(on);
  Invalidate();
}

int TCustomTabLB::HitRow(int x, int y) const {
  if (scrollbarShown_ && InScrollbarStrip(x, Width(), frameWidth_, ScrollbarWidth(), hebrew_)) return -1;
  return HitRowOfY(rowMap_, y, frameWidth_, {itemHeight_, selItemHeight_, selNoFocItemHeight_}, hasFocus_);
}

// --- input --------------------------------------------------------------------

void TCustomTabLB::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && !(shift & ssDouble)) {
    int row = HitRow(x, y);
    if (!Focused() && CanFocus()) SetFocus();
    ClearKeySearch();
    SelectRow(row, shift);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomTabLB::MouseMove(TShiftState shift, int x, int y) {
  if (scrollbarShown_) {
    int sbw = ScrollbarWidth();
    if (hebrew_ ? x < sbw : x >= Width() - sbw) return;
  }
  if (MouseCapture() && (shift & ssLeft)) {
    TDragStep step = DragStepAt(y, frameWidth_, itemHeight_, visibleCount_);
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
  if (keySearchBuffer_.size() < 80) {
    keySearchBuffer_.push_back(key);
    if (OnKeySearch)
      OnKeySearch(this, keySearchBuffer_);
    else
      KeySearch(keySearchBuffer_);
  }
  key = 0;
}

bool TCustomTabLB::WantSpecialKey(TKeyCode key, TShiftState shift) {
  return key != VK_TAB && key != VK_ESCAPE && key != VK_RETURN;
}

LRESULT TCustomTabLB::DialogCode(WPARAM, LPARAM) {
  // Arrows and typed characters belong to the list even inside a dialog.
  return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomTabLB::DoEnter() {
  hasFocus_ = true;
  TCustomControl::DoEnter();
  Invalidate();
}

void TCustomTabLB::DoExit() {
  hasFocus_ = false;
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
  if (bevelOuter_ != bvNone) {
    BevelColours(bevelOuter_, tl, br);
    Frame3D(c, r, tl, br, bevelWidth_);
  }
  Frame3D(c, r, clBlack, clBtnFace, borderWidth_);
  if (bevelInner_ != bvNone) {
    BevelColours(bevelInner_, tl, br);
    Frame3D(c, r, tl, br, bevelWidth_);
  }
  int clientBottom = r.Bottom;
  int extent = 0;
  if (scrollbarShown_) {
    extent = ScrollbarWidth() + frameWidth_;
    if (!hebrew_) r.Right -= ScrollbarWidth();
  }
  c.Brush().SetColor(Color());
  c.Brush().SetStyle(bsSolid);
  rowMap_.clear();
  std::string text;
  for (int row = 0; row < visibleCount_ && r.Top < clientBottom; ++row) {
    bool selected = false, current = false;
    GetRowItem(row, text, selected, current);
    if (selected) {
      rowMap_ += '*';
      bool useTable = false;
      if (hasFocus_) {
        r.Bottom = r.Top + selItemHeight_;
        c.SetFont(ParentFont() ? Font() : *selFont_);
        c.Font().SetColor(selFont_->Color());
        c.Brush().SetColor(selCol_);
      } else {
        r.Bottom = r.Top + selNoFocItemHeight_;
        c.SetFont(ParentFont() ? Font() : *selNoFocusFont_);
        c.Font().SetColor(selNoFocusFont_->Color());
        c.Brush().SetColor(selNoFocusCol_);
      }
      if (c.Font().Color() == -1) {
        useTable = true;
        c.Font().SetColor(clBlack);
      }
      DrawItem(row, r, clientBottom, extent, true, current, useTable, text);
      r.Top = r.Bottom;
    } else {
      r.Bottom = r.Top + itemHeight_;
      rowMap_ += ' ';
      c.SetFont(Font());
      c.Brush().SetColor(Color());
      DrawItem(row, r, clientBottom, extent, false, current, true, text);
      if (current) {
        c.Brush().SetColor(hasFocus_ ? selCol_ : selNoFocusCol_);
        c.Brush().SetStyle(bsVertical);
        c.FrameRect(r);
        c.Brush().SetStyle(bsSolid);
      }
      r.Top += itemHeight_;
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
  int bevel = selected ? bevelWidthDown_ : bevelWidthUp_;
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
    if (hebrew_ && scrollbarShown_) face.Left = scrollbarExtent;
    t = DrawButtonFace(c, face, bevel, selected);
    if (!selected) c.Pen().SetColor(clBlack);
    c.MoveTo(r.Right - 1, r.Top);
    c.LineTo(r.Right - 1, r.Bottom);
    r.Right = t.Right;
  }
  int columns = header_ ? std::max<int>(static_cast<int>(header_->Sections().Count()), 1) : 1;
  columns = std::min(columns, kMaxColumns);
  TColumnSlices slices = SliceColumns(text, columns);
  if (textMargin_ > 0) {
    if (hebrew_) {
      c.FillRect(Rect(t.Right - textMargin_, t.Top, t.Right, t.Bottom));
      t.Right -= textMargin_;
    } else {
      c.FillRect(Rect(t.Left, t.Top, t.Left + textMargin_, t.Bottom));
      t.Left += textMargin_;
    }
  }
  TColumnInputs in{ToRectI(t),      r.Right,
                   columns,         [this](int i) { return header_ ? header_->SectionWidth(i) : 0; },
                   hebrew_,         textMargin_,
                   scrollbarShown_, scrollbarExtent};
  TColumnLayout layout = LayoutColumns(in);
  TColor background = c.Brush().Color();
  for (std::size_t i = 0; i < layout.Columns.size(); ++i) {
    int k = layout.Columns[i].Column;
    const TSlice& slice = slices[static_cast<std::size_t>(hebrewFlip_ ? columns - k : k - 1)];
    std::uint8_t align = columnAlign_[static_cast<std::size_t>(k - 1)];
    bool reverse = (align & 3) ? (align & 2) != 0 : hebrew_;
    if (useColorTable && colorTable_[static_cast<std::size_t>(k - 1)] != -1)
      c.Font().SetColor(colorTable_[static_cast<std::size_t>(k - 1)]);
    DrawHebrewText(c, ToRect(layout.Columns[i].Rect), 0, yOffset, SliceText(text, slice), c.Font(),
                   background, useColorTable ? &colorTable_ : nullptr, alignment_, reverse);
    if (i < layout.Gaps.size()) c.FillRect(ToRect(layout.Gaps[i]));
  }
}

}  // namespace cantava
