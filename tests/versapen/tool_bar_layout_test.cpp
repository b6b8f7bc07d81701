#include "versapen/tool_bar_layout.h"

#include <gtest/gtest.h>

using namespace cantava;

namespace {

const TToolBarSpacing kSpacing{4, 4, 16, 4};

// Three buttons, then a group of two: 4 + 60+4+70+4+50 + 16 + 80+4+40 + 4 = 336 wide in one row.
const std::vector<TToolItem> kItems = {
    {60, 26, false}, {70, 26, false}, {50, 26, false}, {80, 20, true}, {40, 22, false}};

TEST(ToolBarLayout, one_row_when_the_bar_is_wide_enough_each_item_as_wide_as_asked) {
  const TToolBarLayout l = LayOutToolBar(kItems, 336, kSpacing);
  EXPECT_EQ(l.places,
            (std::vector<TToolPlace>{
                {4, 4, 60, 26}, {68, 4, 70, 26}, {142, 4, 50, 26}, {208, 7, 80, 20}, {292, 6, 40, 22}}));
  EXPECT_EQ(l.height, 34);
}

TEST(ToolBarLayout, what_does_not_fit_goes_onto_the_next_row_uncut_and_a_group_stays_together) {
  std::vector<TToolItem> items = kItems;
  for (TToolItem& item : items) item.height = 26;
  struct Case {
    int width;
    std::vector<int> tops;
    int height;
  } cases[] = {
      {336, {4, 4, 4, 4, 4}, 34},
      {335, {4, 4, 4, 34, 34}, 64},     // one pixel short: the group moves down whole
      {150, {4, 4, 34, 64, 64}, 94},    // three rows
      {30, {4, 34, 64, 94, 124}, 154},  // narrower than any: one to a row, none cut
  };
  for (const Case& c : cases) {
    const TToolBarLayout l = LayOutToolBar(items, c.width, kSpacing);
    ASSERT_EQ(l.places.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const TToolPlace& p = l.places[i];
      EXPECT_EQ(p.top, c.tops[i]) << c.width << " item " << i;
      EXPECT_EQ(p.width, items[i].width) << c.width << " item " << i;
      // A row starts at the margin; an item stays inside the bar unless wider than it.
      if (i == 0 || l.places[i - 1].top != p.top) EXPECT_EQ(p.left, 4) << c.width << " item " << i;
      if (p.width + 8 <= c.width) EXPECT_LE(p.left + p.width, c.width - 4) << c.width << " item " << i;
    }
    EXPECT_EQ(l.height, c.height) << c.width;
  }
}

TEST(ToolBarLayout, no_items_make_a_bar_of_its_margins) {
  EXPECT_EQ(LayOutToolBar({}, 200, kSpacing).height, 8);
}

}  // namespace
