#pragma once
// The lyrics editor's program, for the entry point of the executable: the
// settings from Cantava's plugin.ini, the window on the song the command line
// names, the message loop until it closes. Returns the exit code.
#include <functional>

#include "versapen/editor_form_win32.h"

namespace cantava {

// adjust, when given, may change the settings before the window opens.
int RunEditor(const std::function<void(TEditorSettings&)>& adjust = {});

}  // namespace cantava
