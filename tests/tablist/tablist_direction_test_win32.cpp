// Lines of every script drawn by the list in a real window, read back pixel
// by pixel: where a right-to-left line starts, where the first letter of a
// Hebrew word lies, and in what order the parts of a mixed line come out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tablist_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kRowHeight = 24, kFrame = 2, kListWidth = 300, kListHeight = 220;

const std::string Shalom = "\u05e9\u05dc\u05d5\u05dd", Shin = "\u05e9", Mem = "\u05dd";

// One row of the painted list, copied out of the bitmap.
struct TBand {
  int Width = 0, Height = 0;
  std::vector<COLORREF> Pixels;
  COLORREF At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
  bool InkColumn(int x) const {
    for (int y = 0; y < Height; ++y)
      if (At(x, y) != kWhite) return true;
    return false;
  }
  // The leftmost and rightmost column with ink; -1, -1 when none.
  std::pair<int, int> Ink() const {
    int lo = -1, hi = -1;
    for (int x = 0; x < Width; ++x)
      if (InkColumn(x)) {
        if (lo < 0) lo = x;
        hi = x;
      }
    return {lo, hi};
  }
  TBand Crop(int left, int right) const {
    TBand out;
    out.Width = right - left + 1;
    out.Height = Height;
    for (int y = 0; y < Height; ++y)
      for (int x = left; x <= right; ++x) out.Pixels.push_back(At(x, y));
    return out;
  }
  // Its own ink alone, for finding it in another row.
  TBand InkOnly() const {
    std::pair<int, int> ink = Ink();
    return ink.first < 0 ? TBand{} : Crop(ink.first, ink.second);
  }
  // Whether the pattern's pixels are all found from column x on.
  bool Matches(const TBand& pattern, int x) const {
    if (pattern.Width == 0 || pattern.Height != Height || x < 0 || x + pattern.Width > Width) return false;
    for (int y = 0; y < Height; ++y)
      for (int dx = 0; dx < pattern.Width; ++dx)
        if (At(x + dx, y) != pattern.At(dx, y)) return false;
    return true;
  }
  // The first column from which the pattern's pixels are all found; -1 when nowhere.
  int Find(const TBand& pattern) const {
    for (int x = 0; x + pattern.Width <= Width; ++x)
      if (Matches(pattern, x)) return x;
    return -1;
  }
};

class DirectionTest : public THostedTest {
 protected:
  DirectionTest() : THostedTest(400, 300) {}
  void SetUp() override {
    list = &Make<TStringsTabLB>(0, 0, kListWidth, kListHeight);
    list->SetItemHeight(kRowHeight);
    list->SetSelItemHeight(kRowHeight);
    list->SetSelNoFocItemHeight(kRowHeight);
    list->SetColor(clWhite);
    // A face with Hebrew letters in the test prefix; where it is missing the
    // ink still shows where the letters stand.
    list->Font().SetName("DejaVu Sans");
    list->Font().SetHeight(-14);
    list->Font().SetColor(clBlack);
    ShowHost(*list);
  }
  void Show(const std::vector<std::string>& lines, TAlignment alignment = taLeftJustify) {
    list->ClearItems();
    for (const std::string& line : lines) list->Items().Add(line);
    list->SetAlignment(alignment);
    pixels.Fill(RGB(255, 0, 255));
    list->PaintTo(pixels.Dc(), 0, 0);
  }
  // The text area of row i: inside the frame, the full row height.
  TBand Row(int i) const {
    TBand band;
    band.Width = kListWidth - 2 * kFrame;
    band.Height = kRowHeight;
    for (int y = 0; y < kRowHeight; ++y)
      for (int x = 0; x < band.Width; ++x)
        band.Pixels.push_back(pixels.At(kFrame + x, kFrame + i * kRowHeight + y));
    return band;
  }

  TStringsTabLB* list = nullptr;
  TPixelCanvas pixels{kListWidth, kListHeight};
};

TEST_F(DirectionTest, a_line_is_placed_by_the_way_it_reads_and_the_alignment) {
  enum TSide { Left, Centre, Right };
  struct TCase {
    TAlignment alignment;
    std::vector<std::string> lines;  // the last one is looked at
    TSide side;
    const char* what;
  } cases[] = {
      {taLeftJustify, {Shalom}, Right, "Hebrew in a left-aligned list starts at the right"},
      {taLeftJustify, {"Hello"}, Left, "Latin stays at the left"},
      {taLeftJustify, {"\u0633\u0644\u0627\u0645"}, Right, "so does Arabic start at the right"},
      {taLeftJustify, {Shalom, "2027 ..."}, Right, "a line without letters follows the one before"},
      {taLeftJustify, {"Hello", "2027 ..."}, Left, "also after a Latin line"},
      {taLeftJustify, {"2027 " + Shalom}, Right, "a leading number does not decide"},
      {taLeftJustify, {"Hello " + Shalom}, Left, "the first letter decides"},
      {taCenter, {Shalom}, Centre, "centred stays centred"},
      {taCenter, {"Hello"}, Centre, "for Latin too"},
      {taRightJustify, {Shalom}, Right, "right stays right"},
      {taRightJustify, {"Hello"}, Right, "for Latin too"},
  };
  const int width = kListWidth - 2 * kFrame;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.lines, c.alignment);
    std::pair<int, int> ink = Row(static_cast<int>(c.lines.size()) - 1).Ink();
    ASSERT_GE(ink.first, 0);
    switch (c.side) {
      case Left:
        EXPECT_LE(ink.first, 4);
        EXPECT_LT(ink.second, width / 2);
        break;
      case Right:
        EXPECT_GE(ink.second, width - 12);
        EXPECT_GT(ink.first, width / 2);
        break;
      case Centre:
        EXPECT_NEAR((ink.first + ink.second) / 2.0, width / 2.0, 4);
        break;
    }
  }
}

TEST_F(DirectionTest, the_first_letter_of_a_hebrew_word_is_its_rightmost_ink) {
  // Each line alone in its row, all right-aligned to the same edge: the first
  // letter of a right-to-left word is drawn where the letter alone is.
  for (TAlignment alignment : {taLeftJustify, taRightJustify}) {
    Show({Shalom, Shin, Mem}, alignment);
    TBand word = Row(0), first = Row(1), last = Row(2);
    std::pair<int, int> firstInk = first.Ink();
    ASSERT_GE(firstInk.first, 0);
    EXPECT_EQ(word.Find(first.InkOnly()), firstInk.first);
    EXPECT_EQ(word.Ink().second, firstInk.second);
    // The last letter stands at the left end of the word, not at the right.
    int lastAt = word.Find(last.InkOnly());
    ASSERT_GE(lastAt, 0);
    EXPECT_EQ(lastAt, word.Ink().first);
  }
}

TEST_F(DirectionTest, mixed_lines_read_as_their_reader_expects) {
  // Probe lines give each part's picture; the mixed line must show every part
  // readable, in the order given from left to right.
  const std::vector<std::string> probes = {"Winamp", "2027", "!", "x", Shalom};
  enum { Winamp, Year, Bang, X, Hebrew };
  struct TCase {
    std::string line;
    std::vector<int> leftToRight;
    const char* what;
  } cases[] = {
      {Shalom + " Winamp", {Winamp, Hebrew}, "an English word in a Hebrew line stands to its left"},
      {"Winamp " + Shalom, {Winamp, Hebrew}, "a Hebrew word in an English line stands to its right"},
      {Shalom + " 2027", {Year, Hebrew}, "a number after Hebrew reads left to right, to its left"},
      {Shalom + " Winamp 2027", {Winamp, Year, Hebrew}, "English and a number keep their own order"},
      {Shalom + "!", {Bang, Hebrew}, "closing punctuation goes to the left end"},
      {"x " + Shalom + " Winamp", {X, Hebrew, Winamp}, "in an English line the Hebrew run keeps its place"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = probes;
    lines.push_back(c.line);
    Show(lines);
    TBand mixed = Row(static_cast<int>(probes.size()));
    int previous = -1;
    for (int part : c.leftToRight) {
      int at = mixed.Find(Row(part).InkOnly());
      EXPECT_GT(at, previous) << "part " << probes[static_cast<std::size_t>(part)]
                              << " missing or out of order";
      previous = at;
    }
  }
}

TEST_F(DirectionTest, a_very_long_hebrew_line_starts_at_the_right_with_its_first_letter) {
  // Far more than one part: the parts go out leftwards from the right end.
  std::string line;
  for (int i = 0; i < 30000; ++i) line += Shalom + " ";
  for (TAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
    SCOPED_TRACE(alignment);
    Show({Shin, line}, alignment);
    TBand row = Row(1);
    if (alignment != taCenter) {
      std::pair<int, int> shin = Row(0).Ink();
      EXPECT_TRUE(row.Matches(Row(0).InkOnly(), shin.first));  // the first letter at the right end
      EXPECT_EQ(row.Ink().second, shin.second);
    }
    for (int x = 4; x + 16 <= row.Width; x += 16) {
      bool ink = false;
      for (int dx = 0; dx < 16 && !ink; ++dx) ink = row.InkColumn(x + dx);
      EXPECT_TRUE(ink) << "no letters at x " << x;
    }
  }
}

}  // namespace
