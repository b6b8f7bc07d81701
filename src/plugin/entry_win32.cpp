// The library's two exports and the visualisation module's four entries.
// Winamp calls Init, Render and Quit on its vis thread and Config on its main
// thread; nothing may leave any of them but a plain answer.
#include <windows.h>

#include "player/player.h"
#include "plugin/entry_paths_win32.h"
#include "plugin/entry_records_win32.h"
#include "plugin/entry_window_win32.h"
#include "prefs/setup_win32.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "settings/settings_exchange.h"
#include "ui/controls_win32.h"
#include "window/showlyr.h"

namespace cantava {

namespace {

// Sets EntryBusy for one entry and clears it however the entry is left.
class TBusyEntry {
 public:
  TBusyEntry() { EntryBusy = true; }
  ~TBusyEntry() { EntryBusy = false; }
  TBusyEntry(const TBusyEntry&) = delete;
  TBusyEntry& operator=(const TBusyEntry&) = delete;
};

void ReportCaught(std::source_location guard = std::source_location::current()) noexcept {
  try {
    Application().HandleException(guard);
  } catch (...) {
  }
}

}  // namespace

// Only edits and saves the settings: a window that may be open on the vis
// thread is not touched from here.
void __cdecl VisConfig(TWinampVisModule* module) {
  try {
    BuildIniFileName(module ? module->hDllInstance : nullptr);
    RunSetupDialog();
    // The dialog's tooltips belong to Winamp's main thread; keep no window of
    // ours there once the dialog is gone.
    Application().ReleaseThreadHintWindow();
    // Winamp may unload the library now: leave no class behind that no live
    // window uses (those of a window on the vis thread stay).
    UnregisterWindowClasses();
  } catch (...) {
    ReportCaught();
  }
}

int __cdecl VisInit(TWinampVisModule* module) {
  try {
    if (HiddenMainForm || EntryBusy) return 0;
    TBusyEntry busy;
    WinampDir = RunningProgramFolder();
    PlayerLink().ReadWinampDirFrom(WinampDir);
    BuildIniFileName(module ? module->hDllInstance : nullptr);
    LoadSettings();
    AutoFullScreenDone = false;
    RunAsPlugin = true;
    try {
      OpenLyricsWindow();
      LyricsForm->Show();
      LyricsForm->RefreshTrack(false);
    } catch (...) {
      // A window that could not be made is no window: the next Render ends the run.
      ReportCaught();
      FreeWindows();
    }
  } catch (...) {
    ReportCaught();
  }
  return 0;
}

int __cdecl VisRender(TWinampVisModule*) {
  try {
    if (!LyricsForm) return 1;
    if (EntryBusy) return 0;
    TakeHandedSettings();
    // The poll may close the window (a track without lyrics under Auto_Hide).
    if (LyricsForm->PollPlayer() && LyricsForm) LyricsForm->RefreshTrack(false);
  } catch (...) {
    ReportCaught();
  }
  return 0;
}

void __cdecl VisQuit(TWinampVisModule*) {
  try {
    if (EntryBusy) return;
    TBusyEntry busy;
    // The settings file stays the one Init chose. Choosing again would ask
    // Winamp, whose main thread may have stopped answering while it waits
    // for this entry to return.
    SaveSettings();
    if (LyricsForm) {
      try {
        LyricsForm->Close();
      } catch (...) {
        ReportCaught();
      }
    }
    FreeWindows();
  } catch (...) {
    ReportCaught();
  }
}

}  // namespace cantava

extern "C" __declspec(dllexport) cantava::TWinampVisHeader* __cdecl winampVisGetHeader() {
  return &cantava::VisHeader();
}
