// VERSAPEN.EXE: the lyrics editor. `VERSAPEN.EXE "song.mp3"` opens the song's
// words as the lyrics window shows them; without an argument it starts empty.
// It lives in Winamp's folder or its Plugins folder, where the lyrics window's
// Edit button looks for it, and reads Cantava's plugin.ini there (and keeps
// its window's place in it).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "player/player.h"
#include "settings/desktop_place_win32.h"
#include "ui/application_win32.h"
#include "util/text_encoding.h"
#include "versapen/editor_form_win32.h"

using namespace cantava;

namespace {

std::string OwnFolder() {
  char name[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(nullptr, name, MAX_PATH);
  std::string path(name, n < MAX_PATH ? n : MAX_PATH);
  std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool EndsWithPlugins(const std::string& folder) {
  if (folder.size() < 9) return false;
  std::string last = folder.substr(folder.size() - 8, 7);
  for (char& c : last) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return last == "plugins" && (folder[folder.size() - 9] == '\\' || folder[folder.size() - 9] == '/');
}

// The settings file the plug-in uses: beside it in Plugins.
std::string SettingsFile(const std::string& winampDir, const std::string& own) {
  for (const std::string& f : {winampDir + "Plugins\\plugin.ini", own + "plugin.ini"})
    if (GetFileAttributesA(f.c_str()) != INVALID_FILE_ATTRIBUTES) return f;
  return {};
}

// The window's place when last closed, in the settings file's [Editor] section.
constexpr const char* kPlaceSection = "Editor";
constexpr const char* kPlaceKeys[] = {"Left", "Top", "Width", "Height"};

TWindowPlace SavedPlace(const std::string& ini) {
  std::int32_t v[4] = {};
  for (int i = 0; i < 4; ++i) {
    char text[32] = {};
    GetPrivateProfileStringA(kPlaceSection, kPlaceKeys[i], "", text, sizeof text, ini.c_str());
    v[i] = static_cast<std::int32_t>(std::strtol(text, nullptr, 10));
  }
  return TWindowPlace{v[0], v[1], v[2], v[3]};
}

void SavePlace(const std::string& ini, const TRect& r) {
  const int v[4] = {r.Left, r.Top, r.Width(), r.Height()};
  for (int i = 0; i < 4; ++i)
    WritePrivateProfileStringA(kPlaceSection, kPlaceKeys[i], std::to_string(v[i]).c_str(), ini.c_str());
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    const std::string own = OwnFolder();
    const std::string winampDir = EndsWithPlugins(own) ? own.substr(0, own.size() - 8) : own;
    PlayerLink().SetWinampDir(winampDir);

    TEditorSettings settings;
    settings.ownFolder = own;
    settings.winampFolder = winampDir;
    settings.codePage = UserAnsiCodePage();
    const std::string ini = SettingsFile(winampDir, own);
    if (!ini.empty()) {
      settings.classic = GetPrivateProfileIntA("Lyrics", "Modern_Tags", 1, ini.c_str()) == 0;
      char path[256] = {};
      GetPrivateProfileStringA("Lyrics", "LRCPath", "", path, sizeof path, ini.c_str());
      settings.searchPath = path;
    }
    const char* hook = std::getenv("CANTAVA_EDITOR_TEST_STOP");
    settings.stopAfterNewFile = hook && std::string(hook) == "after-new-file";

    TEditorForm form(PlayerLink(), settings);
    if (!ini.empty()) {
      // Kept on the screen, as the lyrics window's place is.
      const TWindowPlace saved = SavedPlace(ini);
      if (saved.Width > 0 && saved.Height > 0) {
        const TWindowPlace p = PlaceOnThisDesktop(saved);
        form.SetBounds(p.Left, p.Top, p.Width, p.Height);
      }
    }
    form.OnClose = [&form, &ini](TComponent*, TCloseAction&) {
      // Beside the plug-in's settings: the editor opens there next time.
      if (!ini.empty() && form.WindowState() == wsNormal) SavePlace(ini, form.BoundsRect());
      Application().Terminate();
    };
    // A song named relative to the current folder is opened by its full
    // path: it is compared with the one Winamp plays, and saved beside.
    std::string song = __argc > 1 ? __argv[1] : "";
    if (!song.empty()) {
      char full[MAX_PATH] = {};
      const DWORD n = GetFullPathNameA(song.c_str(), MAX_PATH, full, nullptr);
      if (n > 0 && n < MAX_PATH) song = full;
    }
    form.OpenSong(song);
    form.Show();
    form.FocusRows();
    Application().Run();
    return 0;
  } catch (...) {
    return 1;
  }
}
