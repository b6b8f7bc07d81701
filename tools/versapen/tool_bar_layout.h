#pragma once
// Where the editor's tool bar puts its buttons and fields: each as wide as
// its caption needs in the font it is drawn in, left to right, a group's
// first item a little apart from the one before, and onto a new row where
// the window is too narrow for the rest (at a large resolution the captions
// grow, the window does not). Free of any window: the caller measures.
#include <vector>

namespace cantava {

struct TToolItem {
  int width = 0;
  int height = 0;
  // Opens a group: set apart from the item before it on the same row.
  bool groupStart = false;
};

struct TToolPlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TToolPlace&) const = default;
};

struct TToolBarLayout {
  std::vector<TToolPlace> places;
  // The bar's height with all its rows.
  int height = 0;
};

struct TToolBarSpacing {
  int margin = 4;     // around the whole bar
  int gap = 4;        // between items of a group
  int groupGap = 16;  // before a group
  int rowGap = 4;     // between rows
};

// Items keep their widths (never cut); one wider than the bar gets a row of
// its own. Items on a row are centred on its height.
TToolBarLayout LayOutToolBar(const std::vector<TToolItem>& items, int barWidth,
                             const TToolBarSpacing& spacing);

}  // namespace cantava
