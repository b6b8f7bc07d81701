// The window's layout arithmetic: button scaling and places, row and title
// heights, the automatic width, the size limits and the editor's command line.
#include <gtest/gtest.h>

#include "window/editor_command.h"
#include "window/window_layout.h"

namespace cantava {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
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

TEST(ButtonScaling, OnA1280By1024ScreenButtonsBecome38By35AndTheRow41High) {
  // A 30 x 26 button with a 14 x 13 play glyph: the glyph rule gives only 26 x 24.
  const TButtonSize size = ScaledButtonSize(1280, 1024, 30, 26, 14, 13);
  EXPECT_EQ(size.W, 38);
  EXPECT_EQ(size.H, 35);
  EXPECT_EQ(size.H + 6, 41);
}

TEST(ButtonScaling, AGlyphLargerThanTheScaledButtonWins) {
  // On 800 x 600 the button would shrink to 23 x 20; a 16 x 16 glyph needs 30 x 30.
  const TButtonSize size = ScaledButtonSize(800, 600, 30, 26, 16, 16);
  EXPECT_EQ(size.W, 30);
  EXPECT_EQ(size.H, 30);
}

TEST(ButtonPlaces, TheViewButtonsAreSetApartFromThePlayerButtons) {
  // Width 38: a gap of 5 after each button, 19 after the fifth.
  const std::vector<int> lefts = ButtonLefts(10, 38, 4);
  const std::vector<int> expected = {2, 45, 88, 131, 174, 231, 274, 317, 360, 403};
  EXPECT_EQ(lefts, expected);
  // Width 30 (the design size): gap 4, then 15.
  EXPECT_EQ(ButtonLefts(10, 30, 4)[5], 2 + 5 * 30 + 4 * 4 + 15);
}

TEST(RowHeights, RowsAreThirtyPercentTallerThanTheFontAndTitlesFifteen) {
  EXPECT_EQ(RowHeightForFont(-16), 21);  // 20.8
  EXPECT_EQ(RowHeightForFont(15), 20);   // 19.5 to even
  EXPECT_EQ(RowHeightForFont(-25), 32);  // 32.5 to even
  EXPECT_EQ(TagInfoHeightFor(20, 3), 69);
  EXPECT_EQ(TagInfoHeightFor(16, 1), 18);  // 18.4
  EXPECT_EQ(TagInfoHeightFor(10, 3), 34);  // 34.5 to even
}

TEST(AutoWidth, TheWidestLineGetsElevenPercentMoreUpToMostOfTheScreen) {
  EXPECT_EQ(AutoClientWidth(300, 1024), 333);
  EXPECT_EQ(AutoClientWidth(450, 1280), 500);   // 499.5 to even
  EXPECT_EQ(AutoClientWidth(2000, 1024), 973);  // 972.8: a line longer than the screen
  EXPECT_EQ(AutoClientWidth(0, 1024), 0);
}

TEST(SizeLimits, AllButtonsFitWithThreeGapsAndOneHighlightedLineStays) {
  // btnNext at 403..441, btnPrev ends at 398: three gaps of 5.
  EXPECT_EQ(MinTrackWidth(441, 403, 398), 456);
  EXPECT_EQ(MinTrackHeight(600, 400, 26), 228);
}

TEST(ImageBar, ThePictureButtonsSitAtTheRightEdgeWithTheChooserBeforeThem) {
  const TImageBarLayout bar = ImageBarLayout(500, 8, 38);
  EXPECT_EQ(bar.nextLeft, 454);
  EXPECT_EQ(bar.prevLeft, 408);
  EXPECT_EQ(bar.chooserWidth, 392);
}

TEST(EditorCommandLine, BothPathsAreQuoted) {
  EXPECT_EQ(EditorCommandLine("C:\\Program Files\\Winamp\\VERSAPEN.EXE", "D:\\My Music\\song.mp3"),
            "\"C:\\Program Files\\Winamp\\VERSAPEN.EXE\" \"D:\\My Music\\song.mp3\"");
}

}  // namespace
}  // namespace cantava
