/*
 * Works out the geometry, moves, scrolling, key search and column layout of a tabbed list from
 * plain numbers and strings, keeping no state between calls. ComputeLayout gives the page size;
 * PlanMove then picks the current item, PlanScrollTop the first row, PageAt the page state that
 * follows from it, and PlanScrollbar what the scroll bar must be told. For painting, SliceColumns
 * cuts a line at its tabs and LayoutColumns places the columns. Items and rows count from 0,
 * columns and slice starts from 1.
 */
#include "tablist/tablist_rules.h"

#include <algorithm>
#include <cstdlib>

#include "tablist/tablist_strings.h"
#include "util/text.h"

namespace cantava {

int FrameWidthOf(const TFrameSpec& frame) {
  return frame.BorderWidth + (frame.OuterBevel ? frame.BevelWidth : 0) +
         (frame.InnerBevel ? frame.BevelWidth : 0);
}

TListLayout ComputeLayout(int width, int height, const TFrameSpec& frame, int itemHeight, int selItemHeight,
                          int scrollbarWidth, bool hebrew) {
  TListLayout out;
  out.FrameWidth = FrameWidthOf(frame);
  int fw = out.FrameWidth;
  // One row is counted at the selected height and the rest at the normal one: a height of 204 with
  // a frame of 2 and rows of 25 gives 175 / 25 + 1 = 8. PageCapacity adds the partly shown row
  // below.
  out.ItemsPerPage = (height - 2 * fw - selItemHeight) / std::max(itemHeight, 1) + 1;
  out.PageCapacity = out.ItemsPerPage + 1;
  int left = hebrew ? fw : width - scrollbarWidth - fw;
  out.Scrollbar = {left, fw, left + scrollbarWidth, fw + height - 2 * fw};
  return out;
}

// Rows differ in height, so each is subtracted in turn until Y falls below 0: with a frame of 2, a
// normal row of 20 and then a highlighted one of 30, Y 45 leaves 23, then -7, so row 1.
int HitRowOfY(std::string_view rowMap, int y, int frameWidth, const TRowHeights& heights, bool hasFocus) {
  y -= frameWidth;
  for (std::size_t i = 0; i < rowMap.size(); ++i) {
    if (rowMap[i] == ' ')
      y -= heights.Item;
    else
      y -= hasFocus ? heights.Sel : heights.SelNoFocus;
    if (y < 0) return static_cast<int>(i);
  }
  // Below the last row the last one is returned; an empty map gives -1.
  return static_cast<int>(rowMap.size()) - 1;
}

bool InScrollbarStrip(int x, int width, int frameWidth, int scrollbarWidth, bool hebrew) {
  if (hebrew) return x < scrollbarWidth + frameWidth;
  return x >= width - frameWidth - scrollbarWidth;
}

TDragStep DragStepAt(int y, int frameWidth, int itemHeight, int visibleCount) {
  if (y < frameWidth) return {TDragStep::Up, 0};
  if (y > itemHeight * visibleCount + frameWidth) return {TDragStep::Down, 0};
  return {TDragStep::AtRow, (y - frameWidth) / std::max(itemHeight, 1)};
}

TMovePlan PlanMove(TMove d, int itemIndex, int topIndex, int count, int visibleCount, int itemsPerPage) {
  long long step;
  int span;
  if (d == mcHome) {
    step = -static_cast<long long>(itemIndex);
    span = 0;
  } else if (d == mcEnd) {
    step = static_cast<long long>(count) - 1 - itemIndex;
    span = 0;
  } else {
    span = std::min(visibleCount, itemsPerPage);
    if (d == mcPageDown) {
      // The first press goes to the last whole row and only the next one turns the page: with top
      // 10 and a page of 5, item 11 goes to 14, then to 19.
      step = itemIndex < topIndex + span - 1 ? topIndex + span - 1 - itemIndex : itemsPerPage;
    } else if (d == mcPageUp) {
      step = itemIndex > topIndex ? topIndex - itemIndex : -itemsPerPage;
    } else {
      step = d.Delta();
    }
  }
  long long n = itemIndex + step;
  // A page or home key never leaves the list without a current item, even
  // when a page up lands exactly on -1.
  if (n < 0 && (step == -1 || d.IsCode()))
    n = 0;
  else if (n < -1)
    n = -1;
  // Comes after the lift to 0, so an empty list still ends at -1.
  if (n >= count) n = count - 1;
  return {static_cast<int>(n), span};
}

int PlanScrollTop(TMove d, int topIndex, int count, int itemsPerPage) {
  if (d == mcHome) return 0;
  // Negative when the items do not fill a page; PageAt raises it to 0.
  if (d == mcEnd) return count - itemsPerPage;
  long long step = d == mcPageDown ? itemsPerPage : d == mcPageUp ? -itemsPerPage : d.Delta();
  long long t = topIndex + step;
  // Keeps the last page full: with 12 items, a page of 5 and top 6, a page down would reach 11 but
  // stops at 7.
  if (count < t + itemsPerPage) t = static_cast<long long>(count) - itemsPerPage;
  if (t < 0) t = 0;
  return static_cast<int>(t);
}

TPageState PageAt(int top, int pageCapacity, int count) {
  TPageState s;
  s.TopIndex = std::max(top, 0);
  s.AtTop = s.TopIndex == 0;
  s.VisibleCount = pageCapacity;
  if (s.TopIndex + s.VisibleCount >= count) {
    s.VisibleCount = count - s.TopIndex;
    s.AtBottom = true;
  } else {
    s.AtBottom = false;
  }
  return s;
}

TScrollbarPlan PlanScrollbar(int count, int itemsPerPage, int itemIndex, int topIndex, int sbMax,
                             int sbPageSize, int sbPosition) {
  TScrollbarPlan p;
  int last = count - 1;
  // A bar that already has this range and page, or a list without a page size yet, needs at most a
  // new position.
  if ((sbMax == last && sbPageSize == itemsPerPage) || itemsPerPage <= 0) {
    if (sbPosition != topIndex) {
      p.SetPosition = true;
      p.Position = topIndex;
    }
    return p;
  }
  p.Reconfigure = true;
  p.Show = count > itemsPerPage;
  p.Max = std::max(last, 0);
  p.PageSize = itemsPerPage;
  if (itemIndex > -1) {
    p.SetPosition = true;
    p.Position = topIndex;
  }
  return p;
}

TScrollAction ScrollActionFor(TScrollCode code, int position, int sbMax, int sbPageSize) {
  switch (code) {
    case scLineUp:
      return {TScrollAction::View, -1};
    case scLineDown:
      return {TScrollAction::View, 1};
    case scPageUp:
      return {TScrollAction::View, mcPageUp};
    case scPageDown:
      return {TScrollAction::View, mcPageDown};
    case scPosition:
      if (position == 0) return {TScrollAction::View, mcHome};
      // The last reachable position is Max - page + 1: with 99 and 10, positions from 90 on become
      // End, which PlanScrollTop also puts at 90 for 100 items.
      if (static_cast<long long>(position) >= static_cast<long long>(sbMax) - sbPageSize + 1)
        return {TScrollAction::View, mcEnd};
      return {TScrollAction::Position, 0, position};
    case scTrack:
      return {TScrollAction::Track, 0, position};
    case scTop:
      return {TScrollAction::View, mcHome};
    case scBottom:
      return {TScrollAction::View, mcEnd};
    case scEndScroll:
      break;
  }
  return {TScrollAction::None};
}

int KeySearchMatch(const TStringList& items, std::string_view keys, int itemIndex, int tab, int ofs) {
  ShortString target = UpperCased(keys);
  std::size_t len = target.size();
  std::size_t from = static_cast<std::size_t>(ofs == 0 ? 1 : std::max(ofs, 1)) - 1;
  int count = static_cast<int>(items.Count());
  // Starts at the current item and wraps, so a longer key stays on it while it still matches: from
  // 3 of 5 items the order is 3, 4, 0, 1, 2.
  int start = itemIndex < 0 ? 0 : itemIndex;
  for (int k = 0; k < count; ++k) {
    int i = (start + k) % count;
    const std::string& line = items.Strings(static_cast<std::size_t>(i));
    ShortString compared = tab > 0 ? ColumnText(line, static_cast<std::size_t>(tab)) : ShortString(line);
    std::string_view text = compared.view();
    // substr throws when it starts past the end, so a line that is too short yields an empty part
    // instead.
    std::string_view part = text.substr(std::min(from, text.size()), len);
    if (UpperCased(part) == target.view()) return i;
  }
  return -1;
}

TColumnSlices SliceColumns(std::string_view text, int columns) {
  TColumnSlices slices{};
  columns = std::clamp(columns, 1, kMaxColumns);
  std::size_t pos = 0;
  for (int k = 0; k < columns; ++k) {
    std::size_t tab = text.find('\t', pos);
    std::size_t end = tab == std::string_view::npos ? text.size() : tab;
    // An empty column keeps its initial slice, which SliceText reads as no text. For "ab", two
    // tabs and "c", the third column starts at 5 with length 1.
    if (end > pos)
      slices[static_cast<std::size_t>(k)] = {static_cast<int>(pos) + 1, static_cast<int>(end - pos)};
    if (tab == std::string_view::npos) break;
    pos = tab + 1;
  }
  return slices;
}

std::string_view SliceText(std::string_view text, const TSlice& slice) {
  if (slice.Start <= 0) return {};
  std::size_t from = static_cast<std::size_t>(slice.Start - 1);
  if (from >= text.size()) return {};
  return text.substr(from, static_cast<std::size_t>(slice.Length));
}

TColumnLayout LayoutColumns(const TColumnInputs& in) {
  TColumnLayout out;
  TRectI t = in.Text;
  int n = std::clamp(in.Columns, 1, kMaxColumns);
  for (int k = 1; k <= n; ++k) {
    int columnEnd;
    if (in.Hebrew) {
      if (k == n)
        t.Right = in.RowRight - 4 - in.TextMargin;
      else
        t.Right =
            std::max(t.Left, t.Left + in.SectionWidths[static_cast<std::size_t>(k - 1)] - 4 - in.TextMargin);
      // Taken before the scroll bar pushes the edges right, so the gap and the next column stay
      // where the section widths put them.
      columnEnd = t.Right;
      if (in.ScrollbarShown) {
        t.Left = std::max(t.Left, in.ScrollbarExtent);
        t.Right = std::max(t.Right, in.ScrollbarExtent);
      }
    } else {
      if (k == n)
        t.Right = in.RowRight;
      else
        t.Right = std::clamp(t.Left + in.SectionWidths[static_cast<std::size_t>(k - 1)] - 4, t.Left,
                             std::max(t.Left, in.RowRight));
      columnEnd = t.Right;
    }
    out.Columns[static_cast<std::size_t>(out.ColumnCount++)] = {k, t};
    if (columnEnd >= in.RowRight) break;
    // The gap takes the 4 pixels left off the box: from Left 2, a left-to-right section of 60
    // gives a box to 58 and a gap to 62, where the next column starts.
    TRectI gap{columnEnd, t.Top, std::min(columnEnd + 4, in.RowRight), t.Bottom};
    out.Gaps[static_cast<std::size_t>(out.GapCount++)] = gap;
    t.Left = gap.Right;
    if (t.Left >= in.RowRight) break;
  }
  return out;
}

}  // namespace cantava
