#pragma once
// A saved window place on the monitors this desktop has now.
#include "settings/window_place.h"

namespace cantava {

// As saved when enough of it shows on a monitor, else moved onto the work
// area of the monitor nearest to it.
TWindowPlace PlaceOnThisDesktop(const TWindowPlace& saved);

}  // namespace cantava
