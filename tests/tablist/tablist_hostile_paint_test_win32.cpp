// Painting whatever the list is given: empty, blank and enormous lines, broken
// UTF-8, rows taller than the list, lists narrower than a letter, headers with
// no or huge sections, a top beyond the end. Every pixel of the list must be
// painted, every row in its own fill colour, the highlight drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tablist_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// The tests fill a list, drive it through a table of texts, sizes, scroll positions or header
// sections, and repaint after each change. PaintFully floods a bitmap with one marker colour and
// lets the control paint over it, so a pixel still in that colour was missed. ExpectRowsFilled
// then walks RowMap, the rows of the last paint, and measures each row in that same bitmap. So
// PaintFully has to run before RowMap or the pixels are looked at.
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kSilver = RGB(192, 192, 192);
// No colour the controls draw with may equal this one, or painted pixels would count as missed.
constexpr COLORREF kUnpainted = RGB(255, 0, 255);

std::string Repeated(const std::string& s, std::size_t times) {
  std::string out;
  out.reserve(s.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += s;
  return out;
}

// Four letters of two UTF-8 bytes each, so 250,000 repeats make a million letters in two million
// bytes.
const std::string Shalom = "\u05e9\u05dc\u05d5\u05dd";

struct TContent {
  std::string text;
  const char* what;
};

// In the broken line, FF and FE never occur in UTF-8, ED A0 80 encodes the surrogate U+D800, and
// the final C3 lacks its second byte. Each of the 1001 emoji takes four UTF-8 bytes and two UTF-16
// units, so a cut not counted in whole characters could fall inside one.
std::vector<TContent> HostileLines() {
  return {
      {"", "an empty line, as a lone stamp leaves"},
      {"   ", "a blank line"},
      {"\t\t", "tabs only"},
      {"~\x03", "an escape only"},
      {"ab~", "an escape at the end"},
      {"\xFF\xFE\xED\xA0\x80 \xC3", "broken UTF-8 and an encoded surrogate"},
      {std::string(1000000, 'w'), "a million Latin letters"},
      {Repeated(Shalom, 250000), "a million Hebrew letters"},
      {Repeated(Shalom + " Winamp 2027 ", 50000), "a million characters of mixed text"},
      {Repeated("ab~\x03", 5000), "ten thousand colour escapes"},
      {Repeated("\U0001F600", 1001), "four-byte characters across the part boundary"},
  };
}

class HostilePaintTest : public THostedTest {
 protected:
  TStringsTabLB& NewList(int width, int height) {
    TStringsTabLB& list = Make<TStringsTabLB>(0, 0, width, height);
    list.SetItemHeight(20);
    list.SetSelItemHeight(30);
    list.SetSelNoFocItemHeight(24);
    list.SetColor(clWhite);
    list.Font().SetColor(clBlack);
    // The unfocused highlight is white by default; silver lets a pixel count tell it from the
    // other rows.
    list.SetSelNoFocusCol(clSilver);
    ShowHost(list);
    return list;
  }
  // Paints the control into a bitmap of its size first filled with a colour
  // it never uses: none of that colour may be left. Once through its window
  // procedure, as the system asks a window to print itself, where a fault
  // would be swallowed and leave pixels unpainted; then directly, where it
  // would reach the test.
  void PaintFully(TWinControl& control, TPixelCanvas& pixels) {
    // The bitmap must be as large as the control, since every pixel of this rectangle is read
    // back.
    const RECT all{0, 0, control.Width(), control.Height()};
    pixels.Fill(kUnpainted);
    SendMessageW(control.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pixels.Dc()), PRF_CLIENT);
    // That paints the window itself; its child windows (the scroll bar) paint their own.
    std::vector<RECT> children;
    for (HWND child = GetWindow(control.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (IsWindowVisible(child)) {
        RECT r;
        GetWindowRect(child, &r);
        // GetWindowRect gives screen coordinates; a null source window means the screen, and the 2
        // treats the RECT as its two corner points.
        MapWindowPoints(nullptr, control.Handle(), reinterpret_cast<POINT*>(&r), 2);
        children.push_back(r);
      }
    int unpainted = 0;
    for (int y = 0; y < all.bottom; ++y)
      for (int x = 0; x < all.right; ++x) {
        POINT p{x, y};
        bool inChild = false;
        for (const RECT& r : children) inChild = inChild || PtInRect(&r, p);
        // Adds 1 for a missed pixel outside the child windows, so a bad paint gives one failure
        // with a total instead of one per pixel.
        unpainted += !inChild && pixels.At(x, y) == kUnpainted;
      }
    EXPECT_EQ(unpainted, 0) << "unpainted pixels after the window procedure painted";
    // Without this second fill the pixels of the first pass would hide whatever PaintTo misses.
    // This time no child rectangle is exempt.
    pixels.Fill(kUnpainted);
    control.PaintTo(pixels.Dc(), 0, 0);
    EXPECT_EQ(pixels.Count(all, kUnpainted), 0) << "unpainted pixels";
  }
  // Each drawn row is mostly its fill colour (white, silver for the
  // highlight) and nowhere near black; below the rows is white.
  void ExpectRowsFilled(const TStringsTabLB& list, const TPixelCanvas& pixels, int right) {
    // Rows are stacked from below the 2-pixel frame, and the highlight is measured at its
    // unfocused height, so the list must not have the focus. For " *   " at height 160 the rows
    // run 2-22, 22-46, 46-66, 66-86 and 86-106, leaving 106-158 to be white.
    int top = 2;
    const int bottom = list.Height() - 2;
    for (char kind : list.RowMap()) {
      int height = kind == '*' ? list.SelNoFocItemHeight() : list.ItemHeight();
      // The last row may be cut by the frame: an eighth row of 20 starts at 142 and ends at 158,
      // not 162.
      int rowBottom = std::min(top + height, bottom);
      RECT band{2, top, right, rowBottom};
      int area = (band.right - band.left) * (band.bottom - band.top);
      COLORREF fill = kind == '*' ? kSilver : kWhite;
      // A full row of 196 by 20 has 3920 pixels, so more than 1568 must be fill and fewer than
      // 1960 black; the rest is left to text. A row of no area fails, as 0 is not greater than 0.
      EXPECT_GT(pixels.Count(band, fill), area * 2 / 5) << "row at y " << top << " is not in its fill colour";
      EXPECT_LT(pixels.Count(band, kBlack), area / 2) << "row at y " << top << " is black";
      top = rowBottom;
    }
    if (top < bottom) {
      RECT rest{2, top, right, bottom};
      EXPECT_EQ(pixels.Count(rest, kWhite), (rest.right - rest.left) * (rest.bottom - rest.top));
    }
  }
};

TEST_F(HostilePaintTest, every_row_is_painted_whatever_its_text_alignment_and_mode) {
  TStringsTabLB& list = NewList(200, 160);
  TPixelCanvas pixels(200, 160);
  struct TMode {
    TAlignment alignment;
    bool hebrew;
  } modes[] = {{taLeftJustify, false}, {taCenter, false}, {taRightJustify, false},
               {taLeftJustify, true},  {taCenter, true},  {taRightJustify, true}};
  for (const TContent& content : HostileLines()) {
    SCOPED_TRACE(content.what);
    list.ClearItems();
    for (const std::string& line :
         {content.text, content.text, std::string("Line"), content.text, content.text})
      list.Items().Add(line);
    // Clearing the items also drops the current one, so it is set again for each text, after the
    // lines exist.
    list.SetItemIndex(1);  // the highlight on a hostile line
    for (const TMode& mode : modes) {
      SCOPED_TRACE(std::string("alignment ") + std::to_string(mode.alignment) +
                   (mode.hebrew ? ", Hebrew" : ""));
      list.SetAlignment(mode.alignment);
      list.SetHebrew(mode.hebrew);
      PaintFully(list, pixels);
      EXPECT_EQ(list.RowMap(), " *   ");
      // Five lines fit the page, so no scroll bar narrows the rows and they reach 200 less the
      // frame.
      ExpectRowsFilled(list, pixels, 198);
    }
  }
  list.SetHebrew(false);
}

// Only coverage is checked here: at a height of 1, the row area ExpectRowsFilled works out would
// end at -1.
TEST_F(HostilePaintTest, odd_geometry_paints_every_pixel) {
  struct TCase {
    int width, height, itemHeight, margin, bevel;
    const char* what;
  } cases[] = {
      {1, 1, 20, 0, 0, "a list of one pixel"},
      {3, 160, 20, 0, 0, "narrower than its frame"},
      {7, 160, 20, 0, 0, "narrower than one letter"},
      {200, 160, 500, 0, 0, "a row taller than the list"},
      {200, 3, 20, 0, 0, "shorter than its frame"},
      {200, 160, 20, 1000, 0, "a text margin wider than the list"},
      {200, 160, 20, 0, 40, "a row bevel deeper than the row"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TStringsTabLB& list = NewList(c.width, c.height);
    list.SetItemHeight(c.itemHeight);
    // NewList left the unfocused highlight at 24, so without this the current row would not take
    // the odd height.
    list.SetSelNoFocItemHeight(c.itemHeight);
    list.SetTextMargin(c.margin);
    list.SetBevelWidthUp(static_cast<std::uint8_t>(c.bevel));
    list.SetBevelWidthDown(static_cast<std::uint8_t>(c.bevel));
    for (const std::string& line : {std::string("Hello"), Shalom, std::string(), std::string(100000, 'x')})
      list.Items().Add(line);
    list.SetItemIndex(1);
    TPixelCanvas pixels(c.width, c.height);
    for (bool hebrew : {false, true}) {
      list.SetHebrew(hebrew);
      PaintFully(list, pixels);
    }
  }
}

TEST_F(HostilePaintTest, scrolling_past_either_end_still_shows_rows) {
  TStringsTabLB& list = NewList(200, 160);
  for (int i = 0; i < 30; ++i) list.Items().Add(i % 3 == 0 ? std::string() : "Line " + std::to_string(i));
  list.SetItemIndex(29);
  TPixelCanvas pixels(200, 160);
  // With 30 lines and a page of 7 the top stops at 23, so the first four values end there and the
  // negative ones at 0. Multiplying 1 << 30 by a row height of 20 would overflow an int.
  for (int top : {29, 30, 1000, 1 << 30, -5, -(1 << 30)}) {
    SCOPED_TRACE("top " + std::to_string(top));
    list.SetTopIndex(top);
    PaintFully(list, pixels);
    EXPECT_FALSE(list.RowMap().empty());
    ASSERT_TRUE(list.ScrollbarShown());
    // The bar stands at the right here, so its width comes off the rows' right edge.
    ExpectRowsFilled(list, pixels, 198 - list.Scrollbar().Width());
    list.ScrollPosition(top);
    PaintFully(list, pixels);
    EXPECT_FALSE(list.RowMap().empty());
  }
  // Lines taken away below a page scrolled far down: the page shows what is left.
  list.SetTopIndex(25);
  while (list.Items().Count() > 3) list.Items().Delete(list.Items().Count() - 1);
  PaintFully(list, pixels);
  EXPECT_EQ(list.RowMap(), "   ");
  // Three lines need no scroll bar, so the rows have the full width again.
  ExpectRowsFilled(list, pixels, 198);
}

TEST_F(HostilePaintTest, headers_with_no_or_huge_sections_paint_the_list_and_themselves) {
  TStringsTabLB& list = NewList(200, 160);
  for (const std::string& line :
       {std::string("a\tb\tc"), Shalom + "\t" + Shalom, std::string(), std::string("\t\t\t\t"),
        std::string(100000, 'x') + "\t" + std::string(100000, 'y')})
    list.Items().Add(line);
  list.SetItemIndex(0);
  TTabLBHeader& header = MakeComponent<TTabLBHeader>(host);
  header.SetParent(&host);
  header.SetBorderStyle(bsNone);
  header.SetBounds(0, 170, 200, 25);
  list.SetHeader(&header);
  struct TCase {
    std::vector<std::string> captions;
    std::vector<int> widths;
    const char* what;
  } cases[] = {
      {{}, {}, "no sections"},
      {{""}, {0}, "one empty section"},
      {{"One", "Two"}, {100000, 20}, "a huge first section"},
      {{"One", "Two", "Three"}, {150, 150, 150}, "sections wider than the list"},
      {{std::string(5000, 'C'), Shalom}, {60, 60}, "a huge caption"},
  };
  TPixelCanvas pixels(200, 160), headerPixels(200, 25);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    header.Sections().Clear();
    for (const std::string& caption : c.captions) header.Sections().Add(caption);
    // Widths go in by index, so the sections must have been added first; each case lists as many
    // widths as captions.
    for (std::size_t i = 0; i < c.widths.size(); ++i) header.Sections().SetWidth(i, c.widths[i]);
    for (bool hebrew : {false, true}) {
      list.SetHebrew(hebrew);
      header.SetHebrew(hebrew);
      PaintFully(list, pixels);
      EXPECT_EQ(list.RowMap(), "*    ");
      // The header goes through the same two passes, with its own bitmap matching its bounds of
      // 200 by 25.
      PaintFully(header, headerPixels);
    }
  }
  list.SetHeader(nullptr);
}

}  // namespace
