#pragma once
// The preferences form behind one of our windows, for tests that find the
// dialog RunSetupDialog shows by its window.
#include <windows.h>

#include "prefs/setup_win32.h"

namespace cantava::test {

// The form of wnd when it is a preferences form (told by its name), else null.
inline TSetupForm* SetupFormOf(HWND wnd) {
  TForm* form = ControlAs<TForm>(TWinControl::FromHandle(wnd));
  return form && form->Name() == "SetupForm" ? static_cast<TSetupForm*>(form) : nullptr;
}

}  // namespace cantava::test
