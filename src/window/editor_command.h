#pragma once
// The command line that starts the lyrics editor on a track. Both paths are
// quoted: Winamp's folder normally lies under "C:\Program Files", and an
// unquoted path with blanks would make the system try "C:\Program.exe" first.
#include <string>
#include <string_view>

namespace cantava {

std::string EditorCommandLine(std::string_view editorPath, std::string_view trackPath);

}  // namespace cantava
