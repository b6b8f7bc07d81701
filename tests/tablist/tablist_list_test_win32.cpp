// The list box in a real window: keys, mouse, scrolling, key search, checks,
// multi-selection and sorting, driven by window messages.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tablist_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// A 200 x 160 list: frame 2, item height 20, highlighted 30 (24 unfocused), so
// a page is 7 lines (ItemsPerPage) and 8 rows with the partly shown one.
class ListTest : public THostedTest {
 protected:
  void SetUp() override {
    list = &MakeList();
    list->OnChange = [this](TComponent*, int o, int n) { changes.emplace_back(o, n); };
    ShowHost(*list);
  }
  void TearDown() override { Pump(); }
  void Fill(int n, const char* prefix = "Line ") {
    for (int i = 0; i < n; ++i) list->Items().Add(prefix + std::to_string(i));
  }
  HWND Wnd() { return list->Handle(); }

  TStringsTabLB* list = nullptr;
  std::vector<std::pair<int, int>> changes;
};

TEST_F(ListTest, starts_with_the_documented_defaults) {
  TStringsTabLB& l = *list;
  EXPECT_EQ(l.ItemIndex(), -1);
  EXPECT_EQ(l.selIndex(), -1);
  EXPECT_EQ(l.TopIndex(), 0);
  EXPECT_EQ(l.SelCol(), 0x800000);
  EXPECT_EQ(l.SelNoFocusCol(), clWhite);
  EXPECT_EQ(l.SelFont().Color(), clWhite);
  EXPECT_EQ(l.SelNoFocusFont().Color(), clRed);
  EXPECT_EQ(l.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(l.BevelOuter(), bvLowered);
  EXPECT_EQ(l.BevelInner(), bvNone);
  EXPECT_EQ(l.FrameWidth(), 2);
  EXPECT_EQ(l.ItemsPerPage(), 7);
  EXPECT_EQ(l.PageCapacity(), 8);
  EXPECT_TRUE(l.TabStop());
  TStringsTabLB& fresh = MakeComponent<TStringsTabLB>(host);
  EXPECT_EQ(fresh.Scrollbar().PageSize(), 20u);  // until the first refresh
  EXPECT_EQ(fresh.Width(), 121);
  EXPECT_EQ(fresh.Height(), 97);
  EXPECT_EQ(fresh.ItemHeight(), 25);
}

TEST_F(ListTest, setting_item_height_moves_the_other_heights_only_when_they_were_equal) {
  TStringsTabLB& fresh = MakeComponent<TStringsTabLB>(host);
  fresh.SetItemHeight(18);
  EXPECT_EQ(fresh.SelItemHeight(), 18);
  EXPECT_EQ(fresh.SelNoFocItemHeight(), 18);
  list->SetItemHeight(22);
  EXPECT_EQ(list->SelItemHeight(), 30);
  EXPECT_EQ(list->SelNoFocItemHeight(), 24);
}

TEST_F(ListTest, keys_on_an_empty_list_leave_no_current_item_and_fire_nothing) {
  for (UINT vk : {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_NEXT, VK_PRIOR}) PressKey(Wnd(), vk);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_TRUE(changes.empty());
}

TEST_F(ListTest, item_index_clamps_to_the_list_and_minus_one_clears_it) {
  Fill(3);
  list->SetItemIndex(5);
  EXPECT_EQ(list->ItemIndex(), 2);
  list->SetItemIndex(-1);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{-1, 2}, {2, -1}}));
  PressKey(Wnd(), VK_UP);  // up from no item lands on the first
  EXPECT_EQ(list->ItemIndex(), 0);
  list->SetItemIndex(-1);
  PressKey(Wnd(), VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 0);
  list->SetItemIndex(0);  // no change, no event
  EXPECT_EQ(changes.size(), 5u);
}

TEST_F(ListTest, page_keys_go_to_the_page_edge_first_then_a_whole_page) {
  Fill(30);
  list->SetItemIndex(2);
  PressKey(Wnd(), VK_NEXT);
  EXPECT_EQ(list->ItemIndex(), 6);  // the last fully shown row
  EXPECT_EQ(list->TopIndex(), 0);
  PressKey(Wnd(), VK_NEXT);
  EXPECT_EQ(list->ItemIndex(), 13);
  EXPECT_EQ(list->TopIndex(), 7);  // 13 is in the last fully shown row
  PressKey(Wnd(), VK_PRIOR);
  EXPECT_EQ(list->ItemIndex(), 7);
  PressKey(Wnd(), VK_PRIOR);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(list->TopIndex(), 0);
  PressKey(Wnd(), VK_END);
  EXPECT_EQ(list->ItemIndex(), 29);
  EXPECT_EQ(list->TopIndex(), 23);
  EXPECT_TRUE(list->atBottom());
  PressKey(Wnd(), VK_HOME);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_TRUE(list->atTop());
  // Page keys with Shift or Ctrl held are left alone.
  PressKey(Wnd(), VK_NEXT, true);
  PressKey(Wnd(), VK_END, false, true);
  EXPECT_EQ(list->ItemIndex(), 0);
}

TEST_F(ListTest, item_numbers_past_65531_are_lines_like_any_other_and_the_keys_still_page) {
  {
    TTabLBUpdate fill(list->Items());
    Fill(70000);
  }
  for (int from : {-1, 0, 3}) {
    for (int target = 65531; target <= 65536; ++target) {
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(target));
      list->SetItemIndex(from);
      list->SetTopIndex(0);
      changes.clear();
      list->SetItemIndex(target);
      EXPECT_EQ(list->ItemIndex(), target);
      EXPECT_EQ(list->TopIndex(), target - 6);  // brought to the last fully shown row
      EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{from, target}}));
      list->SetTopIndex(0);
      list->SetTopIndex(target);
      EXPECT_EQ(list->TopIndex(), target);
      EXPECT_EQ(list->Scrollbar().Position(), target);
    }
  }
  list->SetTopIndex(0);
  list->SetItemIndex(0);
  PressKey(Wnd(), VK_NEXT);
  EXPECT_EQ(list->ItemIndex(), 6);
  PressKey(Wnd(), VK_NEXT);
  EXPECT_EQ(list->ItemIndex(), 13);
  PressKey(Wnd(), VK_END);
  EXPECT_EQ(list->ItemIndex(), 69999);
  EXPECT_EQ(list->TopIndex(), 69993);
  PressKey(Wnd(), VK_PRIOR);
  EXPECT_EQ(list->ItemIndex(), 69993);
  PressKey(Wnd(), VK_HOME);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ListTest, the_top_index_stops_at_count_minus_a_page_and_the_scroll_bar_follows) {
  Fill(30);
  list->SetTopIndex(1000);
  EXPECT_EQ(list->TopIndex(), 23);
  EXPECT_TRUE(list->ScrollbarShown());
  TScrollbar32& sb = list->Scrollbar();
  EXPECT_EQ(sb.Max(), 29);
  EXPECT_EQ(sb.PageSize(), 7u);
  EXPECT_TRUE(sb.Visible());
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(sb.Handle(), SB_CTL, &si));
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(si.nPage, 7u);
  list->SetItemIndex(3);
  EXPECT_EQ(sb.Position(), list->TopIndex());
  list->SetTopIndex(-5);
  EXPECT_EQ(list->TopIndex(), 0);
  EXPECT_EQ(sb.Position(), 0);
}

TEST_F(ListTest, without_a_current_item_scrolling_still_moves_the_thumb) {
  Fill(120);
  ASSERT_EQ(list->ItemIndex(), -1);
  list->SetTopIndex(30);
  HWND sb = list->Scrollbar().Handle();
  EXPECT_EQ(SendMessageA(sb, SBM_GETPOS, 0, 0), 30);
  list->SetBounds(0, 0, 200, 260);  // a new page size: the range is set again
  list->SetTopIndex(40);
  EXPECT_EQ(SendMessageA(sb, SBM_GETPOS, 0, 0), 40);
}

TEST_F(ListTest, a_short_list_shows_no_scroll_bar_and_is_at_top_and_bottom) {
  Fill(4);
  EXPECT_FALSE(list->ScrollbarShown());
  EXPECT_TRUE(list->atTop());
  EXPECT_TRUE(list->atBottom());
  EXPECT_EQ(list->VisibleCount(), 4);
  list->ClearItems();
  EXPECT_EQ(list->VisibleCount(), 0);
}

TEST_F(ListTest, hide_scrollbar_waits_for_the_next_range_change) {
  Fill(30);
  ASSERT_TRUE(list->ScrollbarShown());
  list->SetHideScrollbar(true);
  EXPECT_TRUE(list->ScrollbarShown());
  list->Items().Add("one more");
  EXPECT_FALSE(list->ScrollbarShown());
}

// What a list shows of its page and scroll bar, the window's and its own view.
std::vector<int> PageAndScrollbar(TStringsTabLB& l) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(l.Scrollbar().Handle(), SB_CTL, &si);
  return {l.ItemIndex(),
          l.TopIndex(),
          l.VisibleCount(),
          l.atTop(),
          l.atBottom(),
          l.ScrollbarShown(),
          l.Scrollbar().Max(),
          static_cast<int>(l.Scrollbar().PageSize()),
          l.Scrollbar().Position(),
          si.nMax,
          static_cast<int>(si.nPage),
          si.nPos};
}

TEST_F(ListTest, a_fill_inside_one_update_ends_where_a_fill_line_by_line_does) {
  TStringsTabLB& other = MakeComponent<TStringsTabLB>(host);
  other.SetParent(&host);
  other.SetBounds(200, 0, 200, 160);
  other.SetItemHeight(20);
  other.SetSelItemHeight(30);
  other.SetSelNoFocItemHeight(24);
  other.HandleNeeded();
  for (int n : {3, 30, 1000}) {
    SCOPED_TRACE(n);
    for (TStringsTabLB* l : {list, &other}) {  // the previous track, scrolled to its middle
      for (int i = 0; i < 100; ++i) l->Items().Add("Old line " + std::to_string(i));
      l->SetItemIndex(50);
      l->SetTopIndex(45);
      l->ClearItems();
    }
    {
      TTabLBUpdate fill(other.Items());
      for (int i = 0; i < n; ++i) other.Items().Add("Line " + std::to_string(i));
      EXPECT_EQ(other.VisibleCount(), 0) << "the page waits for the end of the update";
    }
    Fill(n);
    EXPECT_EQ(PageAndScrollbar(other), PageAndScrollbar(*list));
    EXPECT_EQ(other.ScrollbarShown(), n > 7);
    other.SetItemIndex(n - 1);
    list->SetItemIndex(n - 1);
    EXPECT_EQ(PageAndScrollbar(other), PageAndScrollbar(*list));
    list->ClearItems();
    other.ClearItems();
  }
}

TEST_F(ListTest, scroll_bar_notifications_scroll_the_list_which_then_places_the_thumb) {
  Fill(30);
  HWND sb = list->Scrollbar().Handle();
  SendMessageA(Wnd(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(sb));
  EXPECT_EQ(list->TopIndex(), 1);
  SendMessageA(Wnd(), WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(sb));
  EXPECT_EQ(list->TopIndex(), 8);
  SendMessageA(Wnd(), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(sb));
  EXPECT_EQ(list->TopIndex(), 23);
  SendMessageA(Wnd(), WM_VSCROLL, SB_TOP, reinterpret_cast<LPARAM>(sb));
  EXPECT_EQ(list->TopIndex(), 0);
  EXPECT_EQ(list->Scrollbar().Position(), 0);
  SCROLLINFO si{sizeof si, SIF_POS};
  GetScrollInfo(sb, SB_CTL, &si);
  EXPECT_EQ(si.nPos, 0);
  EXPECT_EQ(list->ItemIndex(), -1);  // scrolling does not move the current item
}

TEST_F(ListTest, key_search_matches_a_column_at_an_offset_and_keeps_the_typed_keys) {
  for (const char* s : {"1\tzebra", "2\tApple", "3\tabacus", "4\tabbey"}) list->Items().Add(s);
  list->SetKeySearchTab(2);
  TypeChar(Wnd(), 'a');
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(list->KeySearchBuffer(), "a");
  TypeChar(Wnd(), 'b');
  EXPECT_EQ(list->ItemIndex(), 2);
  TypeChar(Wnd(), 'b');
  EXPECT_EQ(list->ItemIndex(), 3);
  TypeChar(Wnd(), 'x');  // no match: the buffer empties, the item stays
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(list->KeySearchBuffer(), "");
  TypeChar(Wnd(), ' ');  // space never starts a search
  EXPECT_EQ(list->KeySearchBuffer(), "");
  list->SetKeySearchOfs(2);
  TypeChar(Wnd(), 'E');  // zEbra
  EXPECT_EQ(list->ItemIndex(), 0);
  PressKey(Wnd(), VK_DOWN);
  EXPECT_EQ(list->KeySearchBuffer(), "");
}

TEST_F(ListTest, an_event_may_replace_the_search_and_typing_stops_at_80_characters) {
  Fill(3);
  int calls = 0;
  list->OnKeySearch = [&](TComponent*, TBoundedString<80>& keys) { ++calls; };
  for (int i = 0; i < 85; ++i) TypeChar(Wnd(), 'q');
  EXPECT_EQ(calls, 80);
  EXPECT_EQ(list->KeySearchBuffer().size(), 80u);
}

TEST_F(ListTest, clicks_pick_rows_by_their_heights_and_the_frame_strip_means_the_row_above) {
  Fill(30);
  ASSERT_TRUE(GiveFocus(*list, host.Handle()));
  ASSERT_TRUE(list->HasFocus());
  list->SetItemIndex(0);
  list->Repaint();
  Pump();
  EXPECT_EQ(list->RowMap().substr(0, 3), "*  ");
  // Row 0 is 30 high (focused, highlighted), then rows of 20.
  Click(Wnd(), 50, 2 + 30 + 5);
  EXPECT_EQ(list->ItemIndex(), 1);
  list->Repaint();
  Pump();
  // The selected row is 30 high focused, 24 without the focus: a window of
  // another test on the same desktop may take the focus at any moment.
  const int selected = list->HasFocus() ? 30 : 24;
  EXPECT_EQ(list->HitRow(50, 2 + 20 + selected - 1), 1);
  EXPECT_EQ(list->HitRow(50, 2 + 20 + selected), 2);
  // Below the last drawn row: the last drawn row.
  EXPECT_EQ(list->HitRow(50, 159), static_cast<int>(list->RowMap().size()) - 1);
  // The scroll bar strip is not a row.
  EXPECT_EQ(list->HitRow(199 - 2, 40), -1);
}

TEST_F(ListTest, dragging_with_the_button_held_follows_rows_and_steps_past_the_edges) {
  Fill(30);
  list->Repaint();  // the press finds its row among the rows last painted
  Pump();
  HWND wnd = Wnd();
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 2 + 20 + 5));
  EXPECT_EQ(list->ItemIndex(), 1);
  SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 2 + 4 * 20 + 5));  // rows of item height
  EXPECT_EQ(list->ItemIndex(), 4);
  EXPECT_EQ(list->TopIndex(), 0);
  for (int i = 0; i < 5; ++i)  // below the rows (the mouse is captured): one step down each time
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 170));
  EXPECT_EQ(list->ItemIndex(), 9);
  EXPECT_EQ(list->TopIndex(), 3);
  SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 0));  // above: one step up
  EXPECT_EQ(list->ItemIndex(), 8);
  SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(50, 0));
  SendMessageA(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(50, 170));  // released: nothing moves
  EXPECT_EQ(list->ItemIndex(), 8);
}

// The strip of the scroll bar, the frame beyond it included, is one place for
// a click and for a drag: a drag that reaches it stops, wherever the bar
// stands and however wide the frame.
TEST_F(ListTest, a_drag_and_a_click_agree_where_the_scroll_bar_strip_begins) {
  Fill(30);
  ASSERT_TRUE(list->ScrollbarShown());
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const int frame = list->FrameWidth();
  ASSERT_GT(frame, 0);
  struct TCase {
    bool hebrew;
    int x;
    bool row;  // a row there, not the strip
  };
  const TCase cases[] = {
      {false, 200 - frame - bar - 1, true},  // the last column of the rows
      {false, 200 - frame - bar, false},     // the bar's first column
      {false, 200 - bar - 1, false},         // inside the bar, a frame's width in
      {false, 199, false},                   // the frame beyond the bar
      {true, frame + bar, true},
      {true, frame + bar - 1, false},
      {true, bar, false},
      {true, 0, false},
  };
  const int row_4 = 2 + 4 * 20 + 5;
  for (const TCase& c : cases) {
    list->SetHebrew(c.hebrew);
    list->SetItemIndex(0);
    list->SetTopIndex(0);
    list->Repaint();
    Pump();
    HWND wnd = Wnd();
    // Row 1, below a highlighted row 0 of 30 (24 without the focus).
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 2 + 30 + 5));
    ASSERT_EQ(list->ItemIndex(), 1);
    const bool hit = list->HitRow(c.x, row_4) >= 0;  // a row, or the strip
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x, row_4));
    EXPECT_EQ(list->ItemIndex(), c.row ? 4 : 1) << "hebrew " << c.hebrew << ", x " << c.x;
    EXPECT_EQ(hit, c.row) << "hebrew " << c.hebrew << ", x " << c.x;
    SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(c.x, row_4));
  }
}

TEST_F(ListTest, without_focus_the_highlighted_row_has_its_own_height) {
  Fill(10);
  list->SetItemIndex(0);
  list->Repaint();
  Pump();
  ASSERT_FALSE(list->HasFocus());
  EXPECT_EQ(list->HitRow(50, 2 + 23), 0);
  EXPECT_EQ(list->HitRow(50, 2 + 24), 1);
}

TEST_F(ListTest, check_boxes_without_multi_selection_check_one_item) {
  Fill(10);
  std::vector<int> checked;
  list->OnChecked = [&](TComponent*, int i) { checked.push_back(i); };
  list->SetCheckStyle(csSquareX);
  EXPECT_EQ(list->TextMargin(), 20);
  list->Repaint();
  Pump();
  Click(Wnd(), 8, 2 + 3 * 20 + 5);  // box of item 3
  EXPECT_EQ(list->selIndex(), 3);
  EXPECT_EQ(list->ItemIndex(), 3);   // the click also makes it current
  Click(Wnd(), 8, 2 + 5 * 20 + 15);  // now the current row is 30 high: item 5
  EXPECT_EQ(list->selIndex(), 5);
  list->Repaint();
  Pump();
  int y5 = 2 + 5 * 20 + 3;  // the rows above item 5 are all normal now
  Click(Wnd(), 8, y5);
  EXPECT_EQ(list->selIndex(), -1);
  EXPECT_EQ(checked, (std::vector<int>{3, 5, 5}));
  list->SetLBOptions(lboptNoUnCheck);
  Click(Wnd(), 8, y5);
  Click(Wnd(), 8, y5);
  EXPECT_EQ(list->selIndex(), 5);
  // A click beside the box only moves the current item.
  Click(Wnd(), 60, 2 + 5);
  EXPECT_EQ(list->selIndex(), 5);
  EXPECT_EQ(list->ItemIndex(), 0);
  list->SetCheckStyle(csNone);
  EXPECT_EQ(list->TextMargin(), 0);
}

TEST_F(ListTest, multi_selection_extends_with_shift_toggles_with_ctrl_and_resets_with_a_plain_click) {
  Fill(10);
  list->SetMultiSelect(true);
  auto marks = [&] {
    std::string m;
    for (int i = 0; i < 10; ++i) m += list->Items().GetMark(i) ? 'x' : '.';
    return m;
  };
  // A point inside the row of an item, from the rows the last paint drew.
  auto rowY = [&](int item) {
    list->Repaint();
    Pump();
    int y = 2;
    for (int r = 0; r < item; ++r) y += list->RowMap()[r] == ' ' ? 20 : list->HasFocus() ? 30 : 24;
    return y + 5;
  };
  Click(Wnd(), 50, rowY(2));
  EXPECT_EQ(marks(), "..x.......");
  Click(Wnd(), 50, rowY(5), MK_SHIFT);
  EXPECT_EQ(list->ItemIndex(), 5);
  EXPECT_EQ(marks(), "..xxxx....");
  EXPECT_EQ(list->RowMap().substr(0, 2), "  ");
  // How many rows fit depends on the focused height: a window of another
  // test on the same desktop may have taken the focus meanwhile.
  ASSERT_TRUE(GiveFocus(*list, host.Handle()));
  rowY(0);
  EXPECT_EQ(list->RowMap(), "  ****");  // marked rows are drawn highlighted, and taller
  Click(Wnd(), 50, rowY(3), MK_CONTROL);
  EXPECT_EQ(marks(), "..x.xx....");
  Click(Wnd(), 50, rowY(6));
  EXPECT_EQ(marks(), "......x...");
  // From the keyboard: Ctrl is taken off the arrows, Shift extends.
  list->SetItemIndex(3);
  EXPECT_EQ(marks(), "...x......");  // a move from code is a plain move
  PressKey(Wnd(), VK_DOWN, false, true);
  EXPECT_EQ(marks(), "....x.....");
  PressKey(Wnd(), VK_DOWN, true);
  PressKey(Wnd(), VK_DOWN, true);
  EXPECT_EQ(marks(), "....xxx...");
  list->SetMultiSelect(false);
  EXPECT_EQ(marks(), "..........");
}

TEST_F(ListTest, sorting_by_a_column_keeps_the_current_index_and_the_header_marks_it) {
  for (const char* s : {"1\tcherry", "2\tapple", "3\tbanana"}) list->Items().Add(s);
  TTabLBHeader& header = MakeComponent<TTabLBHeader>(host);
  header.SetParent(&host);
  list->SetHeader(&header);
  header.SetselSectionCol(clRed);
  list->SetItemIndex(0);
  list->SetSortByTab(2);
  EXPECT_EQ(list->Items().Strings(0), "2\tapple");
  EXPECT_EQ(list->ItemIndex(), 0);  // now apple
  EXPECT_EQ(header.MarkedSection(), 1);
  list->SetHeaderDblClickSort(true);
  list->HeaderSectionClick(mbLeft, 0, 0);
  EXPECT_EQ(list->SortByTab(), 1);
  EXPECT_EQ(list->Items().Strings(0), "1\tcherry");
}

TEST_F(ListTest, clearing_leaves_no_current_or_checked_item) {
  Fill(5);
  list->SetCheckStyle(csRound);
  list->SetItemIndex(3);
  list->SetselIndex(2);
  list->SetTopIndex(1);
  list->ClearItems();
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->selIndex(), -1);
  EXPECT_EQ(list->TopIndex(), 0);
}

}  // namespace
