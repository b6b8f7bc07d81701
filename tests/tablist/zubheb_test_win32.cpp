// Drawing a line with DrawHebrewText into a memory bitmap.
#include <gtest/gtest.h>

#include <string>

#include "tablist_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// Draws short strings with DrawHebrewText into a bitmap of 200 by 30 pixels and judges the result
// by colour. The bitmap is filled with magenta before a draw, so a pixel still magenta afterwards
// was not painted, and the place of the text is read from the columns or rows that hold pure
// black. The fixture ties canvas, font and colour table together for each test. Glyph shapes
// depend on the installed font, so positions are compared between draws or within a few pixels.
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

class HebrewDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.SetHandle(pixels.Dc());
    font.SetName("MS Sans Serif");
    font.SetSize(8);
    font.SetColor(clBlack);
    table.fill(clBlack);
    // Entry 3 is the only one that differs from the black font colour, so red pixels prove that
    // "~\x03" was looked up here.
    table[3] = clRed;
  }
  void TearDown() override {
    canvas.SetHandle(nullptr);
    // The escape character is a global: left at 0 by one test, it would make "~" plain text in the
    // tests that follow.
    ColorEscapeChar = '~';
  }
  std::pair<int, int> Draw(const std::string& text, TAlignment a, TColor bg = clWhite,
                           const TColorTable* colours = nullptr, int yOffset = kCentreVertically) {
    pixels.Fill(kMagenta);
    DrawHebrewText(canvas, Rect(0, 0, 200, 30), 0, yOffset, text, font, bg, colours, a, false);
    return pixels.ColumnsWith(0, 30, kBlack);
  }

  TPixelCanvas pixels{200, 30};
  TCanvas canvas;
  TFont font;
  TColorTable table;
};

TEST_F(HebrewDrawTest, right_alignment_leaves_two_pixels_and_one_per_escape_pair) {
  std::pair<int, int> plain = Draw("Hello", taRightJustify);
  std::pair<int, int> escaped = Draw("Hel~\x01lo", taRightJustify);
  ASSERT_GE(plain.second, 0);
  // Columns run from 0 to 199. Two free pixels make 197 the last column ink may reach, and the
  // lower bound of 194 allows for blank columns inside the last glyph's cell.
  EXPECT_LE(plain.second, 200 - 2 - 1);
  EXPECT_GE(plain.second, 200 - 2 - 4);
  EXPECT_EQ(escaped.second, plain.second - 1);
  std::pair<int, int> left = Draw("Hello", taLeftJustify);
  EXPECT_LE(left.first, 2);
  std::pair<int, int> centre = Draw("Hello", taCenter);
  EXPECT_NEAR((centre.first + centre.second) / 2.0, 99, 3);
}

TEST_F(HebrewDrawTest, an_escape_switches_to_its_table_colour_and_is_not_shown) {
  Draw(
      "ab~\x03"
      "cd",
      taLeftJustify, clWhite, &table);
  EXPECT_GT(pixels.Count(RECT{0, 0, 200, 30}, kRed), 5);
  std::pair<int, int> black = pixels.ColumnsWith(0, 30, kBlack);
  std::pair<int, int> red = pixels.ColumnsWith(0, 30, kRed);
  EXPECT_LT(black.second, red.first);  // "ab" in black, then "cd" in red
  // Drawn without a table the whole string is black, so its last black column can be compared with
  // the last red one above.
  std::pair<int, int> same = Draw("abcd", taLeftJustify);
  EXPECT_EQ(red.second, same.second);  // the two escape characters take no room
  // Without a colour table the escape only hides its code byte.
  Draw(
      "ab~\x03"
      "cd",
      taLeftJustify);
  EXPECT_EQ(pixels.Count(RECT{0, 0, 200, 30}, kRed), 0);
  // With the character 0 as escape character "~" is text.
  ColorEscapeChar = '\0';
  std::pair<int, int> tilde = Draw("ab~cd", taLeftJustify, clWhite, &table);
  EXPECT_GT(tilde.second, same.second);
}

TEST_F(HebrewDrawTest, the_background_fills_the_whole_rectangle_unless_it_is_minus_one) {
  Draw("", taLeftJustify, clWhite);
  EXPECT_EQ(pixels.Count(RECT{0, 0, 200, 30}, kWhite), 200 * 30);
  Draw("text", taLeftJustify, -1);
  // Of 6000 pixels at most 299 may be ink; the rest must still show the magenta fill.
  EXPECT_GT(pixels.Count(RECT{0, 0, 200, 30}, kMagenta), 200 * 30 - 300);
  EXPECT_EQ(pixels.Count(RECT{0, 0, 200, 30}, kWhite), 0);
}

TEST_F(HebrewDrawTest, text_is_centred_vertically_or_placed_at_the_offset) {
  auto inkRows = [&] {
    int top = -1, bottom = -1;
    for (int y = 0; y < 30; ++y)
      if (pixels.Count(RECT{0, y, 200, y + 1}, kBlack) > 0) {
        if (top < 0) top = y;
        bottom = y;
      }
    return std::make_pair(top, bottom);
  };
  Draw("HHHH", taLeftJustify);
  std::pair<int, int> centred = inkRows();
  EXPECT_NEAR((centred.first + centred.second) / 2.0, 15, 3);
  Draw("HHHH", taLeftJustify, clWhite, nullptr, 0);
  std::pair<int, int> top = inkRows();
  EXPECT_LT(top.first, centred.first);
  // Equal ink height shows that the offset only moved the text and cut no rows off.
  EXPECT_EQ(top.second - top.first, centred.second - centred.first);
}

TEST_F(HebrewDrawTest, the_reverse_flag_reorders_before_drawing) {
  auto snapshot = [&](const char* text, bool reverse) {
    pixels.Fill(kMagenta);
    DrawHebrewText(canvas, Rect(0, 0, 200, 30), 0, kCentreVertically, text, font, clWhite, nullptr,
                   taLeftJustify, reverse);
    std::vector<COLORREF> out;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 200; ++x) out.push_back(pixels.At(x, y));
    return out;
  };
  // "(ab" in logical order is shown as "ab)": the Latin stretch reads on, the bracket faces the other way.
  EXPECT_EQ(snapshot("(ab", true), snapshot("ab)", false));
  EXPECT_NE(snapshot("(ab", true), snapshot("(ab", false));
}

TEST_F(HebrewDrawTest, the_classic_order_of_a_logical_line_looks_as_the_systems_layout_of_it) {
  // HebrewReverse turns the line into the order it is shown; the glyphs then
  // go out in that order, not reordered a second time by the system.
  font.SetName("DejaVu Sans");
  auto snapshot = [&](const std::string& text, bool reverse, TTextDirection direction) {
    pixels.Fill(kMagenta);
    DrawHebrewText(canvas, Rect(0, 0, 200, 30), 0, kCentreVertically, text, font, clWhite, nullptr,
                   taLeftJustify, reverse, direction);
    std::vector<COLORREF> out;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 200; ++x) out.push_back(pixels.At(x, y));
    return out;
  };
  const std::string shalom = "\u05e9\u05dc\u05d5\u05dd";
  for (const std::string& line : {shalom, shalom + " Winamp", shalom + " 2.5"}) {
    SCOPED_TRACE(line);
    std::vector<COLORREF> classic = snapshot(line, true, TTextDirection::LeftToRight);
    EXPECT_EQ(classic, snapshot(line, false, TTextDirection::RightToLeft));
    // Reordered twice, the visual line would read backwards again.
    EXPECT_NE(classic, snapshot(HebrewReverse(line), false, TTextDirection::RightToLeft));
  }
}

TEST_F(HebrewDrawTest, the_pieces_of_a_right_to_left_line_go_out_from_the_right) {
  // The first piece, in the table's red, stands at the right; the rest left of it.
  font.SetName("DejaVu Sans");
  const std::string shalom = "\u05e9\u05dc\u05d5\u05dd";
  pixels.Fill(kMagenta);
  DrawHebrewText(canvas, Rect(0, 0, 200, 30), 0, kCentreVertically, "~\x03" + shalom + "~\x01 " + shalom,
                 font, clWhite, &table, taRightJustify, false, TTextDirection::RightToLeft);
  std::pair<int, int> red = pixels.ColumnsWith(0, 30, kRed), black = pixels.ColumnsWith(0, 30, kBlack);
  ASSERT_GE(red.first, 0);
  ASSERT_GE(black.first, 0);
  EXPECT_LT(black.second, red.first);
  EXPECT_GE(red.second, 200 - 2 - 2 - 6);  // right-aligned: 2 pixels and one per escape pair of slack
}

}  // namespace
