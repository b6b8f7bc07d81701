// The window's layout arithmetic: button scaling and places, row and title
// heights, the automatic width, the size limits and the editor's command line.
#include <gtest/gtest.h>

#include "window/editor_command.h"
#include "window/window_layout.h"

namespace cantava {
namespace {

TEST(RoundHalfEven, halves_go_to_the_even_neighbour) {
  EXPECT_EQ(RoundHalfEven(37.5), 38);
  EXPECT_EQ(RoundHalfEven(36.5), 36);
  EXPECT_EQ(RoundHalfEven(34.67), 35);
  EXPECT_EQ(RoundHalfEven(24.05), 24);
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundRatio(75, 2), 38);
  EXPECT_EQ(RoundRatio(73, 2), 36);
  EXPECT_EQ(RoundRatio(-5, 2), -2);
  EXPECT_EQ(RoundRatio(-7, 2), -4);
  EXPECT_EQ(RoundRatio(26624, 768), 35);
}

TEST(ButtonScaling, on_a1280_by1024_screen_buttons_become38_by35_and_the_row41_high) {
  // A 30 x 26 button with a 14 x 13 play glyph: the glyph rule gives only 26 x 24.
  const TButtonSize size = ScaledButtonSize(1280, 1024, 30, 26, 14, 13);
  EXPECT_EQ(size.W, 38);
  EXPECT_EQ(size.H, 35);
  EXPECT_EQ(size.H + 6, 41);
}

TEST(ButtonScaling, a_glyph_larger_than_the_scaled_button_wins) {
  // On 800 x 600 the button would shrink to 23 x 20; a 16 x 16 glyph needs 30 x 30.
  const TButtonSize size = ScaledButtonSize(800, 600, 30, 26, 16, 16);
  EXPECT_EQ(size.W, 30);
  EXPECT_EQ(size.H, 30);
}

TEST(ButtonScaling, at_every_resolution_buttons_follow_the_screen_and_the_resolution_and_stay_squareish) {
  // The created button is the design's 30 x 26 at 144 per inch, as the platform scaled it.
  struct Case {
    const char* what;
    int screenW, screenH, ppi, createdW, createdH, glyph;
    TButtonSize want;
  } cases[] = {
      {"96 ppi keeps the screen rule: 1280 x 1024", 1280, 1024, 96, 30, 26, 14, {38, 35}},
      {"96 ppi, 1024 x 768: the glyph's minimum", 1024, 768, 96, 20, 17, 16, {30, 30}},
      {"96 ppi, 1920 x 1080: no wider than the design shape", 1920, 1080, 96, 20, 17, 16, {35, 30}},
      {"96 ppi, 2560 x 1440", 2560, 1440, 96, 20, 17, 16, {38, 32}},
      {"96 ppi, a portrait screen: no taller than wide", 768, 1024, 96, 20, 17, 16, {30, 30}},
      {"120 ppi, 1280 x 1024", 1280, 1024, 120, 25, 22, 16, {38, 38}},
      {"144 ppi, 1024 x 768", 1024, 768, 144, 30, 26, 16, {45, 45}},
      {"144 ppi, 1920 x 1080, a laptop", 1920, 1080, 144, 30, 26, 16, {45, 45}},
      {"144 ppi, 3840 x 2160", 3840, 2160, 144, 30, 26, 16, {57, 48}},
      {"no resolution counts as 96", 1280, 1024, 0, 30, 26, 14, {38, 35}},
  };
  for (const Case& c : cases) {
    const TButtonSize got =
        ButtonSizeForScreen(c.screenW, c.screenH, c.ppi, c.createdW, c.createdH, c.glyph, c.glyph);
    EXPECT_EQ(got.W, c.want.W) << c.what;
    EXPECT_EQ(got.H, c.want.H) << c.what;
    EXPECT_LE(got.H, got.W) << c.what;
    EXPECT_LE(got.W * 26, (got.H + 2) * 30) << c.what;  // the design shape, give or take rounding
  }
}

TEST(ButtonPlaces, the_view_buttons_are_set_apart_from_the_player_buttons) {
  // Width 38: a gap of 5 after each button, 19 after the fifth.
  const std::vector<int> lefts = ButtonLefts(10, 38, 4);
  const std::vector<int> expected = {2, 45, 88, 131, 174, 231, 274, 317, 360, 403};
  EXPECT_EQ(lefts, expected);
  // Width 30 (the design size): gap 4, then 15.
  EXPECT_EQ(ButtonLefts(10, 30, 4)[5], 2 + 5 * 30 + 4 * 4 + 15);
}

TEST(ImageBar, buttons_and_chooser_stay_inside_the_bar_at_every_width_and_resolution) {
  struct Case {
    const char* what;
    int width, margin, button, chooser, design;
    TImageBarPlaces want;
  } cases[] = {
      {"96 ppi, the first window", 496, 5, 30, 21, 33, {461, 426, 416, 40, 5, 9}},
      {"144 ppi, the first window", 616, 8, 45, 30, 49, {563, 510, 494, 61, 8, 15}},
      {"a short button keeps the design height", 400, 8, 20, 24, 49, {372, 344, 328, 49, 14, 12}},
      {"narrower than the buttons need: an empty chooser", 60, 5, 30, 21, 33, {25, -10, 0, 40, 5, 9}},
  };
  for (const Case& c : cases) {
    const TImageBarPlaces got = ImageBarPlaces(c.width, c.margin, c.button, c.button, c.chooser, c.design);
    EXPECT_EQ(got.nextLeft, c.want.nextLeft) << c.what;
    EXPECT_EQ(got.prevLeft, c.want.prevLeft) << c.what;
    EXPECT_EQ(got.chooserWidth, c.want.chooserWidth) << c.what;
    EXPECT_EQ(got.barHeight, c.want.barHeight) << c.what;
    EXPECT_EQ(got.buttonTop, c.want.buttonTop) << c.what;
    EXPECT_EQ(got.chooserTop, c.want.chooserTop) << c.what;
  }
  // From the narrowest window up: the next button ends a margin inside the bar,
  // and both buttons and the chooser fit between the bar's top and bottom.
  for (int width = 130; width <= 2000; width += 37) {
    const TImageBarPlaces p = ImageBarPlaces(width, 8, 45, 45, 30, 49);
    EXPECT_EQ(p.nextLeft + 45 + 8, width) << width;
    EXPECT_LE(p.prevLeft + 45, p.nextLeft) << width;
    EXPECT_LE(8 + p.chooserWidth + 8, p.prevLeft) << width;
    EXPECT_GE(p.buttonTop, 0);
    EXPECT_LE(p.buttonTop + 45, p.barHeight);
    EXPECT_LE(p.chooserTop + 30, p.barHeight);
  }
}

TEST(RowHeights, rows_are_thirty_percent_taller_than_the_font_and_titles_fifteen) {
  EXPECT_EQ(RowHeightForFont(-16), 21);  // 20.8
  EXPECT_EQ(RowHeightForFont(15), 20);   // 19.5 to even
  EXPECT_EQ(RowHeightForFont(-25), 32);  // 32.5 to even
  EXPECT_EQ(TagInfoHeightFor(20, 3), 69);
  EXPECT_EQ(TagInfoHeightFor(16, 1), 18);  // 18.4
  EXPECT_EQ(TagInfoHeightFor(10, 3), 34);  // 34.5 to even
}

TEST(AutoWidth, the_widest_line_gets_eleven_percent_more_up_to_most_of_the_screen) {
  EXPECT_EQ(AutoClientWidth(300, 1024), 333);
  EXPECT_EQ(AutoClientWidth(450, 1280), 500);   // 499.5 to even
  EXPECT_EQ(AutoClientWidth(2000, 1024), 973);  // 972.8: a line longer than the screen
  EXPECT_EQ(AutoClientWidth(0, 1024), 0);
}

TEST(SizeLimits, all_buttons_fit_with_three_gaps_and_one_highlighted_line_stays) {
  // btnNext at 403..441, btnPrev ends at 398: three gaps of 5.
  EXPECT_EQ(MinTrackWidth(441, 403, 398), 456);
  EXPECT_EQ(MinTrackHeight(600, 400, 26), 228);
}

TEST(ImageBar, the_picture_buttons_sit_at_the_right_edge_with_the_chooser_before_them) {
  const TImageBarLayout bar = ImageBarLayout(500, 8, 38);
  EXPECT_EQ(bar.nextLeft, 454);
  EXPECT_EQ(bar.prevLeft, 408);
  EXPECT_EQ(bar.chooserWidth, 392);
}

TEST(EditorCommandLine, both_paths_are_quoted) {
  EXPECT_EQ(EditorCommandLine("C:\\Program Files\\Winamp\\VERSAPEN.EXE", "D:\\My Music\\song.mp3"),
            "\"C:\\Program Files\\Winamp\\VERSAPEN.EXE\" \"D:\\My Music\\song.mp3\"");
}

}  // namespace
}  // namespace cantava
