// Winamp installed where the user may not write (its Plugins folder made
// read-only with chmod): the plug-in in the stand-in host and VERSANA.EXE keep
// their settings in the user's own place, take the settings already made
// along, and find them again on the next start. Nothing is written beside the
// plug-in, and nothing anywhere else.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "e2e_songs.h"
#include "e2e_support_win32.h"
#include "util/wide_text_win32.h"

using namespace cantava::test;

namespace {

constexpr const char* kOldSettings =
    "[Lyrics]\r\nScreen_x=100\r\nScreen_y=80\r\nScreen_xs=500\r\nScreen_ys=400\r\n"
    "LRCPath=C:\\Old Lyrics\r\n[Other]\r\nA=1\r\n";

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}
// A folder as a command-line value: without its trailing backslash.
std::string FolderArg(const std::string& folder) {
  return Quoted(folder.substr(0, folder.size() - 1));
}

// The path of a file as the Unix side of Wine names it.
std::string UnixPath(const std::string& path) {
  using TGetUnixName = char*(__cdecl*)(const WCHAR*);
  auto get = reinterpret_cast<TGetUnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!get) return {};
  std::wstring wide(path.size() + 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  char* unix = get(wide.c_str());
  if (!unix) return {};
  std::string result(unix);
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

// chmod of the machine the tests run on, through its shell (Wine starts Unix
// programs too; its drive Z: is the Unix root). The shell writes chmod's exit
// code into a file of the temporary folder: Wine's handle of a Unix process
// does not tell when it ends, the file does.
bool Chmod(const std::string& mode, const std::string& path) {
  static int count = 0;
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  std::string done = std::string(temp) + "cantava-chmod-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(++count) + ".txt";
  std::string unix = UnixPath(path), unixDone = UnixPath(done);
  if (unix.empty() || unixDone.empty()) return false;
  std::string command = "Z:\\bin\\sh -c \"chmod " + mode + " \\\"$0\\\"; echo $? > \\\"$1\\\"\" " +
                        Quoted(unix) + " " + Quoted(unixDone);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "cannot start " << command << ": error " << GetLastError();
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::string code;
  WaitUntil([&] { return !(code = ReadWholeFile(done)).empty() && code.back() == '\n'; }, 10000);
  DeleteFileA(done.c_str());
  if (code != "0\n") ADD_FAILURE() << command << " ended with [" << code << "]";
  return code == "0\n";
}

// Files and folders made read-only for a test, writable again at its end.
class TReadOnly {
 public:
  explicit TReadOnly(std::vector<std::string> paths) : paths_(std::move(paths)) {
    for (const std::string& p : paths_) EXPECT_TRUE(Chmod("a-w", p)) << p << " = " << UnixPath(p);
  }
  ~TReadOnly() {
    for (const std::string& p : paths_) Chmod("u+w", p);
  }
  TReadOnly(const TReadOnly&) = delete;
  TReadOnly& operator=(const TReadOnly&) = delete;

 private:
  std::vector<std::string> paths_;
};

bool CanCreateIn(const std::string& folder) {
  HANDLE h = CreateFileA((folder + "probe.tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool CanOpenForWriting(const std::string& file) {
  HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = data.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

RECT Bounds(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return r;
}

std::string Place(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}
std::string SavedPlace(const std::string& ini) {
  return IniValue(ini, "Screen_x") + "," + IniValue(ini, "Screen_y") + " " + IniValue(ini, "Screen_xs") +
         "x" + IniValue(ini, "Screen_ys");
}

class ReadOnlyPlugins : public ::testing::Test {
 protected:
  TWinampFolder folder;
  TTempDir elsewhere;  // the current folder, and the user's folders
  std::string winampUser = elsewhere.Folder("winamp-user");
  std::string appData = elsewhere.Folder("appdata");
  TEnvironmentValue appDataValue{"APPDATA", appData.substr(0, appData.size() - 1)};
  std::string song = folder.Write("morning.mp3", TaggedStampedSong());
  std::string plugins = folder.PluginFile("");
  std::string besideIni = folder.PluginFile("plugin.ini");
  std::unique_ptr<TReadOnly> readOnly;
  std::vector<std::string> pluginFiles;
  std::unique_ptr<TSimProcess> sim;
  std::unique_ptr<TProgram> launcher;
  HWND lyrics = nullptr;

  void SetUp() override {
    UsePrivateDesktop();
    folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll");
    folder.Write("Plugins\\plugin.ini", kOldSettings);
  }
  void TearDown() override {
    if (lyrics && IsWindow(lyrics)) PostMessageA(lyrics, WM_CLOSE, 0, 0);
    if (launcher) launcher->WaitForExit(5000);
    if (sim) sim->Stop();
  }

  // The Plugins folder (and the old settings file, unless it stays
  // writable) read-only, as C:\Program Files is to a standard user.
  void MakePluginsReadOnly(bool fileToo = true) {
    std::vector<std::string> paths{plugins.substr(0, plugins.size() - 1)};
    if (fileToo) paths.push_back(besideIni);
    readOnly = std::make_unique<TReadOnly>(paths);
    // What the programs under test will find: a run with the power to write
    // anywhere (root keeping CAP_DAC_OVERRIDE) would test nothing.
    ASSERT_FALSE(CanCreateIn(plugins)) << "the Plugins folder could not be made read-only for this test";
    if (fileToo) ASSERT_FALSE(CanOpenForWriting(besideIni)) << "plugin.ini could not be made read-only";
    pluginFiles = FilesIn(plugins);
  }

  void StartPlugin(const std::string& options) {
    sim = std::make_unique<TSimProcess>(folder, options + " --plugin vis_cantava " + Quoted(song),
                                        elsewhere.Path());
    ASSERT_TRUE(sim->Started());
    ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim->ProcessId())) != nullptr; }, 10000));
  }
  // The user moves the window, closes it, then Winamp.
  void MoveCloseAndQuit() {
    SetWindowPos(lyrics, nullptr, 140, 90, 520, 460, SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageA(lyrics, WM_CLOSE, 0, 0);
    DWORD pid = sim->ProcessId();
    EXPECT_TRUE(WaitUntil([&] { return LyricsWindowOf(pid) == nullptr; }, 10000));
    lyrics = nullptr;
    sim->Stop();
    sim.reset();
  }

  void StartLauncher() {
    std::string exe = folder.File("VERSANA.EXE");
    if (!Exists(exe)) ASSERT_TRUE(CopyFileA(BuiltLauncher().c_str(), exe.c_str(), FALSE));
    launcher = std::make_unique<TProgram>(exe, "", elsewhere.Path());
    ASSERT_TRUE(launcher->Started());
    ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(launcher->Pid())) != nullptr; }, 10000));
  }
  void MoveAndCloseLauncher() {
    SetWindowPos(lyrics, nullptr, 140, 90, 520, 460, SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageA(lyrics, WM_CLOSE, 0, 0);
    ASSERT_TRUE(launcher->WaitForExit(10000));
    EXPECT_EQ(launcher->ExitCode(), 0u);
    lyrics = nullptr;
    launcher.reset();
  }

  // Nothing was written beside the plug-in.
  void ExpectPluginsUntouched() {
    EXPECT_EQ(ReadWholeFile(besideIni), kOldSettings);
    EXPECT_EQ(FilesIn(plugins), pluginFiles);
  }
};

struct TWinampCase {
  const char* name;
  const char* options;   // with {user} for Winamp's settings folder
  bool inWinampsFolder;  // else in the user's application data
};

class ReadOnlyPluginsInWinamp : public ReadOnlyPlugins, public ::testing::WithParamInterface<TWinampCase> {
 protected:
  std::string Options() const {
    std::string options = GetParam().options;
    std::size_t at = options.find("{user}");
    if (at != std::string::npos) options.replace(at, 6, FolderArg(winampUser));
    return options;
  }
  std::string ExpectedIni() const {
    return GetParam().inWinampsFolder ? winampUser + "Plugins\\plugin.ini" : appData + "Cantava\\plugin.ini";
  }
  std::string OtherPlace() const {
    return GetParam().inWinampsFolder ? appData + "Cantava" : winampUser + "Plugins";
  }
};

TEST_P(ReadOnlyPluginsInWinamp, the_settings_move_to_the_users_place_and_come_back_on_the_next_start) {
  MakePluginsReadOnly();
  StartPlugin(Options());
  // The settings already made came along.
  EXPECT_EQ(Place(Bounds(lyrics)), "100,80 500x400");
  const std::string ini = ExpectedIni();
  EXPECT_EQ(IniValue(ini, "LRCPath"), "C:\\Old Lyrics");
  MoveCloseAndQuit();

  EXPECT_EQ(SavedPlace(ini), "140,90 520x460");
  for (const std::string& key : SettingsKeys()) EXPECT_NE(IniValue(ini, key), "<missing>") << key;
  ExpectPluginsUntouched();
  EXPECT_FALSE(Exists(OtherPlace())) << OtherPlace();

  StartPlugin(Options());
  EXPECT_EQ(Place(Bounds(lyrics)), "140,90 520x460");
  MoveCloseAndQuit();
  ExpectPluginsUntouched();
}

INSTANTIATE_TEST_SUITE_P(Winamps, ReadOnlyPluginsInWinamp,
                         ::testing::Values(
                             // Winamp 5 reports its settings folder: Plugins\plugin.ini there.
                             TWinampCase{"winamp_5_reporting_its_settings_folder", "--ini-dir {user}", true},
                             // Winamp 2.80 reports none: the user's application data.
                             TWinampCase{"winamp_2_80_without_the_query", "--version 0x2080 --ini-dir {user}",
                                         false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Winamp's settings folder may have a name the ANSI code page cannot hold:
// the settings go there all the same, and are found there again.
TEST_F(ReadOnlyPlugins, winamps_settings_folder_of_any_name_takes_the_settings) {
  const std::string user = elsewhere.Folder("ווינאמפ 設定");
  MakePluginsReadOnly();
  StartPlugin("--ini-dir " + FolderArg(user));
  EXPECT_EQ(Place(Bounds(lyrics)), "100,80 500x400");
  MoveCloseAndQuit();
  const std::wstring ini = cantava::Widen(user + "Plugins\\plugin.ini");
  wchar_t x[64] = {}, path[256] = {};
  GetPrivateProfileStringW(L"Lyrics", L"Screen_x", L"<missing>", x, 64, ini.c_str());
  GetPrivateProfileStringW(L"Lyrics", L"LRCPath", L"<missing>", path, 256, ini.c_str());
  EXPECT_EQ(cantava::NarrowBounded(x, 64), "140");
  EXPECT_EQ(cantava::NarrowBounded(path, 256), "C:\\Old Lyrics");
  ExpectPluginsUntouched();
  EXPECT_FALSE(Exists(appData + "Cantava"));

  StartPlugin("--ini-dir " + FolderArg(user));
  EXPECT_EQ(Place(Bounds(lyrics)), "140,90 520x460");
  MoveCloseAndQuit();
}

TEST_F(ReadOnlyPlugins, versana_keeps_the_settings_in_the_users_application_data) {
  MakePluginsReadOnly();
  StartLauncher();
  EXPECT_EQ(Place(Bounds(lyrics)), "100,80 500x400");
  MoveAndCloseLauncher();
  const std::string ini = appData + "Cantava\\plugin.ini";
  EXPECT_EQ(SavedPlace(ini), "140,90 520x460");
  EXPECT_EQ(IniValue(ini, "LRCPath"), "C:\\Old Lyrics");
  ExpectPluginsUntouched();

  StartLauncher();
  EXPECT_EQ(Place(Bounds(lyrics)), "140,90 520x460");
  MoveAndCloseLauncher();
  ExpectPluginsUntouched();
}

TEST_F(ReadOnlyPlugins, a_settings_file_that_can_be_written_in_a_read_only_folder_stays_the_place) {
  // The file decides, not the folder: it is opened for writing to find out.
  MakePluginsReadOnly(/*fileToo=*/false);
  StartPlugin("--ini-dir " + FolderArg(winampUser));
  EXPECT_EQ(Place(Bounds(lyrics)), "100,80 500x400");
  MoveCloseAndQuit();
  EXPECT_EQ(SavedPlace(besideIni), "140,90 520x460");
  EXPECT_EQ(FilesIn(plugins), pluginFiles);
  EXPECT_FALSE(Exists(winampUser + "Plugins"));  // the stand-in keeps only its playlist there
  EXPECT_TRUE(FilesIn(appData).empty());
}

}  // namespace
