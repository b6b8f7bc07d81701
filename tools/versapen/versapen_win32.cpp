// The lyrics editor's program (VERSAPEN.EXE). `VERSAPEN.EXE "song.mp3"` opens the song's
// words as the lyrics window shows them; without an argument it starts empty.
// It lives in Winamp's folder or its Plugins folder, where the lyrics window's
// Edit button looks for it, and reads Cantava's plugin.ini there (and keeps
// its window's place in it).
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/player.h"
#include "settings/desktop_place_win32.h"
#include "ui/application_win32.h"
#include "util/text_encoding.h"
#include "util/wide_text_win32.h"
#include "versapen/editor_form_win32.h"
#include "versapen/editor_program_win32.h"

using namespace cantava;

namespace {

// The longest path the wide calls take.
constexpr DWORD kLongPath = 32768;

std::string OwnFolder() {
  std::wstring name(kLongPath, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, name.data(), kLongPath);
  name.resize(n < kLongPath ? n : 0);
  std::string path = Narrow(name);
  std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A value of the settings file (an ANSI file is read in the system's code
// page, a UTF-16 one as it stands).
std::string ProfileText(const wchar_t* section, const wchar_t* key, const std::string& ini) {
  wchar_t text[1024] = {};
  const DWORD n = GetPrivateProfileStringW(section, key, L"", text, 1024, Widen(ini).c_str());
  return Narrow(std::wstring_view(text, n));
}

// The song named on the command line: the words of a name in any script come
// whole only through the wide command line.
std::string SongArgument() {
  int count = 0;
  std::unique_ptr<LPWSTR, decltype(&LocalFree)> args(CommandLineToArgvW(GetCommandLineW(), &count),
                                                     &LocalFree);
  if (!args || count < 2 || !args.get()[1][0]) return {};
  // A song named relative to the current folder is opened by its full path:
  // it is compared with the one Winamp plays, and saved beside.
  const wchar_t* given = args.get()[1];
  std::wstring full(kLongPath, L'\0');
  const DWORD n = GetFullPathNameW(given, kLongPath, full.data(), nullptr);
  if (n == 0 || n >= kLongPath) return Narrow(given);
  full.resize(n);
  return Narrow(full);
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
    if (Exists(f)) return f;
  return {};
}

// The window's place when last closed, in the settings file's [Editor] section.
constexpr const wchar_t* kPlaceSection = L"Editor";
constexpr const wchar_t* kPlaceKeys[] = {L"Left", L"Top", L"Width", L"Height"};

TWindowPlace SavedPlace(const std::string& ini) {
  std::int32_t v[4] = {};
  for (int i = 0; i < 4; ++i)
    v[i] = static_cast<std::int32_t>(
        std::strtol(ProfileText(kPlaceSection, kPlaceKeys[i], ini).c_str(), nullptr, 10));
  return TWindowPlace{v[0], v[1], v[2], v[3]};
}

void SavePlace(const std::string& ini, const TRect& r) {
  const int v[4] = {r.Left, r.Top, r.Width(), r.Height()};
  const std::wstring file = Widen(ini);
  for (int i = 0; i < 4; ++i)
    WritePrivateProfileStringW(kPlaceSection, kPlaceKeys[i], Widen(std::to_string(v[i])).c_str(),
                               file.c_str());
}

}  // namespace

int cantava::RunEditor(const std::function<void(TEditorSettings&)>& adjust) {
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
      const std::wstring file = Widen(ini);
      settings.classic = GetPrivateProfileIntW(L"Lyrics", L"Modern_Tags", 1, file.c_str()) == 0;
      // A fixed code page for older files counts with "Read today's files"
      // on, as in the lyrics window; detection (0) falls back to the system's.
      if (!settings.classic)
        settings.readCodePage = GetPrivateProfileIntW(L"Lyrics", L"Lyrics_CodePage", 0, file.c_str());
      if (settings.readCodePage && !IsValidCodePage(settings.readCodePage)) settings.readCodePage = 0;
      settings.searchPath = ProfileText(L"Lyrics", L"LRCPath", ini);
    }
    if (adjust) adjust(settings);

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
    form.OpenSong(SongArgument());
    form.Show();
    form.FocusRows();
    Application().Run();
    return 0;
  } catch (...) {
    return 1;
  }
}
