/*
 * Checks how a caption is placed in a box at the bottom of a picture's area and split into an
 * upper and a lower line. Every test hands LayoutCaption a made-up width function in place of a
 * font, so the expected splits can be counted from the text. LayoutCaption also changes the area
 * passed to it, moving its bottom above the box, so each call that checks positions or widths
 * needs a fresh area. Captions are cut at 80 bytes before they are split.
 */
#include "pictures/caption_layout.h"

#include <gtest/gtest.h>

namespace cantava {
namespace {

// Every character the same width, so the test can count.
TTextWidth Monospace(int pixels) {
  // Counts bytes, not letters: a Hebrew letter in UTF-8 is two characters wide here.
  return [pixels](std::string_view s) { return static_cast<int>(s.size()) * pixels; };
}

// The box's top is 77 - 13 - 2 = 62, one line height and 2 pixels above the area's bottom, and the
// picture area ends one pixel higher at 61. The sides move in by 1 and 2, from 3 to 4 and from 94
// to 92.
TEST(CaptionLayout, puts_the_box_at_the_bottom_and_ends_the_picture_area_above_it) {
  TRect area = Rect(3, 4, 94, 77);
  TCaptionLayout c = LayoutCaption("Cover", area, 13, Monospace(5));
  EXPECT_EQ(c.Box, Rect(4, 62, 92, 77));
  EXPECT_EQ(area.Bottom, 61);
  EXPECT_EQ(c.Lower, "Cover");
  EXPECT_EQ(c.Upper, "");
}

struct TSplitCase {
  const char* what;
  const char* caption;
  int charWidth;  // the box is 88 pixels wide
  const char* upper;
  const char* lower;
};

class CaptionSplit : public ::testing::TestWithParam<TSplitCase> {};

// In "alpha beta gamma delta epsilon" at 5 pixels a character, the 150 pixels do not fit into 88.
// "alpha beta gamma" takes 80 above and leaves "delta epsilon" with 65, which fits, so the moving
// stops. The space at the split belongs to neither line.
TEST_P(CaptionSplit, moves_front_words_up_while_the_upper_line_stays_narrower_than_the_box) {
  const TSplitCase& c = GetParam();
  TRect area = Rect(3, 4, 94, 77);
  TCaptionLayout layout = LayoutCaption(c.caption, area, 13, Monospace(c.charWidth));
  EXPECT_EQ(layout.Upper, c.upper);
  EXPECT_EQ(layout.Lower, c.lower);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionSplit,
    ::testing::Values(
        TSplitCase{"fits_on_one_line", "alpha beta", 5, "", "alpha beta"},
        TSplitCase{"one_long_word_stays_one_line", "Supercalifragilisticexpialidocious", 5, "",
                   "Supercalifragilisticexpialidocious"},
        TSplitCase{"words_move_until_the_rest_fits", "alpha beta gamma delta epsilon", 5, "alpha beta gamma",
                   "delta epsilon"},
        TSplitCase{"upper_line_full_leaves_a_too_wide_rest", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii",
                   5, "aaaa bbbb cccc", "dddd eeee ffff gggg hhhh iiii"},
        // "aaaaaaaaaa bbbbbbbbbbb" is exactly 88 pixels: as wide as the box, so it stays below
        TSplitCase{"an_upper_line_as_wide_as_the_box_is_refused", "aaaaaaaaaa bbbbbbbbbbb cccccccccccccccc",
                   4, "aaaaaaaaaa", "bbbbbbbbbbb cccccccccccccccc"},
        TSplitCase{"an_upper_line_one_pixel_narrower_is_taken", "aaaaaaaaaa bbbbbbbbbb ccccccccccccccccc", 4,
                   "aaaaaaaaaa bbbbbbbbbb", "ccccccccccccccccc"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CaptionLayout, lays_out_only_the_first_80_characters) {
  // 100 characters, of which the first 80 are the a's and the space. The space stays at the end of
  // the lower line, and the area is wide enough that width forces no split.
  std::string caption = std::string(79, 'a') + " " + std::string(20, 'b');
  TRect area = Rect(0, 0, 1000, 100);
  TCaptionLayout c = LayoutCaption(caption, area, 13, Monospace(1));
  EXPECT_EQ(c.Lower, std::string(79, 'a') + " ");
  EXPECT_EQ(c.Upper, "");
}

TEST(CaptionLayout, a_caption_is_cut_before_a_letter_never_inside_one) {
  TRect area = Rect(0, 0, 1000, 100);
  // 41 Hebrew letters of two bytes each: the 80-byte cut falls between two.
  std::string even;
  // 82 bytes in all, one letter more than the cut lets through.
  for (int i = 0; i < 41; ++i) even += "ש";
  EXPECT_EQ(LayoutCaption(even, area, 13, Monospace(1)).Lower, even.substr(0, 80));
  // One ASCII letter first: the 80th byte starts a letter, which goes whole.
  const std::string odd = "a" + even;
  // The a shifts each letter by one byte, so the last one within reach would take bytes 80 and 81.
  // The cut falls back to 79: the a and 39 letters.
  EXPECT_EQ(LayoutCaption(odd, area, 13, Monospace(1)).Lower, odd.substr(0, 79));
  // A three-byte letter across the cut.
  const std::string cjk = std::string(78, 'x') + "東京";
  // 78 + 3 = 81 bytes would pass the limit by one, so the whole letter goes.
  EXPECT_EQ(LayoutCaption(cjk, area, 13, Monospace(1)).Lower, std::string(78, 'x'));
}

TEST(CaptionLayout, a_cut_caption_still_splits_on_its_kept_words) {
  // The cut comes first and leaves 6 + 74 characters. At 2 pixels each they need 160, so "first"
  // moves up; the 74 x's still need 148 but are a single word and stay below whole.
  std::string caption = "first " + std::string(90, 'x');
  TRect area = Rect(3, 4, 94, 77);
  TCaptionLayout c = LayoutCaption(caption, area, 13, Monospace(2));
  EXPECT_EQ(c.Upper, "first");
  EXPECT_EQ(c.Lower, std::string(74, 'x'));
}

}  // namespace
}  // namespace cantava
