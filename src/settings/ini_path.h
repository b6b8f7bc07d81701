#pragma once
// Where the library finds Winamp and its settings file. Pure rules over path
// text, so that they are tested without a host; the entries feed them the
// module file names the system reports.
#include <functional>
#include <optional>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

// The settings file beside the library: everything up to and including the
// last backslash of its file name, then "plugin.ini" (just "plugin.ini" when
// the name holds no backslash). Empty when the result would not fit into 255
// characters: a cut path would name some other file.
std::optional<ShortString> SettingsFileBeside(std::string_view library_file_name);

// Where the launcher stands. A launcher kept in Winamp's Plugins folder finds
// Winamp one level up; the settings are the plug-in's own file there.
struct TLauncherPlace {
  ShortString WinampDir;     // with a trailing backslash
  ShortString IniFileName;   // WinampDir + "Plugins\PLUGIN.INI"
  bool WinampFound = false;  // WinampDir holds "winamp.exe"
};

// program_folder: the launcher's own folder with a trailing backslash.
// file_exists answers whether a file of that full path exists.
TLauncherPlace LauncherPlace(std::string_view program_folder,
                             const std::function<bool(std::string_view)>& file_exists);

}  // namespace cantava
