// TStringsTabLB: the list box over TTabLBStrings, with the current item, the
// checked item or multi-selection, check boxes, paging and key search.
#include <algorithm>

#include "tablist/tablist.h"

namespace cantava {

// The page of 20 holds only until UpdateScrollbar has a real page size to send.
TStringsTabLB::TStringsTabLB(TComponent* owner)
    : TCustomTabLB(owner), items_(std::make_unique<TTabLBStrings>(this)) {
  Scrollbar().SetPageSize(20);
}

TStringsTabLB::~TStringsTabLB() = default;

std::string TStringsTabLB::GetSortStr(std::uint8_t n, std::string_view item) {
  std::string key = ColumnText(item, n).str();
  if (OnGetSortStr) OnGetSortStr(this, n, std::string(item), key);
  return key;
}

void TStringsTabLB::ItemsCleared() {
  top_index_ = 0;
  item_index_ = -1;
  sel_index_ = -1;
  clicked_index_ = -1;
}

void TStringsTabLB::Loaded() {
  TCustomTabLB::Loaded();
  if (Count() > 0) ScrollView(0);
}

// --- properties ---------------------------------------------------------------

void TStringsTabLB::SetItemIndex(int v) {
  ClearKeySearch();
  // From item 0 a target of -1 would be a step of -1, which PlanMove holds at 0 like an arrow key.
  // With -3 the step is at most -2, and PlanMove turns the negative result into -1, no current
  // item.
  if (v == -1) v = -3;  // never a one-step move up
  if (v != item_index_) MoveCurrent(TMove::Between(item_index_, v), 0);
}

// Fires OnChecked even when the state did not change, and leaves the repaint to callers such as
// SetselIndex and MouseDown.
void TStringsTabLB::SetChecked(int i, bool on) {
  if (multi_select_)
    items_->SetMark(i, on);
  else
    sel_index_ = on ? i : -1;
  if (OnChecked) OnChecked(this, i);
}

void TStringsTabLB::SetMultiSelect(bool on) {
  if (!on) items_->SelectRange(-1, -1);
  multi_select_ = on;
  Invalidate();
}

void TStringsTabLB::SetCheckStyle(TCheckStyle s) {
  if (s == check_style_) return;
  check_style_ = s;
  // The box sits in the text margin, so the margin grows to at least a row height: with 25, a
  // margin of 10 becomes 25 and 40 stays. csNone sets it to 0, not to an earlier value.
  text_margin_ = s != csNone ? std::max(ItemHeight(), text_margin_) : 0;
  RepaintWithHeader();
}

void TStringsTabLB::SetSortByTab(std::uint8_t n) {
  if (n == sort_by_tab_) return;
  sort_by_tab_ = n;
  items_->SetSortByTab(n);
  // Sort columns count from 1 and header sections from 0: n = 3 marks section 2, and 0 gives -1,
  // no section.
  if (Header() && Header()->selSectionCol() != -1) Header()->MarkSection(n - 1, Header()->selSectionCol());
}

// With check boxes the answer is the state of the box. Without them it is the current item, even
// under multi-selection, where GetRowItem reads the marks itself for the highlight.
bool TStringsTabLB::IsItemMarked(int i) const {
  if (!multi_select_) return check_style_ != csNone ? i == sel_index_ : i == item_index_;
  if (check_style_ == csNone) return i == item_index_;
  return items_->GetMark(i);
}

// --- the virtual operations ---------------------------------------------------

void TStringsTabLB::GetRowItem(int row, std::string& text, bool& selected, bool& current) {
  int i = top_index_ + row;
  text = i >= 0 && i < Count() ? items_->Strings(static_cast<std::size_t>(i)) : std::string();
  current = i == item_index_;
  selected = multi_select_ && check_style_ == csNone ? items_->GetMark(i) : current;
}

TTextDirection TStringsTabLB::RowDirection(int row) const {
  int i = top_index_ + row;
  return i >= 0 && i < Count() ? items_->Direction(static_cast<std::size_t>(i)) : TTextDirection::LeftToRight;
}

void TStringsTabLB::SelectRow(int row, TShiftState shift) {
  MoveCurrent(TMove::Between(item_index_, top_index_ + row), shift);
}

// PlanMove picks the target, the marks are set for it, then the page scrolls. OnChange comes last,
// so a handler sees the new index and page.
void TStringsTabLB::MoveCurrent(TMove d, TShiftState shift) {
  int old = item_index_;
  TMovePlan plan = PlanMove(d, item_index_, top_index_, Count(), VisibleCount(), ItemsPerPage());
  int n = plan.NewIndex;
  if (multi_select_ && check_style_ == csNone) {
    if (shift & ssCtrl) {
      items_->SetMark(n, !items_->GetMark(n));
      selection_anchor_ = -1;
    } else if (shift & ssShift) {
      // The anchor is the item that was current before the first shifted move, and it stays for
      // the next ones: from 4, two steps down ask for 4..5 and then 4..6.
      if (selection_anchor_ == -1) selection_anchor_ = old;
      items_->SelectRange(selection_anchor_, n);
    } else {
      items_->SelectRange(n, n);
      selection_anchor_ = -1;
    }
    Invalidate();
  }
  // Home and End scroll even when the target is already current, since the scroll bar may have
  // moved the page away from it.
  if (d == mcHome || d == mcEnd) {
    ScrollView(d);
    item_index_ = n;
    Invalidate();
  } else {
    if (n == item_index_) return;
    item_index_ = n;
    // Scrolls just far enough: with top 10 and a span of 5, rows 10 to 14 are whole, so a move to
    // 17 scrolls by 3 and leaves 17 in the last whole row.
    if (item_index_ < top_index_)
      ScrollView(item_index_ - top_index_);
    else if (item_index_ >= top_index_ + plan.Span)
      ScrollView(item_index_ - (top_index_ + plan.Span - 1));
    Invalidate();
  }
  if (item_index_ != old && OnChange) OnChange(this, old, item_index_);
}

void TStringsTabLB::ScrollView(TMove d) {
  // A move of 0 is a refresh, used after the items changed: page state and scroll bar are worked
  // out again even if the top stays.
  if (d == 0) {
    if (Count() == 0) {
      item_index_ = -1;
      sel_index_ = -1;
    }
    // Lines taken away below a page scrolled far down: the page comes back
    // as far as a scroll would have stopped, so it shows what is left.
    int top = top_index_;
    // ItemsPerPage is -1 before the first layout, and then the top is left alone. With top 30, a
    // page of 10 and 35 items, the top goes back to 25.
    if (ItemsPerPage() > 0 && top > 0 && top + ItemsPerPage() > Count())
      top = std::max(0, Count() - ItemsPerPage());
    SetTop(top);
    Invalidate();
    return;
  }
  int t = PlanScrollTop(d, top_index_, Count(), ItemsPerPage());
  if (t == top_index_) return;
  SetTop(t);
  Invalidate();
}

// The page fields change together here, before the scroll bar is updated from them. PageCapacity
// includes the partly shown last row, so visible_count_ can too.
void TStringsTabLB::SetTop(int t) {
  TPageState s = PageAt(t, PageCapacity(), Count());
  top_index_ = s.TopIndex;
  at_top_ = s.AtTop;
  visible_count_ = s.VisibleCount;
  at_bottom_ = s.AtBottom;
  UpdateScrollbar();
}

void TStringsTabLB::UpdateScrollbar() {
  TScrollbar32& sb = Scrollbar();
  TScrollbarPlan p = PlanScrollbar(Count(), ItemsPerPage(), item_index_, top_index_, sb.Max(),
                                   static_cast<int>(sb.PageSize()), sb.Position());
  if (p.Reconfigure) {
    // A shown scroll bar redraws itself at every change of its range or page:
    // the range is set while it is hidden, before it shows, or after it hides.
    if (!p.Show) ShowScrollbar(false);
    sb.SetMax(p.Max);
    sb.SetPageSize(static_cast<unsigned>(std::max(p.PageSize, 0)));
    if (p.Show) ShowScrollbar(true);
  }
  if (p.SetPosition) sb.SetPosition(p.Position);
}

void TStringsTabLB::KeySearch(TBoundedString<80>& keys) {
  int match = KeySearchMatch(*items_, keys, item_index_, KeySearchTab(), KeySearchOfs());
  if (match < 0) {
    keys.clear();
    return;
  }
  // keys may be the list's own buffer, which SetItemIndex clears, so the typed text is saved and
  // put back for the next key to extend.
  TBoundedString<80> remembered = keys;
  SetItemIndex(match);
  keys = remembered;
}

void TStringsTabLB::HeaderSectionClick(TMouseButton button, TShiftState shift, int section) {
  if (button == mbLeft && header_dbl_click_sort_) SetSortByTab(static_cast<std::uint8_t>(section + 1));
}

void TStringsTabLB::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && check_style_ != csNone) {
    int row = HitRow(x, y);
    if (row == -1 && top_index_ == 0) return;  // nothing under the press
    int i = row + top_index_;
    bool inBox = Hebrew() ? x > Width() - TextMargin() : x < TextMargin();
    if (inBox && i >= 0 && i < Count()) {
      bool marked = IsItemMarked(i);
      if (!(marked && (LBOptions() & lboptNoUnCheck))) SetChecked(i, !marked);
      // When the item is already current, MoveCurrent can return without repainting, so the new
      // box state needs its own repaint.
      if (i == item_index_) Invalidate();
    }
  }
  TCustomTabLB::MouseDown(button, shift, x, y);
  // Read after the inherited handler, which may move the current item. The second press of a
  // double click carries ssDouble and so keeps the first click's item.
  if (button == mbLeft && !(shift & ssDouble)) clicked_index_ = item_index_;
}

// --- painting -----------------------------------------------------------------

void TStringsTabLB::DrawItem(int row, const TRect& rect, int clientBottom, int scrollbarExtent, bool selected,
                             bool current, bool useColorTable, const std::string& text) {
  TCustomTabLB::DrawItem(row, rect, clientBottom, scrollbarExtent, selected, current, useColorTable, text);
  if (check_style_ != csNone) DrawCheckBox(row, rect);
}

void TStringsTabLB::DrawCheckBox(int row, const TRect& rect) {
  TCanvas& c = Canvas();
  int size = ItemHeight() - 4;
  TRect box = Hebrew() ? Rect(rect.Right - size, rect.Top + 2, rect.Right, rect.Top + 2 + size)
                       : Rect(rect.Left, rect.Top + 2, rect.Left + size, rect.Top + 2 + size);
  // FrameRect draws with the brush, so this makes the outer edge white; cs2D keeps the brush that
  // was set before.
  if (check_style_ != cs2D) c.Brush().SetColor(clWhite);
  c.FillRect(box);
  c.FrameRect(box);
  box = Shrunk(box, 1);
  c.Brush().SetColor(clWhite);
  c.FillRect(box);
  auto line = [&c](TColor colour, int x1, int y1, int x2, int y2) {
    c.Pen().SetColor(colour);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
  };
  if (check_style_ == cs2D) {
    c.Brush().SetColor(clBlack);
    c.FrameRect(box);
  } else {
    // Shadow at the top and left with highlight at the bottom and right looks sunken. LineTo
    // leaves out its end pixel, so each line starts where the one before it ended.
    int L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    line(clBtnShadow, L, B - 1, L, T);
    line(clBtnShadow, L, T, R - 1, T);
    line(clBtnHighlight, R - 1, T, R - 1, B - 1);
    line(clBtnHighlight, R - 1, B - 1, L, B - 1);
    box = Shrunk(box, 1);
    L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    line(clBlack, L, B - 1, L, T);
    line(clBlack, L, T, R - 1, T);
    line(clBtnFace, R - 1, T, R - 1, B - 1);
    line(clBtnFace, R - 1, B - 1, L, B - 1);
  }
  if (IsItemMarked(top_index_ + row)) {
    c.Pen().SetColor(clBlack);
    c.Pen().SetWidth(1);
    box = Shrunk(box, 4);
    int L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    switch (check_style_) {
      case csThinX:
        --L, --T, ++R, ++B;
        line(clBlack, L, T, R, B);
        line(clBlack, L, B - 1, R, T - 1);
        break;
      case csSquareX:
        --L, --T, ++R, ++B;
        line(clBlack, L, T, R, B);
        line(clBlack, L, B - 1, R, T - 1);
        line(clBlack, L + 1, T, R, B - 1);
        line(clBlack, L, T + 1, R - 1, B);
        line(clBlack, L, B - 2, R - 1, T - 1);
        line(clBlack, L + 1, B - 1, R, T);
        break;
      case csSquareCheck: {
        int mid = (T + B) / 2;
        c.Pen().SetWidth(2);
        line(clBlack, L, mid, L, B);
        c.LineTo(R, T);
        break;
      }
      default: {  // csRound, csDefault, and the flat box, which would otherwise show nothing
        --L, --T, ++R, ++B;
        int mid = (T + B) / 2;
        // Three strokes, each one pixel lower, thicken the tick with a pen of width 1.
        for (int k = 0; k < 3; ++k) {
          c.MoveTo(L, mid + k);
          c.LineTo(L + 3, B - 2 + k);
          c.LineTo(R, T + k);
        }
        break;
      }
    }
  }
  // The square check leaves the pen at 2, which would thicken later lines on this canvas.
  c.Pen().SetWidth(1);
}

}  // namespace cantava
