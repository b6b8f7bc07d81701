/*
 * Exercises the document behind the editor: rows of words with optional stamps, a current row that
 * stamping and clearing move, an offset, and the replacement of the whole text. The current row
 * may stand one past the last row, which is where stamping ends. Each test builds its own
 * document, and the steps inside a test depend on the row the step before left current.
 */
#include "versapen/lyric_document.h"

#include <gtest/gtest.h>

using namespace cantava;

namespace {

TLyricDocument DocOf(std::vector<TLyricLine> lines) {
  TLyricDocument doc;
  doc.SetLines(std::move(lines));
  return doc;
}

// Stamps need not rise from row to row: the second row takes 0 although the first has 1500. Once
// the current row is 2, past the end, stamping returns false and changes nothing.
TEST(LyricDocument, stamping_moves_on_and_stops_after_the_last_row) {
  TLyricDocument doc = DocOf({{"one", {}, {}}, {"two", {}, {}}});
  EXPECT_TRUE(doc.StampCurrent(1500));
  EXPECT_EQ(doc.Current(), 1);
  EXPECT_TRUE(doc.StampCurrent(-20));  // a position before 0 is 0
  EXPECT_EQ(doc.Current(), 2);
  EXPECT_FALSE(doc.StampCurrent(9000));
  EXPECT_EQ(doc.Lines()[0].ms, 1500);
  EXPECT_EQ(doc.Lines()[1].ms, 0);
}

// The current row goes from 3 to 1, since row 2 is the one cleared, then to 0, where it stays.
TEST(LyricDocument, clearing_takes_the_current_stamp_and_steps_back) {
  TLyricDocument doc = DocOf({{"a", 100, {}}, {"b", 200, {}}, {"c", 300, {}}});
  doc.SetCurrent(3);  // past the end: the last row is cleared
  doc.ClearCurrent();
  EXPECT_FALSE(doc.Lines()[2].ms);
  EXPECT_EQ(doc.Current(), 1);
  doc.ClearCurrent();
  doc.ClearCurrent();
  EXPECT_EQ(doc.Current(), 0);
  EXPECT_EQ(doc.StampedCount(), 0);
  doc.ClearCurrent();  // at the first row: stays
  EXPECT_EQ(doc.Current(), 0);
}

// The steps are 100 ms and 10 ms: 50 becomes 150, then 140. A nudge stopped at 0 still returns
// true; an unstamped row returns false and gains no stamp.
TEST(LyricDocument, nudging_moves_only_a_stamped_row_and_never_below_zero) {
  TLyricDocument doc = DocOf({{"a", 50, {}}, {"b", {}, {}}});
  EXPECT_TRUE(doc.NudgeCurrent(kNudgeMs));
  EXPECT_EQ(doc.Lines()[0].ms, 150);
  EXPECT_TRUE(doc.NudgeCurrent(-kFineNudgeMs));
  EXPECT_EQ(doc.Lines()[0].ms, 140);
  EXPECT_TRUE(doc.NudgeCurrent(-1000));
  EXPECT_EQ(doc.Lines()[0].ms, 0);
  doc.SetCurrent(1);
  EXPECT_FALSE(doc.NudgeCurrent(kNudgeMs));
  EXPECT_FALSE(doc.Lines()[1].ms);
}

TEST(LyricDocument, the_offset_shows_lines_earlier_and_moves_the_sung_row) {
  // The sung row is the one with the latest stamp, less the offset, not after the position;
  // repeats count and unstamped rows don't. At 5000 the repeat of "b" takes over from "d". With
  // offset 2000 both "a" and "b" fall to 0, and the later row wins.
  TLyricDocument doc = DocOf({{"a", 1000, {}}, {"b", 2000, {5000}}, {"c", {}, {}}, {"d", 3000, {}}});
  struct Case {
    std::int32_t offset, position;
    int row;
  } cases[] = {{0, 999, -1}, {0, 1000, 0},  {0, 2999, 1},   {0, 3000, 3},     {0, 4999, 3},
               {0, 5000, 1}, {500, 500, 0}, {500, 2500, 3}, {-500, 1400, -1}, {2000, 0, 1}};
  for (const Case& c : cases) {
    doc.SetOffsetMs(c.offset);
    EXPECT_EQ(doc.SungRow(c.position), c.row) << c.offset << " " << c.position;
  }
  doc.SetOffsetMs(1500);
  EXPECT_EQ(doc.Effective(1000), 0);  // never below 0
}

TEST(LyricDocument, equal_stamps_highlight_the_later_line) {
  TLyricDocument doc = DocOf({{"a", 1000, {}}, {"b", 1000, {}}});
  EXPECT_EQ(doc.SungRow(1000), 1);
}

TEST(LyricDocument, edited_text_keeps_each_stamp_on_its_own_line) {
  // Equal lines are paired in order, and those left between two pairs are matched by place, so
  // "twoo" inherits 2000. Pairs can't cross: after the swap "two" and "three" keep their stamps,
  // and "one" has no old line left between them.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::optional<std::int32_t>> stamps;
  } cases[] = {
      {"unchanged", "one\r\ntwo\r\nthree", {1000, 2000, 3000}},
      {"line inserted at the top", "zero\none\ntwo\nthree", {std::nullopt, 1000, 2000, 3000}},
      {"line deleted in the middle", "one\nthree", {1000, 3000}},
      {"typo fixed", "one\ntwoo\nthree", {1000, 2000, 3000}},
      {"two lines swapped", "two\none\nthree", {2000, std::nullopt, 3000}},
      {"everything replaced by fewer lines", "x", {1000}},
      {"all deleted", "", {}},
      {"final line end adds no line", "one\ntwo\nthree\n", {1000, 2000, 3000}},
      {"blank line between verses", "one\n\ntwo\nthree", {1000, std::nullopt, 2000, 3000}},
  };
  for (const Case& c : cases) {
    TLyricDocument doc = DocOf({{"one", 1000, {}}, {"two", 2000, {}}, {"three", 3000, {}}});
    doc.SetText(c.text);
    std::vector<std::optional<std::int32_t>> got;
    for (const TLyricLine& l : doc.Lines()) got.push_back(l.ms);
    EXPECT_EQ(got, c.stamps) << c.name;
  }
}

// No old line equals a new one, and comparing them all would take 30 million pairs. Row i had i *
// 10 ms, so row 4999 keeps 49990 and rows from 5000 on have nothing to inherit.
TEST(LyricDocument, a_huge_paste_is_taken_whole_without_matching_every_pair) {
  std::vector<TLyricLine> lines;
  for (int i = 0; i < 5000; ++i) lines.push_back({"old " + std::to_string(i), i * 10, {}});
  TLyricDocument doc = DocOf(std::move(lines));
  std::string text;
  for (int i = 0; i < 6000; ++i) text += "new " + std::to_string(i) + "\r\n";
  doc.SetText(text);
  ASSERT_EQ(doc.Count(), 6000);
  EXPECT_EQ(doc.Lines()[5999].text, "new 5999");
  // Lines paired by place keep the timing that stood there.
  EXPECT_EQ(doc.Lines()[4999].ms, 49990);
  EXPECT_FALSE(doc.Lines()[5000].ms);
}

// A lone CR, a lone LF and a CRLF each end one line, so the doubled CRLF leaves one blank row and
// the count is 5.
TEST(LyricDocument, text_joins_lines_with_crlf_and_splits_every_line_end) {
  TLyricDocument doc;
  doc.SetText("a\rb\nc\r\n\r\nd");
  EXPECT_EQ(doc.Count(), 5);
  EXPECT_EQ(doc.Text(), "a\r\nb\r\nc\r\n\r\nd");
}

}  // namespace
