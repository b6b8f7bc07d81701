#pragma once
// The state that lives between the host's calls into the library: the one
// lyrics window, where Winamp and the settings file are, and the flags that
// keep the entries and the window's poll apart.
#include "util/bounded_string.h"

namespace cantava {

class TLyricsForm;

// The one lyrics window, or null; the window clears it itself when it closes.
extern TLyricsForm* LyricsForm;
// Winamp's folder, with a trailing backslash.
extern ShortString WinampDir;
// Full path of the settings file.
extern ShortString IniFileName;
// True under the host's Init, false under the stand-alone launcher.
extern bool RunAsPlugin;
// Full screen has been entered automatically since Init.
extern bool AutoFullScreenDone;
// The lyrics window was asked to close; ends the launcher's message loop.
extern bool CloseRequested;
// True while Init or Quit runs, so the poll and a second entry stay out.
extern bool EntryBusy;

}  // namespace cantava
