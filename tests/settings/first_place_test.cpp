/*
 * Runs a table of screens through FirstWindowPlace, compares each returned place with the wanted
 * one, and checks that the right and bottom edges stay on the screen.
 */
#include "settings/first_place.h"

#include <gtest/gtest.h>

using namespace cantava;

namespace {

TEST(FirstWindowPlace, takes_a_share_of_the_screen_but_never_less_than_the_resolution_needs) {
  // The shares agree with whole-number units: 1024 / 10 = 102 and 102 * 5 = 510, not 512; 768 / 20
  // = 38 and 38 * 13 = 494.
  struct Case {
    const char* what;
    TScreenSize screen;
    TWindowPlace want;
  } cases[] = {
      {"1024 x 768 at 96 ppi: half the width, 13/20 of the height", {1024, 768, 96}, {102, 38, 510, 494}},
      {"1280 x 1024 at 96 ppi", {1280, 1024, 96}, {128, 51, 640, 663}},
      {"1024 x 768 at 120 ppi", {1024, 768, 120}, {102, 38, 533, 517}},
      {"1024 x 768 at 144 ppi", {1024, 768, 144}, {102, 38, 640, 620}},
      {"1920 x 1080 at 144 ppi: the share is enough", {1920, 1080, 144}, {192, 54, 960, 702}},
      {"800 x 600 at 144 ppi: moved in and cut to the screen", {800, 600, 144}, {80, 0, 640, 600}},
      {"640 x 480 at 144 ppi: the whole screen", {640, 480, 144}, {0, 0, 640, 480}},
      {"no resolution counts as 96", {1024, 768, 0}, {102, 38, 510, 494}},
  };
  for (const Case& c : cases) {
    const TWindowPlace got = FirstWindowPlace(c.screen);
    EXPECT_EQ(got, c.want) << c.what << ": got " << got.Left << "," << got.Top << " " << got.Width << "x"
                           << got.Height;
    // Holds for each row whatever its wanted numbers say, so a mistaken row cannot permit a window
    // off the screen.
    EXPECT_LE(got.Left + got.Width, c.screen.Width) << c.what;
    EXPECT_LE(got.Top + got.Height, c.screen.Height) << c.what;
  }
}

}  // namespace
