#pragma once
// Clicks out of raw presses and releases, as a control's style asks: a left
// press and a release over the control is a click; the second press of a
// double click is a double click (and no click follows its release).
#include <cstdint>

#include "ui/control_style.h"
#include "ui/types.h"

namespace cantava {

// What one press or release does, in this order: capture, then the click or
// double click, then the plain mouse-down or mouse-up event.
struct TMouseSteps {
  enum TCapture : std::uint8_t { Keep, Take, LetGo };
  TCapture Capture = Keep;
  bool DblClick = false;       // before the mouse-down event
  bool Click = false;          // before the mouse-up event
  TShiftState ExtraShift = 0;  // added to the mouse-down event's shift (ssDouble)
  friend bool operator==(const TMouseSteps&, const TMouseSteps&) = default;
};

class TClickLogic {
 public:
  // A press; second: the system reports it as the second press of a double click.
  TMouseSteps Press(TMouseButton button, TControlStyle style, bool second);
  // A release; inside: the pointer is over the control's client area now.
  TMouseSteps Release(TMouseButton button, TControlStyle style, bool inside);
  // A left press is waiting for its release to become a click.
  bool Pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
};

}  // namespace cantava
