/*
 * Turns raw presses and releases into steps for the caller to carry out, remembering between calls
 * only whether a left press still awaits its release.
 */
#include "ui/click_logic.h"

namespace cantava {

TMouseSteps TClickLogic::Press(TMouseButton button, TControlStyle style, bool second) {
  TMouseSteps steps;
  const bool left = button == mbLeft;
  if (left && (style & csCaptureMouse)) steps.Capture = TMouseSteps::Take;
  if (second && (style & csDoubleClicks)) {
    // A second press of another button still gets ssDouble, but no DblClick.
    steps.DblClick = left && (style & csClickEvents);
    steps.ExtraShift = ssDouble;
    return steps;
  }
  // Without csDoubleClicks the second press of a double click is a plain press.
  if (left && (style & csClickEvents)) pressed_ = true;
  return steps;
}

TMouseSteps TClickLogic::Release(TMouseButton button, TControlStyle style, bool inside) {
  TMouseSteps steps;
  if (button != mbLeft) return steps;
  if (style & csCaptureMouse) steps.Capture = TMouseSteps::LetGo;
  if (pressed_) {
    // Cleared even when the pointer is outside, so that a press dragged off the control is spent.
    pressed_ = false;
    steps.Click = inside;
  }
  return steps;
}

}  // namespace cantava
