#pragma once
// What the files of TControl and TWinControl share and nobody else needs.
#include "ui/controls_win32.h"

namespace cantava {

inline bool IsGraphic(const TControl* c) {
  return ControlAs<TGraphicControl>(c) != nullptr;
}

}  // namespace cantava
