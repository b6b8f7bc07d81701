#pragma once
// The limits and steps of a splitter drag, without a window: which neighbour
// the bar resizes, how far it may grow, where the drag line goes and the
// neighbour's bounds afterwards.
#include <span>

#include "ui/types.h"

namespace cantava {

// One control of the splitter's parent, in the parent's control order.
struct TSplitterSibling {
  TAlign Align = alNone;
  TRect Bounds;  // in the parent's client coordinates
  bool Visible = true;
};

// Bars aligned left or right resize widths; every other alignment heights.
inline bool ResizesHorizontally(TAlign barAlign) {
  return barAlign == alLeft || barAlign == alRight;
}

// The index of the sibling the bar resizes: the first visible one whose bounds
// hold the point one pixel outside the bar on its aligned side; -1 for none
// (also for a bar aligned alNone or alClient).
int FindResizeTarget(TAlign barAlign, const TRect& barBounds, std::span<const TSplitterSibling> siblings);

// The largest size the target may get: the parent's client extent less
// minSize, less every visible sibling aligned along the resizing direction
// (the bar among them), plus the target's own extent. The client-aligned rest
// thus keeps at least minSize.
int UpperLimit(TAlign barAlign, int clientWidth, int clientHeight, int minSize,
               std::span<const TSplitterSibling> siblings, const TRect& targetBounds);

struct TSplitterDragStep {
  int DragOffset = 0;   // of the drag line from the bar, along the resizing direction
  int PendingSize = 0;  // the target's size if the button went up now
  friend bool operator==(const TSplitterDragStep&, const TSplitterDragStep&) = default;
};

// The drag at mouse position (x, y) in the bar's coordinates, pressed at
// press: the target's new size kept within minSize and upperLimit (the lower
// limit wins when they cross), and the line held at the limit it reached.
TSplitterDragStep ComputeNewSize(TAlign barAlign, const TRect& targetBounds, int minSize, int upperLimit,
                                 TPoint press, int x, int y);

// Where the inverted drag line is drawn, in the parent's coordinates.
TRect DragLineRect(TAlign barAlign, const TRect& barBounds, int dragOffset);

// The target's bounds with the new size: a bottom or right neighbour keeps
// its far edge, a top or left one its near edge.
TRect ResizedBounds(TAlign barAlign, const TRect& targetBounds, int pendingSize);

}  // namespace cantava
