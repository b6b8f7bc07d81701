// The launcher's entry: VERSANA.EXE calls Dorun, which opens the lyrics window
// from Winamp's folder and drives it from a timer of its own while Winamp runs
// as an ordinary program.
#include <windows.h>

#include "player/player.h"
#include "plugin/entry_paths_win32.h"
#include "plugin/entry_window_win32.h"
#include "settings/globals.h"
#include "settings/ini_path.h"
#include "settings/settings.h"
#include "settings/settings_exchange.h"
#include "ui/extctrls_win32.h"
#include "util/paths.h"
#include "util/wide_text_win32.h"
#include "window/showlyr.h"

namespace cantava {

namespace {

constexpr unsigned kLauncherTickMs = 200;
constexpr const char* kNotInWinampDir = "You must run VERSANA.EXE from winamp's dir !";

// Frees the windows however the loop is left.
class TWindowsGuard {
 public:
  TWindowsGuard() = default;
  ~TWindowsGuard() { FreeWindows(); }
  TWindowsGuard(const TWindowsGuard&) = delete;
  TWindowsGuard& operator=(const TWindowsGuard&) = delete;
};

void RunLauncher() {
  Application();  // the application object, before any form
  TLauncherPlace place =
      LauncherPlace(RunningProgramFolder().view(), [](std::string_view path) { return PathExists(path); });
  WinampDir = place.WinampDir;
  PlayerLink().ReadWinampDirFrom(WinampDir);
  IniFileName = place.IniFileName;
  if (!place.WinampFound) {
    MessageBoxW(nullptr, Widen(kNotInWinampDir).c_str(), L"Error", MB_OK | MB_ICONERROR);
    return;
  }
  SettleLauncherIniFileName(place.IniFileName.view());
  LyricsForm = nullptr;
  RunAsPlugin = false;
  LoadSettings();
  TWindowsGuard guard;
  OpenLyricsWindow();
  TTimer& timer = MakeComponent<TTimer>(*LyricsForm);
  timer.OnTimer = [](TComponent*) {
    TakeHandedSettings();
    if (LyricsForm) LyricsForm->TimerTick();
  };
  timer.SetInterval(kLauncherTickMs);
  timer.SetEnabled(true);
  LyricsForm->Show();
  while (!CloseRequested && !Application().Terminated()) Application().HandleMessage();
}

}  // namespace

}  // namespace cantava

extern "C" __declspec(dllexport) void __cdecl Dorun() {
  try {
    cantava::RunLauncher();
  } catch (...) {
    try {
      cantava::Application().HandleException();
    } catch (...) {
    }
  }
}
