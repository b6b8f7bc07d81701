// Where the lyrics window opens: a saved place that leaves at least a
// 40 x 40 corner on a monitor stays; one that does not is moved onto the
// nearest work area as little as it takes, its size kept where it fits.
#include "settings/window_place.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>

namespace cantava {
namespace {

const TDesktopRect kScreen{0, 0, 1024, 768};
// A second monitor to the left of the first, a little higher.
const TDesktopRect kLeftScreen{-1280, -100, 0, 924};

struct TShowCase {
  const char* what;
  TWindowPlace window;
  bool showsEnough;
};

std::string NameOf(const ::testing::TestParamInfo<TShowCase>& info) {
  std::string name;
  for (const char* c = info.param.what; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

class SavedPlace : public ::testing::TestWithParam<TShowCase> {};

TEST_P(SavedPlace, stays_only_with_a_40_by_40_corner_on_a_monitor) {
  const TShowCase& c = GetParam();
  EXPECT_EQ(ShowsEnough(c.window, {kScreen, kLeftScreen}), c.showsEnough);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SavedPlace,
    ::testing::Values(TShowCase{"wholly on the screen", {100, 100, 400, 300}, true},
                      TShowCase{"40 by 40 at the bottom right corner", {984, 728, 400, 300}, true},
                      TShowCase{"39 pixels wide on the screen", {985, 100, 400, 300}, false},
                      TShowCase{"39 pixels high on the screen", {100, 729, 400, 300}, false},
                      TShowCase{"far right as after a monitor was removed", {3000, 200, 400, 300}, false},
                      TShowCase{"far above", {100, -5000, 400, 300}, false},
                      TShowCase{"on the monitor to the left", {-1000, 0, 400, 300}, true},
                      TShowCase{"below the left monitor", {-600, 930, 400, 300}, false},
                      TShowCase{"30 by 30 wholly on the screen", {10, 10, 30, 30}, true},
                      // Split between two monitors it counts on neither: moved, which does no harm.
                      TShowCase{"30 by 30 split between both monitors", {-15, 10, 30, 30}, false},
                      TShowCase{"30 by 30 one pixel above both monitors", {-15, -101, 30, 30}, false},
                      TShowCase{"at the far end of 32 bits", {INT_MAX - 5, INT_MAX - 5, 400, 300}, false},
                      TShowCase{"of no size", {100, 100, 0, 0}, false},
                      TShowCase{"of a negative size", {100, 100, -400, -300}, false}),
    NameOf);

TEST(WindowPlace, a_lost_window_moves_wholly_onto_the_work_area_as_little_as_it_takes) {
  const TDesktopRect work{0, 0, 1024, 728};  // the task bar below
  EXPECT_EQ(MovedOnto({3000, 200, 400, 300}, work), (TWindowPlace{624, 200, 400, 300}));
  EXPECT_EQ(MovedOnto({100, -5000, 400, 300}, work), (TWindowPlace{100, 0, 400, 300}));
  EXPECT_EQ(MovedOnto({-900, 900, 400, 300}, work), (TWindowPlace{0, 428, 400, 300}));
  EXPECT_EQ(MovedOnto({INT_MAX - 5, INT_MIN, 400, 300}, work), (TWindowPlace{624, 0, 400, 300}));
  EXPECT_EQ(MovedOnto({100, 100, 400, 300}, work), (TWindowPlace{100, 100, 400, 300})) << "already inside";
}

TEST(WindowPlace, a_window_larger_than_the_work_area_is_cut_to_it) {
  const TDesktopRect work{-1280, -100, 0, 924};
  EXPECT_EQ(MovedOnto({-5000, 0, 2000, 300}, work), (TWindowPlace{-1280, 0, 1280, 300}));
  EXPECT_EQ(MovedOnto({-5000, -2000, 3000, 4000}, work), (TWindowPlace{-1280, -100, 1280, 1024}));
}

TEST(WindowPlace, only_a_place_that_shows_too_little_is_moved) {
  const TDesktopRect work{0, 0, 1024, 728};
  EXPECT_EQ(PlaceOnScreen({984, 728, 400, 300}, {kScreen}, work), (TWindowPlace{984, 728, 400, 300}))
      << "a corner of 40 x 40 is left where it is, also under the task bar";
  EXPECT_EQ(PlaceOnScreen({3000, 2000, 400, 300}, {kScreen}, work), (TWindowPlace{624, 428, 400, 300}));
  EXPECT_EQ(PlaceOnScreen({3000, 2000, 400, 300}, {}, work), (TWindowPlace{624, 428, 400, 300}))
      << "no monitor known: the work area given";
}

}  // namespace
}  // namespace cantava
