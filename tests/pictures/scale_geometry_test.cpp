/*
 * Checks the arithmetic that places a picture in a control and divides the control's edge into
 * frame stages, using plain numbers throughout. PictureAreaOf turns a client size into a picture
 * area, and PictureDestination turns that area, the client size and the bitmap size into an
 * optional destination with a stretched flag. The scale-to-fit rule is driven mainly by a table of
 * cases, the other styles by single tests with hand-worked offsets. In the expected values Rect
 * takes four edges, while Bounds takes a corner and a size.
 */
#include "pictures/scale_geometry.h"

#include <gtest/gtest.h>

namespace cantava {
namespace {

// A client size whose picture area is availW x availH.
TRect AreaFor(int availW, int availH) {
  // Adding 8 and 6 undoes the insets: a client width W gives left 3 and right W - 6, which counts
  // as W - 8 pixels, and a height H gives H - 6. The client size passed along with this area has
  // to be the enlarged one, such as 108 x 106 for 100 x 100.
  return PictureAreaOf(availW + 8, availH + 6);
}

TEST(PictureArea, has_fixed_insets_whatever_the_frame) {
  EXPECT_EQ(PictureAreaOf(100, 80), Rect(3, 4, 94, 77));
  // The right and bottom edges belong to the area here: 94 - 3 + 1 = 92 and 77 - 4 + 1 = 74.
  EXPECT_EQ(AvailableWidth(PictureAreaOf(100, 80)), 92);
  EXPECT_EQ(AvailableHeight(PictureAreaOf(100, 80)), 74);
}

struct TFitCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold just
  // letters, digits and underscores.
  const char* what;
  int availW, availH, picW, picH;
  TRect dest;  // relative to the area's top-left corner
  bool stretched;
};

class FitRule : public ::testing::TestWithParam<TFitCase> {};

TEST_P(FitRule, places_the_picture_centred_in_its_area) {
  const TFitCase& c = GetParam();
  TRect area = AreaFor(c.availW, c.availH);
  auto draw = PictureDestination(ssScale, true, area, c.availW + 8, c.availH + 6, c.picW, c.picH);
  ASSERT_TRUE(draw.has_value());
  // The table's rectangles start at the area's corner, the result at the client's, so the expected
  // edges move by (3, 4).
  TRect want = Rect(area.Left + c.dest.Left, area.Top + c.dest.Top, area.Left + c.dest.Right,
                    area.Top + c.dest.Bottom);
  EXPECT_EQ(draw->Dest, want);
  EXPECT_EQ(draw->Stretched, c.stretched);
}

// The smaller side ratio is the scale, and from 1 to 1.2 the picture keeps its natural size. The
// tall picture gets min(200 / 100, 100 / 400) = 0.25, hence 25 x 100, and its left offset 87.5 is
// cut to 87. The prefix makes these tests run as Cases/FitRule, so a filter of FitRule.* selects
// the plain tests below and not this table.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRule,
    ::testing::Values(
        // s = 1.1: within a fifth, kept at natural size and centred
        TFitCase{"grows_by_less_than_a_fifth", 110, 90, 100, 50, Bounds(5, 20, 100, 50), false},
        TFitCase{"fits_exactly", 100, 100, 100, 100, Bounds(0, 0, 100, 100), false},
        TFitCase{"grows_by_half", 150, 150, 100, 100, Bounds(0, 0, 150, 150), true},
        TFitCase{"shrinks_to_half", 200, 200, 400, 100, Bounds(0, 75, 200, 50), true},
        TFitCase{"tall_picture_shrinks_to_the_height", 200, 100, 100, 400, Bounds(87, 0, 25, 100), true},
        // s = 1.2 at most counts as natural size
        TFitCase{"grows_by_exactly_a_fifth", 120, 120, 100, 100, Bounds(10, 10, 100, 100), false},
        TFitCase{"grows_by_just_over_a_fifth", 121, 121, 100, 100, Bounds(0, 0, 121, 121), true},
        // 100 x 77 in 130 x 130: s = 1.3 exactly, 77 x 1.3 = 100.1
        TFitCase{"a_side_that_scales_to_a_whole_number_keeps_it", 130, 130, 100, 77, Bounds(0, 15, 130, 100),
                 true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FitRule, a_picture_larger_than_its_area_in_one_direction_is_shrunk_to_fit_both) {
  // The width ratio 1.5 would allow growth, but the height ratio 100 / 200 = 0.5 is smaller and
  // decides.
  TFitSize fit = FitPicture(300, 100, 200, 200);
  EXPECT_EQ(fit, (TFitSize{100, 100, true}));
}

TEST(FitRule, never_exceeds_the_area) {
  // Pictures run from 1 x 3 to 393 x 787, so growing, natural size and shrinking all occur.
  for (int side = 1; side < 400; side += 7) {
    TFitSize fit = FitPicture(131, 77, side, side * 2 + 1);
    EXPECT_LE(fit.Width, 131);
    EXPECT_LE(fit.Height, 77);
  }
}

TEST(FitRule, an_empty_bitmap_draws_nothing_in_any_style) {
  // A zero side gives no usable ratio, and a zero height alone is enough to get the empty result.
  for (TScaleStyle style : {ssNormal, ssScale, ssStretchXY, ssStretchX, ssStretchY}) {
    EXPECT_FALSE(PictureDestination(style, true, AreaFor(100, 100), 108, 106, 0, 0).has_value());
    EXPECT_FALSE(PictureDestination(style, true, AreaFor(100, 100), 108, 106, 10, 0).has_value());
  }
}

// The insets take 8 and 6 pixels, so the room left is -4 x -2.
TEST(FitRule, a_control_without_room_draws_nothing_instead_of_a_mirrored_picture) {
  // A 4 x 4 control leaves a negative picture area.
  EXPECT_FALSE(PictureDestination(ssScale, true, PictureAreaOf(4, 4), 4, 4, 50, 50).has_value());
}

TEST(FitRule, with_center_off_sits_at_the_area_corner_with_its_fitted_size) {
  TRect area = AreaFor(200, 200);
  auto draw = PictureDestination(ssScale, false, area, 208, 206, 400, 100);
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->Dest, Bounds(area.Left, area.Top, 200, 50));
}

TEST(ScaleStyles, normal_centres_a_smaller_picture_and_lets_a_larger_one_overflow) {
  TRect area = AreaFor(100, 80);  // client 108 x 86, area from (3, 4)
  auto small = PictureDestination(ssNormal, true, area, 108, 86, 40, 20);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->Dest, Bounds(3 + 30, 4 + 30, 40, 20));
  EXPECT_FALSE(small->Stretched);

  auto large = PictureDestination(ssNormal, true, area, 108, 86, 300, 50);
  ASSERT_TRUE(large);
  // Each axis is centred by itself: the overflowing width leaves the left edge at 3, while the
  // height still gets (80 - 50) / 2 = 15.
  EXPECT_EQ(large->Dest, Bounds(3, 4 + 15, 300, 50)) << "wider than the area: not moved left";

  auto corner = PictureDestination(ssNormal, false, area, 108, 86, 40, 20);
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->Dest, Bounds(3, 4, 40, 20));
}

TEST(ScaleStyles, stretch_xy_covers_the_whole_client_frame_included) {
  auto draw = PictureDestination(ssStretchXY, true, AreaFor(100, 80), 108, 86, 10, 10);
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->Dest, Rect(0, 0, 108, 86));
  EXPECT_TRUE(draw->Stretched);
}

TEST(ScaleStyles, stretch_x_takes_the_full_width_and_keeps_the_height) {
  auto centred = PictureDestination(ssStretchX, true, AreaFor(100, 80), 108, 86, 10, 20);
  ASSERT_TRUE(centred);
  // Centring uses the client height, not the area's: (86 - 20) / 2 = 33.
  EXPECT_EQ(centred->Dest, Rect(0, 33, 108, 53));
  auto top = PictureDestination(ssStretchX, false, AreaFor(100, 80), 108, 86, 10, 20);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->Dest, Rect(0, 0, 108, 20));
  // taller than the control: a negative offset, truncated toward zero
  auto tall = PictureDestination(ssStretchX, true, AreaFor(100, 80), 108, 86, 10, 101);
  ASSERT_TRUE(tall);
  // (86 - 101) / 2 is -7.5; rounding down instead of truncating would give -8.
  EXPECT_EQ(tall->Dest.Top, -7);
}

TEST(ScaleStyles, stretch_y_takes_the_full_height_and_keeps_the_width) {
  auto centred = PictureDestination(ssStretchY, true, AreaFor(100, 80), 108, 86, 30, 5);
  ASSERT_TRUE(centred);
  EXPECT_EQ(centred->Dest, Rect(39, 0, 69, 86));
  EXPECT_TRUE(centred->Stretched);
  auto left = PictureDestination(ssStretchY, false, AreaFor(100, 80), 108, 86, 30, 5);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->Dest, Rect(0, 0, 30, 86));
}

TEST(Frame, none_when_border_and_bevels_are_off) {
  TFrameLayout f = LayoutFrame(Rect(0, 0, 50, 40), 0, bvNone, bvNone, 2);
  EXPECT_TRUE(f.Stages.empty());
  EXPECT_EQ(f.Inside, Rect(0, 0, 50, 40));
}

TEST(Frame, border_then_outer_then_inner_bevel_each_shrinking_the_rest) {
  TFrameLayout f = LayoutFrame(Rect(0, 0, 50, 40), 1, bvRaised, bvLowered, 2);
  // Each stage starts where the one before ends, so the insets add up to 1 + 2 + 2 = 5. Lowered
  // uses the same two colours as raised, swapped.
  ASSERT_EQ(f.Stages.size(), 3u);
  EXPECT_EQ(f.Stages[0], (TFrameStage{Rect(0, 0, 50, 40), 1, clBlack, clBlack}));
  EXPECT_EQ(f.Stages[1], (TFrameStage{Rect(1, 1, 49, 39), 2, clBtnHighlight, clBtnShadow}));
  EXPECT_EQ(f.Stages[2], (TFrameStage{Rect(3, 3, 47, 37), 2, clBtnShadow, clBtnHighlight}));
  EXPECT_EQ(f.Inside, Rect(5, 5, 45, 35));
}

TEST(Frame, an_inner_bevel_alone_takes_its_width) {
  TFrameLayout f = LayoutFrame(Rect(0, 0, 50, 40), 0, bvNone, bvRaised, 1);
  ASSERT_EQ(f.Stages.size(), 1u);
  EXPECT_EQ(f.Inside, Rect(1, 1, 49, 39));
}

TEST(WrenBevel, is_one_pixel_up_to_640_pixel_screens_and_two_beyond) {
  EXPECT_EQ(WrenBevelWidthFor(320), 1);
  EXPECT_EQ(WrenBevelWidthFor(640), 1);
  EXPECT_EQ(WrenBevelWidthFor(641), 2);
  EXPECT_EQ(WrenBevelWidthFor(1024), 2);
}

}  // namespace
}  // namespace cantava
