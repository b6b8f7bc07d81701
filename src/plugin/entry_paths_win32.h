#pragma once
// The system's side of the path rules in ini_path.h: the file names of the
// running program and of this library, and the globals built from them.
#include <windows.h>

#include <string>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

// The full file name of a module (null: the running program), in its short
// form when the long one would not fit into 255 characters.
std::string ModuleFileNameFitting(HMODULE module);
// This library's own module handle.
HMODULE ThisLibrary();
// Winamp's folder as the host's program lies in it: the folder, with a
// trailing backslash, of the program's expanded full path.
ShortString RunningProgramFolder();
// IniFileName := "plugin.ini" beside the library the host names by its
// instance handle (this library when the host left it null) while that file
// can be written; else the per-user place: Plugins\plugin.ini in the settings
// folder Winamp reports, or Cantava\plugin.ini in the user's application
// data (see settings_place.h). A path that does not fit, or a window that
// owns the settings on another thread, leaves IniFileName as it was.
void BuildIniFileName(HINSTANCE library);
// IniFileName := the launcher's settings file, given as built from its
// folder, or the per-user place in the user's application data.
void SettleLauncherIniFileName(std::string_view launcherFile);

}  // namespace cantava
