/*
 * Checks the scroll bar arithmetic without a window: fitting page and position into a range,
 * finding which values changed, and turning a scroll action into a new position. The results share
 * one rule, that a position stays between min and max - page + 1, or max when the page is 0.
 */
#include "tablist/scroll_params.h"

#include <gtest/gtest.h>

#include <climits>

#include "util/errors.h"

using namespace cantava;

namespace {

TEST(ScrollParams, the_page_is_cut_to_the_range_and_the_position_kept_inside) {
  EXPECT_EQ(ClampScrollParams(990, 0, 999, 20), (TScrollParams{980, 0, 999, 20}));
  // Only ten values lie in 0 to 9, so the page becomes 10 and leaves 0 as the one possible
  // position.
  EXPECT_EQ(ClampScrollParams(5, 0, 9, 50), (TScrollParams{0, 0, 9, 10}));
  EXPECT_EQ(ClampScrollParams(-4, 2, 9, 0), (TScrollParams{2, 2, 9, 0}));
  EXPECT_EQ(ClampScrollParams(50, 2, 9, 1), (TScrollParams{9, 2, 9, 1}));
  // The number of values in this range does not fit in an int.
  EXPECT_EQ(ClampScrollParams(INT_MAX, INT_MIN, INT_MAX, 0).Position, INT_MAX);
  EXPECT_EQ(ClampScrollParams(5, 7, 7, 0), (TScrollParams{7, 7, 7, 0}));
}

TEST(ScrollParams, max_below_min_is_refused) {
  try {
    ClampScrollParams(0, 5, 4, 0);
    FAIL() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Max<Min");
  }
}

TEST(ScrollParams, the_mask_names_only_what_changed) {
  TScrollMask m = ScrollMaskFor({0, 0, 100, 0}, {0, 0, 200, 0});
  EXPECT_TRUE(m.Range);
  EXPECT_FALSE(m.Page || m.Position);
  m = ScrollMaskFor({0, 0, 100, 0}, {3, 0, 100, 5});
  EXPECT_FALSE(m.Range);
  EXPECT_TRUE(m.Page && m.Position);
}

TEST(ScrollParams, scroll_actions_step_and_stay_inside_the_range) {
  TScrollParams now{500, 0, 999, 20};
  EXPECT_EQ(ScrollTargetFor(scLineUp, now, 3, 50, 0), 497);
  EXPECT_EQ(ScrollTargetFor(scLineDown, now, 3, 50, 0), 503);
  EXPECT_EQ(ScrollTargetFor(scPageUp, now, 3, 50, 0), 450);
  // 500 + 600 passes the end, so the result is 999 - 20 + 1 = 980.
  EXPECT_EQ(ScrollTargetFor(scPageDown, now, 3, 600, 0), 980);
  EXPECT_EQ(ScrollTargetFor(scTrack, now, 3, 50, 70000), 980);
  EXPECT_EQ(ScrollTargetFor(scTrack, {0, 0, 1000000, 10}, 1, 1, 70000), 70000);
  EXPECT_EQ(ScrollTargetFor(scTop, now, 3, 50, 0), 0);
  EXPECT_EQ(ScrollTargetFor(scBottom, now, 3, 50, 0), 980);
  EXPECT_EQ(ScrollTargetFor(scPosition, now, 3, 50, 123), 500);  // the last track position stays
  EXPECT_EQ(ScrollTargetFor(scEndScroll, now, 3, 50, 123), 500);
  EXPECT_EQ(ScrollTargetFor(scLineDown, {INT_MAX, 0, INT_MAX, 0}, INT_MAX, 1, 0), INT_MAX);
  // The result is one above INT_MIN, so it is not clamped.
  EXPECT_EQ(ScrollTargetFor(scLineUp, {0, INT_MIN, 0, 0}, INT_MAX, 1, 0), -INT_MAX);
}

}  // namespace
