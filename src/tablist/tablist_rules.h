#pragma once
// The arithmetic of the tab-column list that needs no window: page layout,
// hit rows, moving the current item, scrolling, the scroll bar's parameters,
// key search and the column slices of a painted line. Portable.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "util/string_list.h"

namespace cantava {

// What MoveCurrent and ScrollView are asked to do: a plain delta, any
// integer, or one of the four page moves. The page moves are kept apart from
// the integers, so that a delta made from item numbers (an index minus the
// current one) is never taken for one, however long the list.
enum TMoveCode : std::uint8_t { mvDelta, mvHome, mvEnd, mvPageDown, mvPageUp };
class TMove {
 public:
  constexpr TMove(int delta) : code_(mvDelta), delta_(delta) {}  // a delta is a move
  static constexpr TMove Of(TMoveCode code) { return TMove(code); }
  // The delta that takes from to to, held inside the integers.
  static constexpr TMove Between(int from, int to) {
    long long d = static_cast<long long>(to) - from;
    return TMove(static_cast<int>(d < kMinInt ? kMinInt : d > kMaxInt ? kMaxInt : d));
  }
  constexpr TMoveCode Code() const { return code_; }
  constexpr bool IsCode() const { return code_ != mvDelta; }
  // The delta of a plain move; 0 for a page move.
  constexpr int Delta() const { return delta_; }
  friend constexpr bool operator==(const TMove&, const TMove&) = default;

 private:
  static constexpr long long kMinInt = -2147483647LL - 1, kMaxInt = 2147483647LL;
  constexpr explicit TMove(TMoveCode code) : code_(code), delta_(0) {}
  TMoveCode code_;
  int delta_;
};
inline constexpr TMove mcHome = TMove::Of(mvHome);  // first item, top of the list
inline constexpr TMove mcEnd = TMove::Of(mvEnd);    // last item, bottom
inline constexpr TMove mcPageDown = TMove::Of(mvPageDown);
inline constexpr TMove mcPageUp = TMove::Of(mvPageUp);

struct TRectI {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRectI&, const TRectI&) = default;
};

struct TFrameSpec {
  int BorderWidth = 1;
  int BevelWidth = 1;
  bool OuterBevel = true;  // BevelOuter is not bvNone
  bool InnerBevel = false;
};
int FrameWidthOf(const TFrameSpec& frame);

struct TListLayout {
  int FrameWidth = 0;
  int ItemsPerPage = 0;
  int PageCapacity = 0;
  TRectI Scrollbar;  // left, top, right, bottom of the scroll bar child
};
// One highlighted line plus as many normal lines as fit; a page holds one more
// row, partly visible. A height below 1 is measured as 1.
TListLayout ComputeLayout(int width, int height, const TFrameSpec& frame, int itemHeight, int selItemHeight,
                          int scrollbarWidth, bool hebrew);

struct TRowHeights {
  int Item = 25, Sel = 25, SelNoFocus = 25;
};
// The row of the last paint (RowMap: ' ' normal, other highlighted) under a
// pixel Y; the last row below the rows; -1 when nothing was drawn.
int HitRowOfY(std::string_view rowMap, int y, int frameWidth, const TRowHeights& heights, bool hasFocus);
// Whether X lies on the scroll bar's strip (clicks there are not rows).
bool InScrollbarStrip(int x, int width, int frameWidth, int scrollbarWidth, bool hebrew);

// What dragging with the button held does at pixel Y: -1/+1 a step above or
// below the rows, otherwise the row measured in normal item heights.
struct TDragStep {
  enum { Up, Down, AtRow } Kind;
  int Row;
};
TDragStep DragStepAt(int y, int frameWidth, int itemHeight, int visibleCount);

// MoveCurrent's target and the span of fully shown rows it keeps in view.
struct TMovePlan {
  int NewIndex;
  int Span;  // rows fully shown, at most a page; 0 for Home and End
};
TMovePlan PlanMove(TMove d, int itemIndex, int topIndex, int count, int visibleCount, int itemsPerPage);
// Where a top index ends up after ScrollView(d), d not 0.
int PlanScrollTop(TMove d, int topIndex, int count, int itemsPerPage);

struct TPageState {
  int TopIndex, VisibleCount;
  bool AtTop, AtBottom;
};
TPageState PageAt(int top, int pageCapacity, int count);

// What UpdateScrollbar does to the scroll bar.
struct TScrollbarPlan {
  bool Reconfigure = false;  // show/hide, Max and PageSize are set
  bool Show = false;
  int Max = 0;
  int PageSize = 0;
  bool SetPosition = false;
  int Position = 0;
};
TScrollbarPlan PlanScrollbar(int count, int itemsPerPage, int itemIndex, int topIndex, int sbMax,
                             int sbPageSize, int sbPosition);

// The list's answer to a scroll bar event.
enum TScrollCode : std::uint8_t {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};
struct TScrollAction {
  enum { None, View, Position, Track } Kind;
  TMove Move = 0;     // for View
  int ScrollPos = 0;  // for Position and Track
};
TScrollAction ScrollActionFor(TScrollCode code, int position, int sbMax, int sbPageSize);

// The built-in key search: the first item from the current one (wrapping) whose
// compared text (the whole line, or column tab) has keys at position ofs, case
// folded for a..z only; -1 when none.
int KeySearchMatch(const TStringList& items, std::string_view keys, int itemIndex, int tab, int ofs);

// The columns of a painted line: every tab ends a column. Start is 1-based
// into the text; 0 marks an empty column.
constexpr int kMaxColumns = 20;
struct TSlice {
  int Start = 0, Length = 0;
};
using TColumnSlices = std::array<TSlice, kMaxColumns>;
TColumnSlices SliceColumns(std::string_view text, int columns);
std::string_view SliceText(std::string_view text, const TSlice& slice);

// Where each column of a row is drawn (after the text margin was taken from
// the text rectangle) and the gaps between columns: column i (1-based number
// i + 1) is followed by gap i where there is one.
struct TColumnPlace {
  int Column;  // 1-based
  TRectI Rect;
};
struct TColumnLayout {
  std::array<TColumnPlace, kMaxColumns> Columns{};
  std::array<TRectI, kMaxColumns> Gaps{};
  int ColumnCount = 0, GapCount = 0;
};
struct TColumnInputs {
  TRectI Text;                                   // the text rectangle, its margin already taken off
  int RowRight;                                  // the right edge of the whole row
  int Columns;                                   // how many columns the line has (1 to kMaxColumns)
  std::array<int, kMaxColumns> SectionWidths{};  // effective width of section i (0-based)
  bool Hebrew = false;
  int TextMargin = 0;
  bool ScrollbarShown = false;
  int ScrollbarExtent = 0;
};
TColumnLayout LayoutColumns(const TColumnInputs& in);

}  // namespace cantava
