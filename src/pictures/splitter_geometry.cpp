#include "splitter_geometry.h"

namespace cantava {

int FindResizeTarget(TAlign barAlign, const TRect& bar, std::span<const TSplitterSibling> siblings) {
  // The probe starts at the bar's top-left corner and moves just outside it: an alLeft bar at Left
  // 100 probes X 99, level with its top.
  TPoint p{bar.Left, bar.Top};
  switch (barAlign) {
    case alTop:
      --p.Y;
      break;
    case alBottom:
      p.Y += bar.Height();
      break;
    case alLeft:
      --p.X;
      break;
    case alRight:
      p.X += bar.Width();
      break;
    default:
      return -1;
  }
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].Visible && siblings[i].Bounds.Contains(p.X, p.Y)) return static_cast<int>(i);
  }
  return -1;
}

int UpperLimit(TAlign barAlign, int clientWidth, int clientHeight, int minSize,
               std::span<const TSplitterSibling> siblings, const TRect& target) {
  const bool horizontal = ResizesHorizontally(barAlign);
  int limit = (horizontal ? clientWidth : clientHeight) - minSize;
  for (const TSplitterSibling& s : siblings) {
    if (!s.Visible) continue;
    if (horizontal && (s.Align == alLeft || s.Align == alRight)) limit -= s.Bounds.Width();
    if (!horizontal && (s.Align == alTop || s.Align == alBottom)) limit -= s.Bounds.Height();
  }
  // The target was subtracted with its siblings, so its extent is added back. With client width
  // 400, minSize 30, a target of 100 and a bar of 3, the limit is 400 - 30 - 100 - 3 + 100 = 367.
  return limit + (horizontal ? target.Width() : target.Height());
}

TSplitterDragStep ComputeNewSize(TAlign barAlign, const TRect& target, int minSize, int upperLimit,
                                 TPoint press, int x, int y) {
  TSplitterDragStep step;
  step.DragOffset = ResizesHorizontally(barAlign) ? x - press.X : y - press.Y;
  int s = 0;
  switch (barAlign) {
    case alTop:
      s = target.Height() + step.DragOffset;
      break;
    case alBottom:
      s = target.Height() - step.DragOffset;
      break;
    case alLeft:
      s = target.Width() + step.DragOffset;
      break;
    case alRight:
      s = target.Width() - step.DragOffset;
      break;
    default:
      break;
  }
  step.PendingSize = s;
  if (s < minSize) {
    step.PendingSize = minSize;
  } else if (s > upperLimit) {
    step.PendingSize = upperLimit;
  }
  if (step.PendingSize != s) {
    if (barAlign == alBottom || barAlign == alRight) {
      step.DragOffset += s - step.PendingSize;
    } else {
      step.DragOffset += step.PendingSize - s;
    }
  }
  return step;
}

TRect DragLineRect(TAlign barAlign, const TRect& bar, int dragOffset) {
  if (ResizesHorizontally(barAlign)) return Bounds(bar.Left + dragOffset, bar.Top, bar.Width(), bar.Height());
  return Bounds(bar.Left, bar.Top + dragOffset, bar.Width(), bar.Height());
}

TRect ResizedBounds(TAlign barAlign, const TRect& target, int pendingSize) {
  switch (barAlign) {
    case alTop:
      return Bounds(target.Left, target.Top, target.Width(), pendingSize);
    case alBottom:
      return Bounds(target.Left, target.Bottom - pendingSize, target.Width(), pendingSize);
    case alLeft:
      return Bounds(target.Left, target.Top, pendingSize, target.Height());
    case alRight:
      // Right stays fixed: a target from 300 to 400 resized to 60 starts at 340.
      return Bounds(target.Right - pendingSize, target.Top, pendingSize, target.Height());
    default:
      return target;
  }
}

}  // namespace cantava
