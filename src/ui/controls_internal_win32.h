#pragma once
// What the files of TControl and TWinControl share and nobody else needs.
#include "ui/controls_win32.h"

namespace cantava {

inline bool IsGraphic(const TControl* c) {
  return dynamic_cast<const TGraphicControl*>(c) != nullptr;
}

}  // namespace cantava
