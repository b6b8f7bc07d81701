#pragma once
// Which settings file the library reads and writes. The file beside it (or
// the launcher's Plugins\PLUGIN.INI) stays the place while it can be written;
// under a folder the user may not write (Winamp in C:\Program Files, run by a
// standard user) the settings go to a place of the user's own instead, and
// the settings already made follow them there. Pure rules over a few
// questions to the file system, so that every case is tested without one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "util/bounded_string.h"

namespace cantava {

// What choosing the file asks of the file system. The Win32 build answers
// with the system's calls; tests answer from a table.
class TSettingsFiles {
 public:
  virtual ~TSettingsFiles() = default;
  // Whether the file could be written now. Asked by opening it for writing
  // without changing it (a missing file is created and removed at once).
  virtual bool CanWrite(std::string_view file) = 0;
  // Makes the folder the file lies in when it is missing; its parent must be
  // there already. False when the folder is still missing.
  virtual bool MakeFolderOf(std::string_view file) = 0;
  virtual bool Exists(std::string_view file) = 0;
  // Whether the file's section "Lyrics" holds a key.
  virtual bool HoldsSettings(std::string_view file) = 0;
  // When the file was last written, in any unit that orders; only asked of
  // files that exist.
  virtual std::int64_t WriteTime(std::string_view file) = 0;
  // Copies the whole file to `to`, where no file is.
  virtual bool CopyWhole(std::string_view from, std::string_view to) = 0;
  // Writes the settings of `from` into the existing file `to`, whose other
  // sections stay as they are.
  virtual bool CopySettings(std::string_view from, std::string_view to) = 0;
};

// The places of the user's own, in the order they are tried: inside Winamp,
// "Plugins\plugin.ini" in the settings folder Winamp reported (empty: none);
// then "Cantava\plugin.ini" in the application-data folder (empty: unknown).
// A place whose path would not fit into 255 characters is left out.
std::vector<ShortString> PerUserSettingsFiles(std::string_view winampSettingsFolder,
                                              std::string_view appData);

// The settings file to use from now on. Written: `beside` when it can be, else
// the first per-user place that can be (its folder made when missing). Read:
// the file among all of them whose settings were written last; when that is
// not the file written, its settings are copied there first (the whole file
// when none is there yet). When nothing can be written, the file to read from
// (`beside` when none holds settings): saving there fails, and says so.
ShortString SettleSettingsFile(std::string_view beside, const std::vector<ShortString>& perUser,
                               TSettingsFiles& files);

}  // namespace cantava
