#pragma once
// What a control does with raw input, set by each class in its constructor.
#include <cstdint>

namespace cantava {

using TControlStyle = std::uint32_t;
enum : TControlStyle {
  csAcceptsControls = 1,
  csCaptureMouse = 2,  // holds the mouse while a button pressed on it is down
  csClickEvents = 4,   // a press and release inside is a click
  csDoubleClicks = 8,  // a second press is a double click (else a plain press)
  csOpaque = 16,       // paints its whole area
  csSetCaption = 32,
};

}  // namespace cantava
