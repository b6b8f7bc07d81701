/*
 * Exercises the calculations behind the list by passing plain numbers and strings and comparing
 * the returned plans, so no window or canvas is needed. The tests run from layout through hit
 * testing, moves and scrolling to key search and columns. Each test builds its own input and
 * shares no state with another, so their order does not matter. Geometry is in pixels with
 * exclusive right and bottom edges, items count from 0, and -1 stands for no item.
 */
#include "tablist/tablist_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "tablist/header_sections.h"

using namespace cantava;

namespace {

TEST(TabLBLayout, a_page_is_one_highlighted_line_plus_the_normal_lines_that_fit) {
  TFrameSpec frame;  // border 1, outer bevel 1
  TListLayout l = ComputeLayout(200, 200, frame, 20, 30, 16, false);
  EXPECT_EQ(l.FrameWidth, 2);
  EXPECT_EQ(l.ItemsPerPage, (200 - 4 - 30) / 20 + 1);  // 9
  EXPECT_EQ(l.PageCapacity, 10);
  EXPECT_EQ(l.Scrollbar, (TRectI{200 - 16 - 2, 2, 200 - 2, 198}));
  // The frame is 2 + 3 + 3 = 8, because each bevel switched on adds the bevel width to the border.
  // Right to left, the bar starts just inside the left frame: 8 to 8 + 16 = 24.
  TListLayout rtl = ComputeLayout(200, 200, {2, 3, true, true}, 20, 30, 16, true);
  EXPECT_EQ(rtl.FrameWidth, 8);
  EXPECT_EQ(rtl.Scrollbar, (TRectI{8, 8, 24, 192}));
  // A control lower than one highlighted line: the division truncates toward zero.
  EXPECT_EQ(ComputeLayout(50, 20, frame, 25, 25, 16, false).ItemsPerPage, 1);
  // (10 - 4 - 40) / 25 is -34 / 25, which truncates to -1, and adding the one highlighted line
  // gives 0. Rounding downwards would give -1 items.
  EXPECT_EQ(ComputeLayout(50, 10, frame, 25, 40, 16, false).ItemsPerPage, 0);
  // A zero item height does not divide by zero.
  EXPECT_EQ(ComputeLayout(50, 50, frame, 0, 10, 16, false).ItemsPerPage, 37);
  // With both bevels off their width of 1 is not counted, and only the border remains.
  EXPECT_EQ(FrameWidthOf({1, 1, false, false}), 1);
}

TEST(TabLBHitRow, rows_are_measured_by_their_recorded_kind_and_the_focus) {
  TRowHeights h{10, 30, 20};
  // One character stands for one displayed row, and the star marks the highlighted one. That row
  // is 30 high with focus and 20 without, so the same y can fall on different rows: 42 is in row 2
  // with focus but in row 3 without.
  std::string map = "  * ";
  // rows: 0 [2,12) 1 [12,22) 2 [22,52) with focus / [22,42) without, 3 after
  struct {
    int y;
    bool focus;
    int row;
  } cases[] = {{2, true, 0},  {11, true, 0},  {12, true, 1},  {22, true, 2},  {51, true, 2},
               {52, true, 3}, {41, false, 2}, {42, false, 3}, {500, true, 3}, {0, true, 0}};
  for (auto& c : cases) EXPECT_EQ(HitRowOfY(map, c.y, 2, h, c.focus), c.row) << c.y << " " << c.focus;
  // A y above or below the rows is taken as the first or last row, but an empty map has no row to
  // fall back on, hence -1.
  EXPECT_EQ(HitRowOfY("", 5, 2, h, true), -1);
}

TEST(TabLBHitRow, the_scroll_bar_strip_is_on_the_right_or_with_hebrew_on_the_left) {
  // The strip is the bar's 16 pixels inside the frame: it begins at 200 - 2 - 16 = 182, or,
  // mirrored, ends before 2 + 16 = 18. The frame pixels beyond it are not tested here.
  EXPECT_TRUE(InScrollbarStrip(182, 200, 2, 16, false));
  EXPECT_FALSE(InScrollbarStrip(181, 200, 2, 16, false));
  EXPECT_TRUE(InScrollbarStrip(17, 200, 2, 16, true));
  EXPECT_FALSE(InScrollbarStrip(18, 200, 2, 16, true));
}

TEST(TabLBDrag, dragging_above_or_below_steps_and_inside_picks_a_row_of_item_height) {
  EXPECT_EQ(DragStepAt(1, 2, 10, 5).Kind, TDragStep::Up);
  EXPECT_EQ(DragStepAt(53, 2, 10, 5).Kind, TDragStep::Down);
  // Five rows of 10 below the frame end at 2 + 50 = 52, and that y still counts as inside. (52 -
  // 2) / 10 gives row 5, one past the full rows 0 to 4, so callers must accept a row equal to the
  // item count passed in.
  TDragStep in = DragStepAt(52, 2, 10, 5);
  EXPECT_EQ(in.Kind, TDragStep::AtRow);
  EXPECT_EQ(in.Row, 5);
  EXPECT_EQ(DragStepAt(21, 2, 10, 5).Row, 1);
}

// The navigation table: count 10, page of 4 fully shown rows (ItemsPerPage 4,
// VisibleCount 5 with the partial row).
TEST(TabLBMove, moves_clamp_and_page_keys_stop_at_the_page_edge_first) {
  struct {
    // A plain move adds its delta to the index. A target below 0 gives -1, as in 1 - 2, except
    // that a single step up from item 0 or from no item gives 0. Page down goes to the last full
    // row first, 0 + 4 - 1 = 3, and only from there a whole page on, 3 + 4 = 7.
    TMove d;
    int index, top, count, expected;
    const char* what;
  } cases[] = {
      {1, -1, 0, 10, 0, "down from no item"},
      {-1, -1, 0, 10, 0, "up from no item"},
      {-1, 0, 0, 10, 0, "up from the first"},
      {1, 9, 6, 10, 9, "down from the last"},
      {1, -1, 0, 0, -1, "down in an empty list"},
      {mcHome, -1, 0, 0, -1, "home in an empty list"},
      {mcEnd, -1, 0, 0, -1, "end in an empty list"},
      {mcHome, 7, 4, 10, 0, "home"},
      {mcEnd, 2, 0, 10, 9, "end"},
      {-3 - 4, 4, 0, 10, -1, "a value of -1 handed as -3 clears"},
      {-2, 1, 0, 10, -1, "two up from item 1 clears"},
      {100, 3, 0, 10, 9, "far beyond the end"},
      {mcPageDown, 1, 0, 10, 3, "page down to the last full row"},
      {mcPageDown, 3, 0, 10, 7, "page down a whole page"},
      {mcPageDown, 8, 6, 10, 9, "page down past the end"},
      {mcPageUp, 5, 3, 10, 3, "page up to the first row"},
      {mcPageUp, 3, 3, 10, 0, "page up a whole page"},
      {mcPageUp, 1, 1, 10, 0, "page up before the start is the first item"},
  };
  for (auto& c : cases)
    EXPECT_EQ(PlanMove(c.d, c.index, c.top, c.count, 5, 4).NewIndex, c.expected) << c.what;
  // The visible count of 3 differs from the page of 4 here, so the expected Span shows which of
  // the two it follows.
  EXPECT_EQ(PlanMove(1, 0, 0, 10, 3, 4).Span, 3);
  EXPECT_EQ(PlanMove(mcHome, 0, 0, 10, 3, 4).Span, 0);
}

TEST(TabLBScroll, the_top_stays_between_zero_and_count_minus_a_page) {
  // The highest top is 10 - 4 = 6. Page moves obey the same limit: 5 + 4 = 9 becomes 6, while 5 -
  // 4 = 1 stands.
  EXPECT_EQ(PlanScrollTop(1, 0, 10, 4), 1);
  EXPECT_EQ(PlanScrollTop(100, 0, 10, 4), 6);
  EXPECT_EQ(PlanScrollTop(-5, 2, 10, 4), 0);
  EXPECT_EQ(PlanScrollTop(mcPageDown, 5, 10, 4), 6);
  EXPECT_EQ(PlanScrollTop(mcPageUp, 5, 10, 4), 1);
  EXPECT_EQ(PlanScrollTop(mcHome, 5, 10, 4), 0);
  EXPECT_EQ(PlanScrollTop(mcEnd, 0, 10, 4), 6);
  EXPECT_EQ(PlanScrollTop(3, 0, 2, 4), 0);  // a list shorter than a page
}

// A list of 70,000 lines: the deltas 65532 to 65535 are plain steps, not page moves.
TEST(TabLBMove, deltas_as_large_as_item_numbers_are_plain_steps) {
  for (int d = 65530; d <= 65536; ++d) {
    EXPECT_FALSE(TMove(d).IsCode()) << d;
    EXPECT_EQ(PlanMove(d, 0, 0, 70000, 5, 4).NewIndex, d) << d;
    // Starting from no item, the delta is d + 1, since -1 + (d + 1) = d. This also carries the
    // tested deltas one past the loop's last value.
    EXPECT_EQ(PlanMove(TMove::Between(-1, d), -1, 0, 70000, 5, 4).NewIndex, d) << d;
    EXPECT_EQ(PlanScrollTop(d, 0, 70000, 4), d) << d;
  }
  // Equality has to tell a step from a code; comparing bare numbers could make a long step look
  // like Home.
  EXPECT_NE(TMove(65535), mcHome);
  EXPECT_EQ(TMove(0), TMove::Between(7, 7));
  EXPECT_NE(TMove(0), mcHome);
  // Deltas between far-apart numbers stay inside the integers, and so do the targets.
  EXPECT_EQ(TMove::Between(10, -2147483647 - 1).Delta(), -2147483647 - 1);
  // The true difference is 2147483657, which does not fit an int, so Between stops at the largest
  // value instead of wrapping to a negative move.
  EXPECT_EQ(TMove::Between(-10, 2147483647).Delta(), 2147483647);
  EXPECT_EQ(PlanMove(2147483647, 5, 0, 100, 5, 4).NewIndex, 99);
  // An extreme move up clears the selection with -1, whereas the top index has no such state and
  // stops at 0. The lowest int is written as a subtraction because 2147483648 alone does not fit
  // an int.
  EXPECT_EQ(PlanMove(-2147483647 - 1, 5, 0, 100, 5, 4).NewIndex, -1);
  EXPECT_EQ(PlanScrollTop(2147483647, 50, 100, 4), 96);
  EXPECT_EQ(PlanScrollTop(-2147483647 - 1, 50, 100, 4), 0);
}

TEST(TabLBScroll, a_page_reaches_the_bottom_as_soon_as_the_last_item_is_on_it) {
  TPageState s = PageAt(5, 5, 10);
  EXPECT_EQ(s.VisibleCount, 5);
  EXPECT_TRUE(s.AtBottom);  // the last item is in the partly shown row
  EXPECT_FALSE(s.AtTop);
  // From top 4, five rows show items 4 to 8, so item 9 is still out of view.
  s = PageAt(4, 5, 10);
  EXPECT_FALSE(s.AtBottom);
  // A negative top is raised to 0 before the rows are counted. With only 2 items the page is at
  // the top and the bottom at once.
  s = PageAt(-3, 5, 2);
  EXPECT_EQ(s.TopIndex, 0);
  EXPECT_EQ(s.VisibleCount, 2);
  EXPECT_TRUE(s.AtTop && s.AtBottom);
  EXPECT_EQ(PageAt(0, 5, 0).VisibleCount, 0);
}

TEST(TabLBScrollbar, it_is_reconfigured_only_when_range_or_page_change) {
  // The last three arguments are the bar's present maximum, page size and position, which the plan
  // compares with what the list needs. The maximum is the last item number, 50 - 1 = 49, and the
  // position is the top index 2, not the current item 3.
  TScrollbarPlan p = PlanScrollbar(50, 10, 3, 2, 999, 20, 0);
  EXPECT_TRUE(p.Reconfigure);
  EXPECT_TRUE(p.Show);
  EXPECT_EQ(p.Max, 49);
  EXPECT_EQ(p.PageSize, 10);
  EXPECT_TRUE(p.SetPosition);
  EXPECT_EQ(p.Position, 2);
  // No current item: the range changes but the position is left.
  p = PlanScrollbar(50, 10, -1, 2, 999, 20, 0);
  EXPECT_FALSE(p.SetPosition);
  // Same range and page: only the position, and only when it differs.
  p = PlanScrollbar(50, 10, -1, 7, 49, 10, 3);
  EXPECT_FALSE(p.Reconfigure);
  EXPECT_TRUE(p.SetPosition);
  EXPECT_EQ(p.Position, 7);
  EXPECT_FALSE(PlanScrollbar(50, 10, -1, 7, 49, 10, 7).SetPosition);
  // A short list hides the bar; an empty one keeps Max at 0.
  p = PlanScrollbar(0, 10, -1, 0, 49, 10, 0);
  EXPECT_FALSE(p.Show);
  EXPECT_EQ(p.Max, 0);
  // A page of 0 items leaves the bar as it is, although 5 items would otherwise call for a maximum
  // of 4 instead of 49.
  EXPECT_FALSE(PlanScrollbar(5, 0, -1, 0, 49, 10, 0).Reconfigure);
}

TEST(TabLBScrollbar, scroll_codes_map_to_view_moves_and_the_thumb_end_to_end) {
  EXPECT_EQ(ScrollActionFor(scLineUp, 0, 49, 10).Move, -1);
  EXPECT_EQ(ScrollActionFor(scLineDown, 0, 49, 10).Move, 1);
  EXPECT_EQ(ScrollActionFor(scPageUp, 0, 49, 10).Move, mcPageUp);
  EXPECT_EQ(ScrollActionFor(scPageDown, 0, 49, 10).Move, mcPageDown);
  EXPECT_EQ(ScrollActionFor(scPosition, 0, 49, 10).Move, mcHome);
  // With a page of 10 and a maximum of 49, the thumb can go no further than 49 - 10 + 1 = 40, so
  // that position means the end of the list. One less, 39, is an ordinary position.
  EXPECT_EQ(ScrollActionFor(scPosition, 40, 49, 10).Move, mcEnd);
  TScrollAction a = ScrollActionFor(scPosition, 39, 49, 10);
  EXPECT_EQ(a.Kind, TScrollAction::Position);
  EXPECT_EQ(a.ScrollPos, 39);
  a = ScrollActionFor(scTrack, 12, 49, 10);
  EXPECT_EQ(a.Kind, TScrollAction::Track);
  EXPECT_EQ(a.ScrollPos, 12);
  EXPECT_EQ(ScrollActionFor(scTop, 5, 49, 10).Move, mcHome);
  EXPECT_EQ(ScrollActionFor(scBottom, 5, 49, 10).Move, mcEnd);
  EXPECT_EQ(ScrollActionFor(scEndScroll, 5, 49, 10).Kind, TScrollAction::None);
}

TEST(TabLBKeySearch, searches_from_the_current_item_by_column_and_offset_wrapping) {
  TStringList items;
  for (const char* s : {"1\tAlpha", "2\tabacus", "3\tbeta", "4\tAbbey", "xyz"}) items.Add(s);
  EXPECT_EQ(KeySearchMatch(items, "ab", -1, 2, 0), 1);
  EXPECT_EQ(KeySearchMatch(items, "ab", 2, 2, 0), 3);  // from the current one on
  EXPECT_EQ(KeySearchMatch(items, "ab", 4, 2, 0), 1);  // wrapping to the top
  // The search tries the current item before moving on, so typing a longer prefix can stay on the
  // same line. Offsets 0 and 1 both mean the start of the column.
  EXPECT_EQ(KeySearchMatch(items, "AL", 0, 2, 1), 0);  // the current one first
  EXPECT_EQ(KeySearchMatch(items, "bet", 0, 2, 0), 2);
  EXPECT_EQ(KeySearchMatch(items, "lp", 0, 2, 2), 0);   // offset 2
  EXPECT_EQ(KeySearchMatch(items, "3", 0, 0, 0), 2);    // whole line
  EXPECT_EQ(KeySearchMatch(items, "ph", 0, 2, 0), -1);  // a prefix match, not a substring
  EXPECT_EQ(KeySearchMatch(items, "alphabet", 0, 2, 0), -1);
  TStringList accented;
  accented.Add("\xE9t\xE9");
  // The two bytes differ by 0x20, just as upper and lower case letters of a to z do, yet must not
  // match.
  EXPECT_EQ(KeySearchMatch(accented, "\xC9", 0, 0, 0), -1);  // only a..z fold
  EXPECT_EQ(KeySearchMatch(TStringList(), "a", -1, 0, 0), -1);
}

TEST(TabLBColumns, every_tab_ends_a_column_when_painting) {
  std::string line = "x\t\tz";
  // A Start of 0 marks a column without text. Painting keeps the empty column between two tabs so
  // that z stays under the third header; ColumnText, used for sort keys, skips it.
  TColumnSlices s = SliceColumns(line, 3);
  EXPECT_EQ(SliceText(line, s[0]), "x");
  EXPECT_EQ(s[1].Start, 0);
  EXPECT_EQ(SliceText(line, s[2]), "z");
  // Without a header only the text before the first tab.
  s = SliceColumns("a\tb", 1);
  EXPECT_EQ(SliceText("a\tb", s[0]), "a");
  EXPECT_EQ(s[1].Start, 0);
  // Text beyond the last column is not drawn; a short line leaves columns empty.
  s = SliceColumns("a\tb\tc\td", 2);
  EXPECT_EQ(SliceText("a\tb\tc\td", s[1]), "b");
  s = SliceColumns("only", 4);
  EXPECT_EQ(SliceText("only", s[0]), "only");
  EXPECT_EQ(s[1].Start + s[2].Start + s[3].Start, 0);
  EXPECT_EQ(SliceColumns("", 1)[0].Start, 0);
}

TEST(TabLBColumns, columns_sit_at_section_widths_with_four_pixel_gaps) {
  // Each column gives up 4 pixels of its section to the gap: 10 + 50 - 4 = 56, and the next begins
  // at 60. The third section of 999 is cut at the row's right edge, 200, and gets no gap.
  TColumnInputs in{{10, 0, 200, 20}, 200, 3, {50, 30, 999}};
  TColumnLayout l = LayoutColumns(in);
  ASSERT_EQ(l.ColumnCount, 3);
  EXPECT_EQ(l.Columns[0].Rect, (TRectI{10, 0, 56, 20}));
  EXPECT_EQ(l.Gaps[0], (TRectI{56, 0, 60, 20}));
  EXPECT_EQ(l.Columns[1].Rect, (TRectI{60, 0, 86, 20}));
  EXPECT_EQ(l.Columns[2].Rect, (TRectI{90, 0, 200, 20}));
  EXPECT_EQ(l.GapCount, 2);
  // A section wider than the row cuts the row short: no further columns.
  in.SectionWidths.fill(500);
  l = LayoutColumns(in);
  ASSERT_EQ(l.ColumnCount, 1);
  EXPECT_EQ(l.Columns[0].Rect.Right, 200);
  // Without a header one column takes the row.
  in.Columns = 1;
  l = LayoutColumns(in);
  ASSERT_EQ(l.ColumnCount, 1);
  EXPECT_EQ(l.Columns[0].Rect, (TRectI{10, 0, 200, 20}));
}

TEST(TabLBColumns, right_to_left_columns_keep_clear_of_the_margin_and_scroll_bar) {
  TColumnInputs in{{0, 0, 190, 20}, 200, 2, {60, 60}, true, 10, true, 18};
  TColumnLayout l = LayoutColumns(in);
  ASSERT_EQ(l.ColumnCount, 2);
  EXPECT_EQ(l.Columns[0].Rect, (TRectI{18, 0, 46, 20}));  // 0 + 60 - 4 - 10, left raised to 18
  EXPECT_EQ(l.Gaps[0], (TRectI{46, 0, 50, 20}));
  // The last column starts after the gap at 50 and runs on to the end; its section width of 60 is
  // not used.
  EXPECT_EQ(l.Columns[1].Rect, (TRectI{50, 0, 186, 20}));  // 200 - 4 - 10
}

TEST(TabLBSections, widths_scale_with_the_list_rounding_halves_to_even) {
  // The exact halves 2.5 and 3.5 become 2 and 4, the even neighbours, and -2.5 becomes -2.
  // Rounding halves upwards would give 3 in the first case.
  EXPECT_EQ(MulDivRound(5, 1, 2), 2);
  EXPECT_EQ(MulDivRound(7, 1, 2), 4);
  EXPECT_EQ(MulDivRound(10, 3, 4), 8);  // 7.5
  EXPECT_EQ(MulDivRound(-5, 1, 2), -2);
  // The last section is left out of the result, since it takes whatever room remains. The others
  // grow by 450 / 300: 100 to 150 and 50 to 75.
  EXPECT_EQ(ScaleSectionWidths({100, 50, 150}, 300, 450), (std::vector<int>{150, 75}));
  // An old width of 0 gives no ratio to scale by, so the widths come back unchanged, still without
  // the last.
  EXPECT_EQ(ScaleSectionWidths({100, 50, 150}, 0, 450), (std::vector<int>{100, 50}));
  EXPECT_TRUE(ScaleSectionWidths({}, 300, 450).empty());
}

}  // namespace
