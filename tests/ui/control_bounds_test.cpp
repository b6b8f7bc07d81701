/*
 * Checks the plain arithmetic on bounds and sizes, where no window is needed: telling a move from
 * a resize, and converting between a window's size and its client size.
 */
#include "ui/control_bounds.h"

#include <gtest/gtest.h>

using namespace cantava;

namespace {

TEST(ControlBounds, tells_a_move_from_a_resize) {
  const TRect at = Bounds(10, 20, 100, 50);
  EXPECT_EQ(CompareBounds(at, at), (TBoundsChange{false, false}));
  EXPECT_FALSE(CompareBounds(at, at).Any());
  EXPECT_EQ(CompareBounds(at, Bounds(11, 20, 100, 50)), (TBoundsChange{true, false}));
  EXPECT_EQ(CompareBounds(at, Bounds(10, 20, 100, 51)), (TBoundsChange{false, true}));
  // Moving the left edge alone both moves and resizes.
  EXPECT_EQ(CompareBounds(at, Rect(0, 20, 110, 70)), (TBoundsChange{true, true}));
}

TEST(ControlBounds, a_client_size_keeps_the_frame_and_a_frame_never_leaves_less_than_nothing) {
  // A frame of 8 by 27 around the client area.
  EXPECT_EQ(SizeForClient(TSize{328, 267}, TSize{320, 240}, TSize{720, 900}), (TSize{728, 927}));
  // Equal window and client sizes mean a frame of zero, so an empty client needs an empty window.
  EXPECT_EQ(SizeForClient(TSize{100, 100}, TSize{100, 100}, TSize{0, 0}), (TSize{0, 0}));
  EXPECT_EQ(ClientInside(TSize{328, 267}, TSize{8, 27}), (TSize{320, 240}));
  // 4 - 8 and 10 - 27 are negative, so both sides stop at 0.
  EXPECT_EQ(ClientInside(TSize{4, 10}, TSize{8, 27}), (TSize{0, 0}));
}

}  // namespace
