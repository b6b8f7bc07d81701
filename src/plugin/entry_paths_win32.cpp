#include "plugin/entry_paths_win32.h"

#include "plugin/globals.h"
#include "plugin/ini_path.h"
#include "plugin/settings_exchange.h"
#include "util/paths.h"

namespace cantava {

namespace {

std::string ModuleFileName(HMODULE module) {
  std::string name(MAX_PATH, '\0');
  for (;;) {
    DWORD n = GetModuleFileNameA(module, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) {
      name.resize(n);
      return name;
    }
    if (name.size() >= 32768) return {};
    name.resize(name.size() * 2);
  }
}

std::string ShortForm(const std::string& path) {
  DWORD n = GetShortPathNameA(path.c_str(), nullptr, 0);
  if (n == 0) return path;
  std::string shortened(n, '\0');
  DWORD got = GetShortPathNameA(path.c_str(), shortened.data(), n);
  if (got == 0 || got >= n) return path;
  shortened.resize(got);
  return shortened;
}

}  // namespace

std::string ModuleFileNameFitting(HMODULE module) {
  std::string name = ModuleFileName(module);
  if (name.size() > ShortString::capacity()) name = ShortForm(name);
  return name;
}

HMODULE ThisLibrary() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisLibrary), &self);
  return self;
}

ShortString RunningProgramFolder() {
  return FolderPathOf(ExpandPath(ModuleFileNameFitting(nullptr)));
}

void BuildIniFileName(HINSTANCE library) {
  HMODULE module = library ? library : ThisLibrary();
  auto path = SettingsFileBeside(ModuleFileNameFitting(module));
  if (!path) return;
  auto lock = LockSettings();
  // A window on another thread reads the name as it is: the same library
  // names the same file, so Config leaves it alone then.
  if (!SettingsOwnedElsewhereLocked()) IniFileName = *path;
}

}  // namespace cantava
