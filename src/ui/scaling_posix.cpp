/*
 * Reports a fixed 96 pixels per inch without asking any screen.
 */
#include "ui/scaling.h"

namespace cantava {

int ScreenPixelsPerInch() {
  return 96;
}

}  // namespace cantava
