#include "settings/ini_path.h"

#include <string>

#include "util/paths.h"

namespace cantava {

namespace {

constexpr std::string_view kSettingsFileName = "plugin.ini";
constexpr std::string_view kWinampExe = "winamp.exe";
constexpr std::string_view kLauncherSettings = "Plugins\\PLUGIN.INI";

// a + b when it fits into a short string; empty otherwise.
std::optional<ShortString> Joined(std::string_view a, std::string_view b) {
  if (a.size() + b.size() > ShortString::capacity()) return std::nullopt;
  ShortString result(a);
  result += b;
  return result;
}

}  // namespace

std::optional<ShortString> SettingsFileBeside(std::string_view library_file_name) {
  std::size_t slash = library_file_name.rfind('\\');
  std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : library_file_name.substr(0, slash + 1);
  return Joined(folder, kSettingsFileName);
}

TLauncherPlace LauncherPlace(std::string_view program_folder,
                             const std::function<bool(std::string_view)>& file_exists) {
  TLauncherPlace place;
  place.WinampDir = program_folder;
  auto holds_winamp = [&](std::string_view dir) {
    std::optional<ShortString> exe = Joined(dir, kWinampExe);
    return exe && file_exists(exe->view());
  };
  if (!holds_winamp(place.WinampDir.view()))
    place.WinampDir = WithTrailingBackslash(ParentFolder(place.WinampDir.view()));
  // A settings path that does not fit is refused like a missing Winamp: the
  // launcher would otherwise keep its settings in a file of a cut name.
  std::optional<ShortString> ini = Joined(place.WinampDir.view(), kLauncherSettings);
  if (ini) place.IniFileName = *ini;
  place.WinampFound = ini && holds_winamp(place.WinampDir.view());
  return place;
}

}  // namespace cantava
