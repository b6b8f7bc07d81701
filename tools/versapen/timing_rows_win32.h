#pragma once
// The editor's timing list: the list control, but a press below its last
// row picks nothing (the list itself takes the last row for it), so that
// Space does not land on a line the user never chose.
#include "tablist/tablist.h"

namespace cantava {

class TTimingRows : public TStringsTabLB {
 public:
  using TStringsTabLB::TStringsTabLB;
  // Whether the last press of a button fell on a row.
  bool LastPressOnARow() const { return last_press_on_row_; }

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    last_press_on_row_ = y < RowsBottom();
    if (last_press_on_row_) return TStringsTabLB::MouseDown(button, shift, x, y);
    if (button == mbLeft && !Focused() && CanFocus()) SetFocus();
    TCustomControl::MouseDown(button, shift, x, y);
  }

 private:
  // Where the rows the last paint drew end.
  int RowsBottom() const {
    int y = FrameWidth();
    for (char row : RowMap())
      y += row == ' ' ? ItemHeight() : HasFocus() ? SelItemHeight() : SelNoFocItemHeight();
    return y;
  }

  bool last_press_on_row_ = true;
};

}  // namespace cantava
