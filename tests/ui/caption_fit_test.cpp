/*
 * Checks how a caption is fitted into a button face and how its colours are kept readable. No real
 * font is needed: FittedFontHeight asks a measure function for the extent of the text at a height,
 * and the tests pass in simple integer formulas, so each expected size can be worked out by hand.
 * Heights follow the GDI convention: negative is a character height, positive a cell height, and 0
 * leaves the size to the face. The colour tests use Windows colour values, with red in the lowest
 * byte.
 */
#include "ui/caption_fit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace cantava;

namespace {

// A face whose glyphs are 0.6 of the height wide and whose cell is 1.25 of
// the character height, for a caption of `chars` characters.
TCaptionMeasure Smooth(int chars) {
  // The character count is captured by value because the returned function outlives this call.
  // Height 0 stands for 16 here. Example: 10 characters at -20 measure 120 by 25, and at cell
  // height 20 they measure 120 by 20.
  return [chars](int height) {
    const int h = height == 0 ? 16 : std::abs(height);
    const int cell = height > 0 ? h : h * 5 / 4;
    return TSize{chars * h * 6 / 10, cell};
  };
}

// A bitmap face: only some sizes exist, a request gets the largest not above it
// (the smallest one for less).
TCaptionMeasure Bitmap(int chars) {
  return [chars](int height) {
    static const int kSizes[] = {8, 10, 13, 16, 20, 24};
    int h = kSizes[0];
    // Relies on the sizes being in ascending order: the last one that does not exceed the request
    // wins. A request for 15 gives 13, and one for 5 keeps the 8 set above.
    for (int s : kSizes)
      if (s <= std::abs(height)) h = s;
    return TSize{chars * h * 6 / 10, h * 5 / 4};
  };
}

// The margin counts on both sides, and an exact fit is a fit.
bool FitsIn(TSize extent, TSize room, TSize margin) {
  return extent.cx + 2 * margin.cx <= room.cx && extent.cy + 2 * margin.cy <= room.cy;
}

// Worked from the formulas above: at -16 the 14 characters of "Highlight Font" are 134 wide, and
// with 2 * 6 make exactly 146, while -17 needs 154. The bitmap case ends at -15, not -13: any
// request below 16 already gets the 13 face, and the largest such request is the answer. A chosen
// 0 that does not fit becomes a positive cell height, here 12, because 72 + 8 fills the 80.
TEST(FittedFontHeight, keeps_the_chosen_size_when_it_fits_and_otherwise_takes_the_largest_that_fits) {
  struct Case {
    const char* what;
    int chosen;
    TSize room, margin;
    TCaptionMeasure measure;
    int want;
  } cases[] = {
      {"fits as chosen", -16, {200, 40}, {4, 2}, Smooth(10), -16},
      {"fits exactly with its margin", -20, {128, 29}, {4, 2}, Smooth(10), -20},
      {"one pixel too narrow for the margin", -20, {127, 29}, {4, 2}, Smooth(10), -19},
      {"too wide: \"Highlight Font\" at 24 px in a 146 px face", -24, {146, 34}, {6, 2}, Smooth(14), -16},
      {"too tall but narrow enough", -30, {400, 30}, {4, 2}, Smooth(4), -21},
      {"a cell height keeps its sign", 40, {100, 60}, {4, 2}, Smooth(10), 15},
      {"a bitmap face falls to a size it has", -24, {120, 40}, {4, 2}, Bitmap(12), -15},
      {"nothing fits: the smallest size", -24, {20, 10}, {4, 2}, Smooth(30), -kSmallestFittedHeight},
      {"the face's own size when it fits", 0, {200, 40}, {4, 2}, Smooth(10), 0},
      {"the face's own size shrunk from its cell", 0, {80, 40}, {4, 2}, Smooth(10), 12},
      {"a chosen size at the smallest stays the smallest", -6, {10, 10}, {4, 2}, Smooth(10), -6},
  };
  for (const Case& c : cases) {
    const int got = FittedFontHeight(c.chosen, c.room, c.margin, c.measure);
    EXPECT_EQ(got, c.want) << c.what;
    // A kept size was never shrunk, and the smallest height is returned even if it does not fit,
    // so the two checks below hold for neither.
    if (got == c.chosen || std::abs(got) == kSmallestFittedHeight) continue;
    // The largest: what was chosen is shrunk no further than needed.
    const int sign = got < 0 ? -1 : 1;
    // Adding the sign moves one step away from zero, the next larger size for either kind of
    // height; that one must no longer fit.
    EXPECT_TRUE(FitsIn(c.measure(got), c.room, c.margin)) << c.what;
    EXPECT_FALSE(FitsIn(c.measure(got + sign), c.room, c.margin)) << c.what;
  }
}

// Widths run from far too narrow to more than enough. The result must also stay negative, or a
// character height would turn into a cell height or the face's own size.
TEST(FittedFontHeight, never_grows_a_caption_beyond_the_chosen_size) {
  for (int chosen : {-8, -11, -16, -24, -40})
    for (int width : {40, 90, 150, 300, 1000}) {
      const int got = FittedFontHeight(chosen, {width, 60}, {4, 2}, Smooth(11));
      EXPECT_LE(std::abs(got), std::abs(chosen)) << chosen << " in " << width;
      EXPECT_LT(got, 0) << chosen << " in " << width;
    }
}

// The first row is the margin used in the "Highlight Font" case above. Even a 10 by 4 face keeps 2
// and 1, so the text does not touch the edge.
TEST(CaptionMargin, grows_with_the_face_and_never_vanishes) {
  EXPECT_EQ(CaptionMargin({146, 34}), (TSize{6, 2}));
  EXPECT_EQ(CaptionMargin({96, 21}), (TSize{4, 1}));
  EXPECT_EQ(CaptionMargin({10, 4}), (TSize{2, 1}));
}

// The text and background colours come back unchanged in every row; only the outline is added.
// Light text gets a black outline and dark text a white one. Red on black is left without one,
// while navy on black needs it.
TEST(ReadableCaptionColors, keep_the_chosen_colours_and_outline_only_text_lost_in_its_background) {
  constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kNavy = 0x800000,
                          kYellow = 0x00FFFF, kSilver = 0xC0C0C0, kFace = 0xF0F0F0;
  struct Case {
    const char* what;
    std::uint32_t text, back;
    bool outlined;
    std::uint32_t outline;
  } cases[] = {
      {"white on black, as the lyrics at an image", kWhite, kBlack, false, 0},
      {"red on black", kRed, kBlack, false, 0},
      {"black on a window background", kBlack, kWhite, false, 0},
      {"white on navy, the highlight", kWhite, kNavy, false, 0},
      {"white on white", kWhite, kWhite, true, kBlack},
      {"white on a button face", kWhite, kFace, true, kBlack},
      {"black on black", kBlack, kBlack, true, kWhite},
      {"navy on black", kNavy, kBlack, true, kWhite},
      {"yellow on white", kYellow, kWhite, true, kBlack},
      {"silver on white", kSilver, kWhite, true, kBlack},
  };
  for (const Case& c : cases) {
    // The extra high byte must be gone from the result, which is compared with the plain colour.
    const TCaptionColors got = ReadableCaptionColors(c.text | 0x12000000u, c.back);
    EXPECT_EQ(got.Text, c.text) << c.what;
    EXPECT_EQ(got.Back, c.back) << c.what;
    EXPECT_EQ(got.Outlined, c.outlined) << c.what;
    if (c.outlined) {
      EXPECT_EQ(got.Outline, c.outline) << c.what;
      // The outline itself stands out from the text.
      EXPECT_GT(ContrastRatio(got.Outline, got.Text), 4.0) << c.what;
    }
  }
  // 21 is the highest ratio, black against white, and 1 the lowest, a colour against itself. The
  // order of the two colours does not matter.
  EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(kRed, kRed), 1.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(kNavy, kWhite), ContrastRatio(kWhite, kNavy));
}

}  // namespace
