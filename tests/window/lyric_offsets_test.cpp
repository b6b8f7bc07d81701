// Text length and line-end offsets of the lyric lines.
#include <gtest/gtest.h>

#include <string>

#include "util/string_list.h"
#include "window/lyric_offsets.h"

namespace cantava {
namespace {

// Checks that the text length and the stored line-end offsets agree on a two-character line end
// after each line, empty and last ones included: 2+2, 0+2 and 3+2 make 11.
TEST(LyricOffsets, each_line_counts_two_more_for_its_line_end) {
  TStringList lines;
  EXPECT_EQ(LyricsTextLength(lines), 0);
  lines.Add("ab");
  lines.Add("");
  lines.Add("cde");
  EXPECT_EQ(LyricsTextLength(lines), 11);
  EXPECT_EQ(LyricsTextLength(lines), static_cast<std::int32_t>(lines.Text().size()));
}

TEST(LyricOffsets, every_line_holds_where_its_line_end_finishes) {
  TStringList lines;
  lines.Add("ab", 99);
  lines.Add("", 99);
  lines.Add("cde", 99);
  // The 99s must be overwritten with running sums: 4, 4+2 = 6, 6+5 = 11.
  SetLineEndOffsets(lines);
  EXPECT_EQ(lines.Objects(0), 4);
  EXPECT_EQ(lines.Objects(1), 6);
  EXPECT_EQ(lines.Objects(2), 11);
}

}  // namespace
}  // namespace cantava
