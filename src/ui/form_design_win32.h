#pragma once
// Placing a control on one of our own forms as it is designed.
#include <string>
#include <string_view>

#include "ui/controls_win32.h"
#include "ui/form_design.h"

namespace cantava {

// A control of type T owned by the form, named, on parent at its design
// bounds, with a caption when one is given.
template <class T>
T* Place(TComponent& form, TWinControl* parent, const char* name, int left, int top, int width, int height,
         std::string_view caption = {}) {
  T& control = MakeComponent<T>(form);
  control.SetName(name);
  control.SetParent(parent);
  control.SetBounds(left, top, width, height);
  if (!caption.empty()) control.SetCaption(caption);
  return &control;
}

}  // namespace cantava
