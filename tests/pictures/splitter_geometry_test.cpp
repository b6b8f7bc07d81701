/*
 * Checks the arithmetic behind a splitter bar on lists of sibling rectangles. FindResizeTarget
 * picks the neighbour by index, UpperLimit works out how large it may grow, and ComputeNewSize
 * turns a mouse position into a pending size and a drag offset. The offset then places the drag
 * line through DragLineRect, and the pending size gives the neighbour's final rectangle through
 * ResizedBounds. The tests follow that order with both ends of the range, hidden siblings and the
 * four sides.
 */
#include "pictures/splitter_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace cantava {
namespace {

// The full-screen arrangement: a top panel, a 2-pixel bar below it, and a
// client-aligned bottom panel, on a client area of 800 x 600.
struct FullScreenArrangement : ::testing::Test {
  // Must stay ahead of the members below, whose initialisers read it. They hold copies, so a test
  // may change or extend the list without altering bar, top or limit.
  std::vector<TSplitterSibling> controls{
      {alTop, Rect(0, 0, 800, 65)},
      {alTop, Rect(0, 65, 800, 67)},
      {alClient, Rect(0, 67, 800, 600)},
  };
  TRect bar = controls[1].Bounds;
  TRect top = controls[0].Bounds;
  // Client height less the minimum and the aligned siblings, with the target's own height added
  // back: 600 - 30 - (65 + 2) + 65 = 568.
  int limit = UpperLimit(alTop, 800, 600, 30, controls, controls[0].Bounds);
};

TEST_F(FullScreenArrangement, resizes_the_top_panel_from_30_to_client_height_less_32) {
  EXPECT_EQ(FindResizeTarget(alTop, bar, controls), 0);
  EXPECT_EQ(limit, 600 - 32);
  TPoint press{10, 1};
  // The size changes by the distance from the press point, not by the raw position: 65 + (101 - 1)
  // = 165.
  EXPECT_EQ(ComputeNewSize(alTop, top, 30, limit, press, 10, 1 + 100).PendingSize, 165);
  EXPECT_EQ(ComputeNewSize(alTop, top, 30, limit, press, 10, 1 - 35).PendingSize, 30);
  EXPECT_EQ(ComputeNewSize(alTop, top, 30, limit, press, 10, 1 + 503).PendingSize, 568);
}

TEST_F(FullScreenArrangement, dragging_past_a_limit_stops_the_line_at_the_limit) {
  TPoint press{10, 1};
  TSplitterDragStep down = ComputeNewSize(alTop, top, 30, limit, press, 10, 1000);
  EXPECT_EQ(down.PendingSize, 568);
  // The offset follows the limited size, not the mouse: 568 - 65 = 503, which moves the bar from
  // 65 to 568.
  EXPECT_EQ(DragLineRect(alTop, bar, down.DragOffset), Rect(0, 568, 800, 570)) << "30 pixels left below";

  TSplitterDragStep up = ComputeNewSize(alTop, top, 30, limit, press, 10, -100);
  EXPECT_EQ(up.PendingSize, 30);
  EXPECT_EQ(DragLineRect(alTop, bar, up.DragOffset), Rect(0, 30, 800, 32));
}

TEST_F(FullScreenArrangement, applying_the_size_keeps_the_top_panel_at_the_top) {
  EXPECT_EQ(ResizedBounds(alTop, top, 200), Rect(0, 0, 800, 200));
}

TEST_F(FullScreenArrangement, hidden_neighbours_are_neither_targets_nor_counted) {
  controls[0].Visible = false;
  EXPECT_EQ(FindResizeTarget(alTop, bar, controls), -1);
  controls[0].Visible = true;
  // If this hidden 40-pixel panel were counted, the limit would drop to 528.
  controls.push_back({alBottom, Rect(0, 560, 800, 600), false});
  EXPECT_EQ(UpperLimit(alTop, 800, 600, 30, controls, top), 568);
}

TEST(SplitterTarget, bars_aligned_none_or_client_or_without_a_neighbour_have_none) {
  std::vector<TSplitterSibling> controls{{alLeft, Rect(0, 0, 100, 300)}, {alLeft, Rect(100, 0, 103, 300)}};
  TRect bar = controls[1].Bounds;
  EXPECT_EQ(FindResizeTarget(alLeft, bar, controls), 0);
  EXPECT_EQ(FindResizeTarget(alNone, bar, controls), -1);
  EXPECT_EQ(FindResizeTarget(alClient, bar, controls), -1);
  EXPECT_EQ(FindResizeTarget(alRight, bar, controls), -1) << "nothing to the right";
  EXPECT_EQ(FindResizeTarget(alTop, bar, controls), -1) << "nothing above";
}

TEST(SplitterTarget, looks_one_pixel_outside_the_aligned_side_with_exclusive_right_and_bottom_edges) {
  std::vector<TSplitterSibling> controls{{alClient, Rect(0, 0, 200, 220)},
                                         {alBottom, Rect(0, 220, 200, 222)},
                                         {alBottom, Rect(0, 222, 200, 300)}};
  // The bar's exclusive bottom, 222, is already the first row outside it, so that row is looked up
  // and lies in the panel below.
  EXPECT_EQ(FindResizeTarget(alBottom, controls[1].Bounds, controls), 2);
  std::vector<TSplitterSibling> right{{alRight, Rect(50, 0, 53, 100)}, {alRight, Rect(53, 0, 120, 100)}};
  EXPECT_EQ(FindResizeTarget(alRight, right[0].Bounds, right), 1);
  // the first control in the parent's order wins when two hold the point
  std::vector<TSplitterSibling> overlapping{
      {alNone, Rect(0, 0, 10, 10)}, {alTop, Rect(0, 0, 50, 10)}, {alTop, Rect(0, 10, 50, 12)}};
  // The winner is just 10 pixels wide, so the point looked up lies near the bar's left end; its
  // middle, at 25, would miss. The neighbour's own alignment plays no part, as alNone is accepted.
  EXPECT_EQ(FindResizeTarget(alTop, overlapping[2].Bounds, overlapping), 0);
}

TEST(SplitterDrag, a_bottom_neighbour_keeps_its_bottom_edge) {
  std::vector<TSplitterSibling> controls{{alClient, Rect(0, 0, 200, 220)},
                                         {alBottom, Rect(0, 220, 200, 222)},
                                         {alBottom, Rect(0, 222, 200, 300)}};
  TRect target = controls[2].Bounds;
  int limit = UpperLimit(alBottom, 200, 300, 30, controls, target);
  EXPECT_EQ(limit, 300 - 30 - 2);
  TSplitterDragStep step = ComputeNewSize(alBottom, target, 30, limit, TPoint{5, 1}, 5, 1 - 20);
  // For a bottom neighbour the sign turns round: moving up by 20 enlarges it from 78 to 98.
  EXPECT_EQ(step.PendingSize, 98);
  EXPECT_EQ(ResizedBounds(alBottom, target, step.PendingSize), Rect(0, 202, 200, 300));

  TSplitterDragStep down = ComputeNewSize(alBottom, target, 30, limit, TPoint{5, 1}, 5, 1 + 500);
  EXPECT_EQ(down.PendingSize, 30);
  // Going from 78 to the minimum 30 leaves 48 pixels of travel, so the line stops at 220 + 48 =
  // 268.
  EXPECT_EQ(DragLineRect(alBottom, controls[1].Bounds, down.DragOffset), Rect(0, 268, 200, 270));
}

TEST(SplitterDrag, a_right_neighbour_keeps_its_right_edge_and_a_left_one_grows_rightwards) {
  TRect rightTarget = Rect(300, 0, 400, 100);
  // The vertical position differs too, but a left or right bar takes just the horizontal distance:
  // -14 - 1 = -15.
  TSplitterDragStep r = ComputeNewSize(alRight, rightTarget, 30, 1000, TPoint{1, 7}, 1 - 15, 50);
  EXPECT_EQ(r.DragOffset, -15);
  EXPECT_EQ(r.PendingSize, 115);
  EXPECT_EQ(ResizedBounds(alRight, rightTarget, r.PendingSize), Rect(285, 0, 400, 100));

  TRect leftTarget = Rect(0, 0, 100, 100);
  TSplitterDragStep l = ComputeNewSize(alLeft, leftTarget, 30, 1000, TPoint{1, 7}, 1 + 15, -50);
  EXPECT_EQ(l.PendingSize, 115);
  EXPECT_EQ(ResizedBounds(alLeft, leftTarget, l.PendingSize), Rect(0, 0, 115, 100));
}

TEST(SplitterDrag, the_lower_limit_is_tested_first_when_the_limits_cross) {
  // upper limit 20 below the minimum 30: a size under the minimum gets the
  // minimum, any other the upper limit
  EXPECT_EQ(ComputeNewSize(alTop, Rect(0, 0, 100, 50), 30, 20, TPoint{0, 0}, 0, -40).PendingSize, 30);
  // 50 + 100 = 150 is not under 30, so the upper limit gives 20. Testing the upper limit first
  // would raise that to 30 again, and std::clamp is undefined when its bounds cross.
  EXPECT_EQ(ComputeNewSize(alTop, Rect(0, 0, 100, 50), 30, 20, TPoint{0, 0}, 0, 100).PendingSize, 20);
}

TEST(SplitterDrag, horizontal_limit_counts_left_and_right_aligned_controls_only) {
  std::vector<TSplitterSibling> controls{{alLeft, Rect(0, 0, 100, 300)},
                                         {alLeft, Rect(100, 0, 103, 300)},
                                         {alTop, Rect(103, 0, 500, 40)},
                                         {alRight, Rect(450, 40, 500, 300)},
                                         {alClient, Rect(103, 40, 450, 300)}};
  // The top panel and the client panel are left out, which gives 500 - 30 - 153 + 100 = 417.
  EXPECT_EQ(UpperLimit(alLeft, 500, 300, 30, controls, controls[0].Bounds), 500 - 30 - (100 + 3 + 50) + 100);
}

}  // namespace
}  // namespace cantava
