/*
 * Places the items in one pass, wrapping them into rows. An item's left is known at once, but its
 * top waits until closeRow, since centring needs the height of the row's tallest item.
 */
#include "versapen/tool_bar_layout.h"

#include <algorithm>

namespace cantava {

TToolBarLayout LayOutToolBar(const std::vector<TToolItem>& items, int barWidth,
                             const TToolBarSpacing& spacing) {
  TToolBarLayout layout;
  layout.places.resize(items.size());
  int top = spacing.margin;
  std::size_t rowStart = 0;
  int x = spacing.margin, rowHeight = 0;
  const auto closeRow = [&](std::size_t end) {
    for (std::size_t i = rowStart; i < end; ++i)
      layout.places[i].top = top + (rowHeight - layout.places[i].height) / 2;
    top += rowHeight;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TToolItem& item = items[i];
    const bool first = i == rowStart;
    int left = first ? spacing.margin : x + (item.groupStart ? spacing.groupGap : spacing.gap);
    // A group that fits a row of its own is not split across two.
    int needed = item.width;
    if (item.groupStart)
      for (std::size_t j = i + 1; j < items.size() && !items[j].groupStart; ++j)
        needed += spacing.gap + items[j].width;
    // A group too wide for any row is not kept whole: it wraps item by item. With a bar of 100 and
    // margins of 4, the limit is 92.
    if (needed > barWidth - 2 * spacing.margin) needed = item.width;
    if (!first && left + needed > barWidth - spacing.margin) {
      closeRow(i);
      top += spacing.rowGap;
      rowStart = i;
      rowHeight = 0;
      left = spacing.margin;
    }
    layout.places[i] = {left, 0, item.width, item.height};
    x = left + item.width;
    rowHeight = std::max(rowHeight, item.height);
  }
  // The last row has no following item to close it; without items this adds nothing.
  closeRow(items.size());
  layout.height = top + spacing.margin;
  return layout;
}

}  // namespace cantava
