/*
 * Gives the shared state its start values: no window, every flag false.
 */
#include "settings/globals.h"

namespace cantava {

TLyricsForm* LyricsForm = nullptr;
ShortString WinampDir;
ShortString IniFileName;
bool RunAsPlugin = false;
bool AutoFullScreenDone = false;
bool CloseRequested = false;
bool EntryBusy = false;

}  // namespace cantava
