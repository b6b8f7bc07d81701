// The section header in a real window: widths, painting, and dragging a boundary.
#include <gtest/gtest.h>

#include <vector>

#include "tablist_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// Gives each test a header 300 wide with three sections of 100, 80 and 50, so left to right the
// inner boundaries lie at x 100 and 180. The pixel positions in the tests are worked out from
// these widths.
class HeaderTest : public THostedTest {
 protected:
  void SetUp() override {
    header = &Make<TTabLBHeader>(0, 0, 300, 25);
    // Without a border the first cell starts at client x 0, which the painting test reads
    // directly.
    header->SetBorderStyle(bsNone);
    for (const char* c : {"Time", "Title", "Artist"}) header->Sections().Add(c);
    header->Sections().SetWidth(0, 100);
    header->Sections().SetWidth(1, 80);
    header->Sections().SetWidth(2, 50);
    ShowHost(*header);
  }
  // Plays a whole drag at y 10, inside the 25-pixel header: a hover, the press, a move to the
  // midpoint, a move to the end and the release. SendMessageA returns only after each message is
  // handled, so the order is fixed; Pump then delivers whatever was queued meanwhile.
  void Drag(int from, int to) {
    HWND wnd = header->Handle();
    SendMessageA(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(from, 10));
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, 10));
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from + to) / 2, 10));
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, 10));
    SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(to, 10));
    Pump();
  }

  TTabLBHeader* header = nullptr;
};

TEST_F(HeaderTest, starts_with_the_documented_defaults) {
  TTabLBHeader& fresh = MakeComponent<TTabLBHeader>(host);
  EXPECT_EQ(fresh.Height(), 25);
  EXPECT_TRUE(fresh.AllowResize());
  EXPECT_TRUE(fresh.AutoSectResize());
  EXPECT_EQ(fresh.BorderStyle(), bsSingle);
  EXPECT_EQ(fresh.selSectionCol(), -1);
  EXPECT_FALSE(fresh.TabStop());
  // A new caption is measured on the header's canvas.
  fresh.Sections().Add("Wide caption");
  // The measured width depends on the font, so it is only bounded from below instead of being
  // compared with one number.
  EXPECT_GT(fresh.Sections().Width(0), 8 + 30);
  EXPECT_NE(fresh.Sections().Width(0), 75);
}

TEST_F(HeaderTest, the_last_section_fills_the_rest_and_with_hebrew_the_first) {
  header->Sections().Delete(2);
  EXPECT_EQ(header->SectionWidth(0), 100);
  // The stored width is still 80, but as the last section it is shown with what is left: 300 - 100
  // = 200.
  EXPECT_EQ(header->SectionWidth(1), 200);
  header->SetHebrew(true);
  EXPECT_EQ(header->SectionWidth(1), 80);
  // Now section 1 keeps its 80 and section 0 takes the rest, 300 - 80 = 220.
  EXPECT_EQ(header->SectionWidth(0), 220);
  header->Sections().SetString(1, "Other");  // a new caption loses its width
  EXPECT_NE(header->Sections().Width(1), 80);
}

TEST_F(HeaderTest, cells_are_painted_with_raised_edges_at_the_section_boundaries) {
  TPixelCanvas pixels(300, 25);
  header->PaintTo(pixels.Dc(), 0, 0);
  // A cell has its highlight in its first column and its shadow in its last. Section 0 covers
  // columns 0 to 99 and section 1 covers 100 to 179, since 100 + 80 = 180.
  EXPECT_EQ(pixels.At(0, 10), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixels.At(99, 10), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(pixels.At(100, 10), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixels.At(179, 10), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(pixels.At(299, 10), Sys(COLOR_BTNSHADOW));                 // the last cell stretches to the width
  EXPECT_GT(pixels.Count(RECT{1, 1, 99, 24}, Sys(COLOR_BTNTEXT)), 5);  // the caption
  header->MarkSection(1, clRed);
  header->PaintTo(pixels.Dc(), 0, 0);
  // The rectangles leave out the cell edges, so only the caption can supply the red pixels;
  // section 0 must stay free of them.
  EXPECT_GT(pixels.Count(RECT{101, 1, 179, 24}, RGB(255, 0, 0)), 5);
  EXPECT_EQ(pixels.Count(RECT{1, 1, 99, 24}, RGB(255, 0, 0)), 0);
}

TEST_F(HeaderTest, dragging_a_boundary_resizes_the_section_and_reports_it) {
  std::vector<std::pair<int, int>> sizing, sized;
  header->OnSizing = [&](TComponent*, int s, int w) { sizing.emplace_back(s, w); };
  header->OnSized = [&](TComponent*, int s, int w) { sized.emplace_back(s, w); };
  Drag(100, 130);  // the boundary of section 0 sits at 2 + 100
  EXPECT_EQ(header->Sections().Width(0), 130);
  ASSERT_FALSE(sizing.empty());
  // The move to the midpoint 115 comes before the one to 130, so only the last OnSizing report is
  // compared, while OnSized must come exactly once, at the release.
  EXPECT_EQ(sizing.back(), std::make_pair(0, 130));
  EXPECT_EQ(sized, (std::vector<std::pair<int, int>>{{0, 130}}));
  EXPECT_FALSE(header->MouseCapture());
  // Away from a boundary a press drags nothing.
  Drag(50, 80);
  EXPECT_EQ(header->Sections().Width(0), 130);
  EXPECT_EQ(sized.size(), 1u);
  header->SetAllowResize(false);
  // The first drag left the boundary near 130, so this press does hit it and only AllowResize
  // keeps the width at 130.
  Drag(130, 160);
  EXPECT_EQ(header->Sections().Width(0), 130);
}

TEST_F(HeaderTest, right_to_left_the_section_right_of_the_boundary_takes_the_change) {
  header->SetHebrew(true);
  Drag(250, 230);                                   // boundary between sections 1 and 2 at 300 - 50
  // The mouse goes 20 pixels to the left, which widens section 2 on the right of the boundary: 50
  // + 20 - 2 = 68.
  EXPECT_EQ(header->Sections().Width(2), 50 + 18);  // the drag's fixed 2-pixel lead included
  EXPECT_EQ(header->Sections().Width(1), 80);
}

TEST_F(HeaderTest, presses_report_sections_and_a_double_click_sorts_the_list) {
  TStringsTabLB& list = MakeComponent<TStringsTabLB>(host);
  list.SetParent(&host);
  list.SetBounds(0, 30, 300, 200);
  for (const char* s : {"3\tb", "1\tc", "2\ta"}) list.Items().Add(s);
  list.SetHeader(header);
  list.SetHeaderDblClickSort(true);
  list.SetCheckStyle(csSquareX);  // a text margin of one item height (25)
  std::vector<int> down, dbl;
  header->OnSectionDown = [&](TComponent*, TMouseButton, TShiftState, int s) { down.push_back(s); };
  header->OnSectionDblClick = [&](TComponent*, int s) { dbl.push_back(s); };
  HWND wnd = header->Handle();
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));  // in the margin: nothing
  SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_TRUE(down.empty());
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(140, 10));  // 25 + 100 = 125 .. 205
  SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(140, 10));
  // The double click arrives in place of a second press, so it is reported through
  // OnSectionDblClick alone and down keeps its single entry.
  SendMessageA(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(140, 10));
  SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(140, 10));
  EXPECT_EQ(down, (std::vector<int>{1}));
  EXPECT_EQ(dbl, (std::vector<int>{1}));
  // Section 1 gives sort column 2, because SortByTab counts from 1 where sections count from 0. By
  // that column the order is a, b, c, so "2\ta" comes first; sorting by the first column would
  // have put "1\tc" there.
  EXPECT_EQ(list.SortByTab(), 2);
  EXPECT_EQ(list.Items().Strings(0), "2\ta");
  list.SetHeader(nullptr);
}

TEST_F(HeaderTest, the_list_scales_the_sections_when_its_width_changes) {
  TStringsTabLB& list = MakeComponent<TStringsTabLB>(host);
  list.SetParent(&host);
  list.SetBounds(0, 30, 300, 200);
  header->Sections().SetWidth(0, 100);
  header->Sections().SetWidth(1, 50);
  list.SetHeader(header);
  list.SetWidth(450);
  EXPECT_EQ(header->Width(), 450);
  // The list grows from 300 to 450, a factor of 1.5, so 100 becomes 150 and 50 becomes 75. The
  // last section shows the remainder, 450 - 150 - 75 = 225.
  EXPECT_EQ(header->Sections().Width(0), 150);
  EXPECT_EQ(header->Sections().Width(1), 75);
  EXPECT_EQ(header->SectionWidth(2), 225);
  header->SetAutoSectResize(false);
  list.SetWidth(300);
  EXPECT_EQ(header->Width(), 300);
  // With AutoSectResize off the header still follows the list's width, but the stored section
  // widths stay as they were.
  EXPECT_EQ(header->Sections().Width(0), 150);
  list.SetHeader(nullptr);
}

TEST_F(HeaderTest, list_and_header_forget_each_other_when_one_goes) {
  // No owner is given, so the test itself decides when the list is destroyed; the second half does
  // the same with a header.
  auto list = std::make_unique<TStringsTabLB>(nullptr);
  list->SetHeader(header);
  EXPECT_EQ(header->ListBox(), list.get());
  list.reset();
  EXPECT_EQ(header->ListBox(), nullptr);
  auto other = std::make_unique<TTabLBHeader>(nullptr);
  TStringsTabLB& kept = MakeComponent<TStringsTabLB>(host);
  kept.SetHeader(other.get());
  other.reset();
  EXPECT_EQ(kept.Header(), nullptr);
}

}  // namespace
