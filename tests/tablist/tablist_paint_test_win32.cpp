// The list painted into a memory bitmap: frame, rows in their three looks,
// columns, check boxes and marks, checked pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "tablist_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128), kSilver = RGB(192, 192, 192);

// 200 x 160, frame 2: the client rows run from y 2, x 2 to 198.
class PaintTest : public THostedTest {
 protected:
  void SetUp() override {
    list = &MakeList();
    list->SetColor(clWhite);
    list->Font().SetColor(clBlack);
    list->SetSelNoFocusCol(clSilver);
    ShowHost(*list);
  }
  void Paint() {
    pixels.Fill(RGB(255, 0, 255));
    list->PaintTo(pixels.Dc(), 0, 0);
  }
  int CountIn(int l, int t, int r, int b, COLORREF c) { return pixels.Count(RECT{l, t, r, b}, c); }

  TStringsTabLB* list = nullptr;
  TPixelCanvas pixels{200, 160};
};

TEST_F(PaintTest, an_empty_list_paints_its_frame_and_fills_the_client_area) {
  Paint();
  EXPECT_EQ(pixels.At(0, 80), Sys(COLOR_BTNSHADOW));  // lowered outer bevel: dark top-left
  EXPECT_EQ(pixels.At(100, 0), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(pixels.At(199, 80), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixels.At(100, 159), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixels.At(1, 80), kBlack);  // the border: black top-left, button face bottom-right
  EXPECT_EQ(pixels.At(198, 80), Sys(COLOR_BTNFACE));
  EXPECT_EQ(CountIn(2, 2, 198, 158, kWhite), 196 * 156);
  EXPECT_EQ(list->RowMap(), "");
  EXPECT_EQ(pixels.Count(RECT{0, 0, 200, 160}, RGB(255, 0, 255)), 0);  // every pixel painted
}

TEST_F(PaintTest, the_highlighted_row_without_focus_uses_its_height_font_and_colour) {
  for (int i = 0; i < 4; ++i) list->Items().Add("Line " + std::to_string(i));
  list->SetItemIndex(1);
  ASSERT_FALSE(list->HasFocus());
  Paint();
  EXPECT_EQ(list->RowMap(), " *  ");
  // Row 0: 2..22 white with black text; row 1: 22..46 silver with red text.
  EXPECT_EQ(pixels.At(190, 21), kWhite);
  EXPECT_EQ(pixels.At(190, 22), kSilver);
  EXPECT_EQ(pixels.At(190, 45), kSilver);
  EXPECT_EQ(pixels.At(190, 46), kWhite);
  EXPECT_GT(CountIn(2, 22, 198, 46, kRed), 10);
  EXPECT_EQ(CountIn(2, 22, 198, 46, kBlack), 0);
  EXPECT_GT(CountIn(2, 2, 198, 22, kBlack), 10);
  EXPECT_EQ(CountIn(2, 2, 198, 22, kRed), 0);
  // Below the last row (4 rows: 20 + 24 + 20 + 20) the area is filled with Color.
  EXPECT_EQ(CountIn(2, 86, 198, 158, kWhite), 196 * 72);
}

TEST_F(PaintTest, the_highlighted_row_with_focus_is_taller_and_drawn_in_the_selection_colours) {
  for (int i = 0; i < 4; ++i) list->Items().Add("Line " + std::to_string(i));
  list->SetItemIndex(1);
  ASSERT_TRUE(GiveFocus(*list, host.Handle()));
  ASSERT_TRUE(list->HasFocus());
  Paint();
  EXPECT_EQ(pixels.At(190, 22), kNavy);
  EXPECT_EQ(pixels.At(190, 51), kNavy);
  EXPECT_EQ(pixels.At(190, 52), kWhite);
  EXPECT_GT(CountIn(2, 22, 198, 52, kWhite), 10);  // white text on navy
  // Text is centred in its row: the ink of "Line 1" lies around the row's middle.
  std::pair<int, int> ink{-1, -1};
  for (int y = 22; y < 52; ++y)
    if (CountIn(2, y, 198, y + 1, kWhite) > 0) {
      if (ink.first < 0) ink.first = y;
      ink.second = y;
    }
  ASSERT_GE(ink.first, 0);
  EXPECT_NEAR((ink.first + ink.second) / 2.0, 37, 4);
}

TEST_F(PaintTest, a_line_without_a_header_shows_only_its_first_column) {
  list->Items().Add("a\tbbbbbbbbbbbbbbbb");
  Paint();
  std::pair<int, int> ink = pixels.ColumnsWith(2, 22, kBlack, 2, 198);
  ASSERT_GE(ink.first, 0);
  EXPECT_LT(ink.second, 20);  // one letter only
}

TEST_F(PaintTest, columns_sit_at_the_header_sections_and_two_tabs_leave_one_empty) {
  TTabLBHeader& header = MakeComponent<TTabLBHeader>(host);
  header.SetParent(&host);
  header.SetBorderStyle(bsNone);
  header.SetBounds(0, 170, 200, 25);
  for (const char* c : {"One", "Two", "Three"}) header.Sections().Add(c);
  header.Sections().SetWidth(0, 60);
  header.Sections().SetWidth(1, 60);
  list->SetHeader(&header);
  list->Items().Add("xxxx\t\tzzzz");
  Paint();
  // Column 1 from 2 to 58, gap, column 2 from 62 to 118, gap, column 3 from 122.
  EXPECT_GT(CountIn(2, 2, 58, 22, kBlack), 0);
  EXPECT_EQ(CountIn(58, 2, 122, 22, kBlack), 0);
  std::pair<int, int> third = pixels.ColumnsWith(2, 22, kBlack, 100, 198);
  EXPECT_GE(third.first, 122);
  EXPECT_LT(third.first, 126);
  // Flipped: the first section shows the last column's text.
  list->SetHebrewFlip(true);
  Paint();
  std::pair<int, int> first = pixels.ColumnsWith(2, 22, kBlack, 2, 58);
  std::pair<int, int> last = pixels.ColumnsWith(2, 22, kBlack, 122, 198);
  EXPECT_GE(first.first, 2);
  EXPECT_GE(last.first, 122);
  EXPECT_EQ(CountIn(58, 2, 122, 22, kBlack), 0);
  list->SetHeader(nullptr);
}

TEST_F(PaintTest, a_very_long_line_draws_only_the_parts_that_reach_into_its_row) {
  // 1,000,000 characters go out in parts of 1000 glyphs; a row 196 pixels wide
  // shows a few dozen of them.
  const std::string longLine(1000000, 'w');
  struct TCase {
    TAlignment alignment;
    bool hebrew;
    const char* what;
  } cases[] = {{taLeftJustify, false, "left-aligned"},
               {taCenter, false, "centred"},
               {taRightJustify, false, "right-aligned"},
               {taRightJustify, true, "right to left"}};
  list->Items().Add(longLine);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    list->SetAlignment(c.alignment);
    list->SetHebrew(c.hebrew);
    int textOuts = TextOutsWhenPainted(*list);
    EXPECT_GE(textOuts, 1);
    EXPECT_LE(textOuts, 3);
    // Every stretch of the row shows letters: no part that reaches in is left out.
    Paint();
    for (int x = 4; x + 16 <= 196; x += 16) EXPECT_GT(CountIn(x, 2, x + 16, 22, kBlack), 0) << "at x " << x;
  }
}

TEST_F(PaintTest, each_column_of_a_long_line_stops_at_its_own_edge) {
  TTabLBHeader& header = MakeComponent<TTabLBHeader>(host);
  header.SetParent(&host);
  header.SetBorderStyle(bsNone);
  header.SetBounds(0, 170, 200, 25);
  for (const char* c : {"One", "Two"}) header.Sections().Add(c);
  header.Sections().SetWidth(0, 60);
  list->SetHeader(&header);
  list->Items().Add(std::string(100000, 'x') + "\t" + std::string(100000, 'z'));
  EXPECT_LE(TextOutsWhenPainted(*list), 4);
  Paint();
  EXPECT_GT(CountIn(2, 2, 58, 22, kBlack), 0);
  EXPECT_EQ(CountIn(58, 2, 62, 22, kBlack), 0);  // the gap between the columns
  EXPECT_GT(CountIn(62, 2, 198, 22, kBlack), 0);
  list->SetHeader(nullptr);
}

TEST_F(PaintTest, check_boxes_are_item_height_minus_four_square_with_a_sunken_edge_and_a_mark) {
  for (int i = 0; i < 4; ++i) list->Items().Add("Line " + std::to_string(i));
  list->SetCheckStyle(csSquareX);
  list->SetItemIndex(2);
  list->SetselIndex(0);
  Paint();
  // Row 0 at y 2: box (2, 4) to (18, 20); edges at 3 (shadow) and 4 (black).
  EXPECT_EQ(pixels.At(3, 10), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(pixels.At(4, 10), kBlack);
  EXPECT_EQ(pixels.At(16, 10), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixels.At(10, 12), kBlack);  // the X crosses the middle
  // Row 1 unchecked: white inside.
  EXPECT_EQ(pixels.At(10, 22 + 10), kWhite);
  // Row 2 is highlighted (24 high here) but its box is still 16 square, 2 below its top.
  int top2 = 2 + 20 + 20;
  EXPECT_EQ(pixels.At(10, top2 + 2 + 8), kWhite);
  EXPECT_EQ(pixels.At(10, top2 + 2 + 16 + 1), kSilver);
  // The text starts after the margin.
  EXPECT_EQ(CountIn(2, 2, 22, 22, kRed), 0);
  EXPECT_EQ(pixels.ColumnsWith(top2, top2 + 24, kRed).first >= 22, true);
}

TEST_F(PaintTest, every_check_style_draws_its_own_mark) {
  list->Items().Add("Line");
  list->SetMultiSelect(true);
  std::string seen;
  for (TCheckStyle s : {csSquareX, csSquareCheck, csThinX, csRound, csDefault, cs2D}) {
    list->SetCheckStyle(s);
    list->Items().SetMark(0, true);
    Paint();
    int ink = CountIn(5, 7, 16, 18, kBlack);
    if (s == cs2D) EXPECT_EQ(pixels.At(3, 10), kBlack) << "flat box frame";
    EXPECT_GT(ink, 5) << int(s);
    list->Items().SetMark(0, false);
    Paint();
    EXPECT_EQ(CountIn(5, 7, 16, 18, kBlack), 0) << int(s);
    list->SetCheckStyle(csNone);
  }
}

TEST_F(PaintTest, the_current_item_that_is_not_selected_gets_a_hatched_frame) {
  for (int i = 0; i < 4; ++i) list->Items().Add("Line " + std::to_string(i));
  list->SetMultiSelect(true);
  list->SetItemIndex(2);
  PressKey(list->Handle(), VK_UP);
  PressKey(list->Handle(), VK_DOWN);  // plain moves: 2 is current and marked
  list->Items().SetMark(2, false);
  Paint();
  EXPECT_EQ(list->RowMap(), "    ");
  int top = 2 + 40;
  EXPECT_GT(CountIn(2, top, 198, top + 1, kSilver), 10);  // dotted in the unfocused selection colour
  EXPECT_EQ(CountIn(2, top + 5, 198, top + 6, kSilver), pixels.At(2, top + 5) == kSilver ? 1 : 0);
}

TEST_F(PaintTest, button_face_rows_are_raised_and_the_highlighted_one_pressed) {
  for (int i = 0; i < 3; ++i) list->Items().Add("Line " + std::to_string(i));
  list->SetBevelWidthUp(2);
  list->SetBevelWidthDown(2);
  list->SetItemIndex(1);
  Paint();
  EXPECT_EQ(pixels.At(10, 2), Sys(COLOR_BTNHIGHLIGHT));  // raised: light top edge
  EXPECT_EQ(pixels.At(190, 12), Sys(COLOR_BTNFACE));
  EXPECT_EQ(pixels.At(10, 22), Sys(COLOR_BTNSHADOW));  // pressed: dark top edge
  EXPECT_EQ(pixels.At(197, 12), kWhite);               // the white line at the row's right end
}

TEST_F(PaintTest, with_hebrew_the_scroll_bar_is_on_the_left_and_check_boxes_on_the_right) {
  for (int i = 0; i < 30; ++i) list->Items().Add("Line " + std::to_string(i));
  list->SetHebrew(true);
  list->SetCheckStyle(csThinX);
  list->SetselIndex(0);
  ASSERT_TRUE(list->ScrollbarShown());
  int sbw = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(list->Scrollbar().Left(), 2);
  Paint();
  EXPECT_EQ(list->HitRow(2 + sbw - 1, 10), -1);
  EXPECT_EQ(list->HitRow(2 + sbw, 10), 0);
  // The box of row 0 at the right end of the row: 198 - 16 to 198.
  EXPECT_EQ(pixels.At(197 - 8, 12), kBlack);  // the thin X through the middle
  EXPECT_EQ(pixels.At(183, 10), Sys(COLOR_BTNSHADOW));
  // The scroll bar window covers its strip; the text of row 1 starts right of it.
  EXPECT_TRUE(IsWindowVisible(list->Scrollbar().Handle()));
  std::pair<int, int> ink = pixels.ColumnsWith(22, 42, kBlack, 2 + sbw, 180);
  EXPECT_GE(ink.first, 2 + sbw);
  EXPECT_LE(ink.first, 2 + sbw + 3);
}

}  // namespace
