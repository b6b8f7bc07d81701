#pragma once
// Where a per-user Winamp keeps its playlist, as a program outside Winamp's
// process can learn it: Winamp's "paths.ini" names its settings folder
// (inidir) and playlist folder (m3udir) in section [Winamp]; a value may
// start with "{N}", the shell folder of CSIDL number N ("{26}\Winamp" is the
// user's application-data folder). Without one, a per-user install uses
// "%APPDATA%\Winamp". Pure text rules; the link feeds them the file and the
// system's folders.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cantava {

struct TWinampPathsIni {
  std::string M3uDir;  // the value of m3udir, as written
  std::string IniDir;  // the value of inidir, as written
};

// The folder keys of section [Winamp] (section and keys in any case, blanks
// around names and values dropped, a value in double quotes unquoted); the
// first occurrence of a key counts.
TWinampPathsIni ParseWinampPathsIni(std::string_view text);

// A folder value of paths.ini as a full folder: "{N}" at its start becomes
// shellFolder(N); a relative value lies in winampDir (which ends in its
// separator). Empty when the value is empty, the braces hold no number or the
// shell knows no such folder.
std::string ExpandWinampFolder(std::string_view value, std::string_view winampDir,
                               const std::function<std::string(int csidl)>& shellFolder);

// The folders to look in for the playlist, in order, each ending in a
// backslash: paths.ini's m3udir, then its inidir (where the playlist lives
// when no m3udir is given), then appData + "\Winamp" when appData is known.
std::vector<std::string> WinampUserFolders(const TWinampPathsIni& paths, std::string_view winampDir,
                                           const std::function<std::string(int csidl)>& shellFolder,
                                           std::string_view appData);

}  // namespace cantava
