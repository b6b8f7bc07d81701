#include "plugin/entry_paths_win32.h"

#include "player/player_link.h"
#include "player/win32_player_seam.h"
#include "settings/globals.h"
#include "settings/ini_path.h"
#include "settings/settings_exchange.h"
#include "settings/settings_files_win32.h"
#include "util/paths.h"
#include "util/wide_path_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

constexpr int kCsidlAppData = 26;

bool OwnedElsewhere() {
  auto lock = LockSettings();
  return SettingsOwnedElsewhereLocked();
}

// Under the lock, as every use of the settings files is.
void Settle(std::string_view beside, std::string_view winampSettingsFolder, TPlayerSeam& system) {
  std::string appData = system.EnvironmentValue("APPDATA");
  if (appData.empty()) appData = system.ShellFolder(kCsidlAppData);
  TSystemSettingsFiles files;
  auto lock = LockSettings();
  // A window on another thread reads the name as it is: the same library
  // names the same file, so Config leaves it alone then.
  if (SettingsOwnedElsewhereLocked()) return;
  IniFileName = SettleSettingsFile(beside, PerUserSettingsFiles(winampSettingsFolder, appData), files);
}

}  // namespace

std::string ModuleFileNameFitting(HMODULE module) {
  std::string name = ModuleFileNameOf(module);
  // Too long for our 255-byte paths: the 8.3 form, when the volume keeps one.
  if (name.size() > ShortString::capacity())
    if (std::wstring shortened = ShortPathName(Widen(name)); !shortened.empty()) name = Narrow(shortened);
  return name;
}

HMODULE ThisLibrary() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisLibrary), &self);
  return self;
}

ShortString RunningProgramFolder() {
  return FolderPathOf(ExpandPath(ModuleFileNameFitting(nullptr)));
}

void BuildIniFileName(HINSTANCE library) {
  HMODULE module = library ? library : ThisLibrary();
  auto path = SettingsFileBeside(ModuleFileNameFitting(module));
  if (!path || OwnedElsewhere()) return;
  // A link of its own: Config runs on Winamp's main thread, the window's link
  // on the vis thread. Winamp is asked without the settings lock held, since
  // its main thread may be waiting for that lock.
  TWin32PlayerSeam system;
  TPlayerLink winamp(system);
  ShortString winampSettings = winamp.SettingsFolder();
  Settle(path->view(), winampSettings.view(), system);
}

void SettleLauncherIniFileName(std::string_view launcherFile) {
  // Winamp's folders are addresses in its own process: only the user's
  // application data is known here.
  TWin32PlayerSeam system;
  Settle(launcherFile, {}, system);
}

}  // namespace cantava
