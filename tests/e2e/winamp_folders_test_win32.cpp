// Where the playlist is found when programs are started as users start them:
// Winamp from a shortcut whose working folder is elsewhere, VERSANA.EXE from
// Winamp's Plugins folder, and a per-user Winamp that keeps its playlist in
// the user's application-data folder.
#include <windows.h>
// after windows.h, which it builds on
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>

#include "e2e_songs.h"
#include "e2e_support_win32.h"

using namespace cantava::test;

namespace {

constexpr const char* kSongCaption = "Lyrics3 - morning.mp3 [TS]";
constexpr const char* kNotFoundCaption = "Lyrics (Winamp Playlist not Found)";

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}
// A folder as a command-line value: without its trailing backslash.
std::string FolderArg(const std::string& folder) {
  return Quoted(folder.substr(0, folder.size() - 1));
}

void Copy(const std::string& from, const std::string& to) {
  ASSERT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE)) << from << " -> " << to;
}

// A folder of this test's own inside a shell folder (which all tests share),
// removed with its files at the end.
class TShellSubFolder {
 public:
  TShellSubFolder(int csidl, const std::string& name) : name_(name) {
    char base[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, base))) return;
    path_ = std::string(base) + "\\" + name + "\\";
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TShellSubFolder() {
    if (path_.empty()) return;
    DeleteFileA((path_ + "Winamp.m3u").c_str());
    RemoveDirectoryA(path_.c_str());
  }
  TShellSubFolder(const TShellSubFolder&) = delete;
  TShellSubFolder& operator=(const TShellSubFolder&) = delete;
  // With a trailing backslash; empty when the system knows no such folder.
  const std::string& Path() const { return path_; }

 private:
  std::string name_, path_;
};

class WinampFolders : public ::testing::Test {
 protected:
  TWinampFolder folder;
  TTempDir elsewhere;  // a current folder that is neither Winamp's nor its Plugins folder
  std::string song = folder.Write("morning.mp3", TaggedStampedSong());
  std::unique_ptr<TSimProcess> sim;
  std::unique_ptr<TProgram> launcher;
  HWND lyrics = nullptr;

  void SetUp() override { folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll"); }
  void TearDown() override {
    if (lyrics && IsWindow(lyrics)) PostMessageA(lyrics, WM_CLOSE, 0, 0);
    if (launcher) launcher->WaitForExit(5000);
    if (sim) sim->Stop();
  }

  // The stand-in playing the song, started in another folder than its own.
  void StartWinamp(const std::string& options) {
    sim = std::make_unique<TSimProcess>(folder, options + " " + Quoted(song), elsewhere.Path());
    ASSERT_TRUE(sim->Started());
  }
  // The plug-in started by the stand-in, and its window found.
  void StartWinampWithPlugin(const std::string& options) {
    StartWinamp(options + " --plugin vis_cantava");
    ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim->ProcessId())) != nullptr; }, 10000));
  }
  // VERSANA.EXE from a folder of Winamp's, started in currentFolder, and its window.
  void StartLauncher(const std::string& exeFolder, const std::string& currentFolder) {
    std::string exe = exeFolder + "VERSANA.EXE";
    Copy(BuiltLauncher(), exe);
    launcher = std::make_unique<TProgram>(exe, "", currentFolder);
    ASSERT_TRUE(launcher->Started());
    ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(launcher->Pid())) != nullptr; }, 10000));
  }
  // The song's caption within a few ticks, never the caption of a missing playlist.
  void ExpectTheSongsCaption() {
    bool shown = WaitUntil([&] { return WindowText(lyrics) == kSongCaption; }, 8000);
    EXPECT_TRUE(shown) << WindowText(lyrics);
    EXPECT_NE(WindowText(lyrics), kNotFoundCaption);
  }
};

TEST_F(WinampFolders, a_winamp_2_80_started_from_another_folder_shows_the_song_in_the_plugin) {
  // Winamp 2.80 knows no folder queries: its playlist is in its own folder.
  StartWinampWithPlugin("--version 0x2080");
  ExpectTheSongsCaption();
  EXPECT_EQ(ReadWholeFile(elsewhere.File("Winamp.m3u")), "");
}

TEST_F(WinampFolders, a_per_user_winamp_2_90_shows_the_song_in_the_plugin) {
  // Winamp 2.90 reports its settings folder, where it keeps its playlist.
  std::string userDir = elsewhere.Folder("user");
  StartWinampWithPlugin("--version 0x2090 --ini-dir " + FolderArg(userDir) + " --m3u-dir " +
                        FolderArg(userDir));
  ExpectTheSongsCaption();
}

TEST_F(WinampFolders, versana_started_from_the_plugins_folder_shows_the_song_winamp_plays) {
  StartWinamp("");
  StartLauncher(folder.PluginFile(""), folder.PluginFile(""));
  ExpectTheSongsCaption();
}

TEST_F(WinampFolders, versana_finds_the_playlist_in_the_folder_paths_ini_names) {
  std::string userDir = elsewhere.Folder("user");
  folder.Write("paths.ini", "[Winamp]\r\ninidir=" + userDir.substr(0, userDir.size() - 1) + "\r\n");
  StartWinamp("--m3u-dir " + FolderArg(userDir) + " --ini-dir " + FolderArg(userDir));
  StartLauncher(folder.Dir(), elsewhere.Path());
  ExpectTheSongsCaption();
  EXPECT_EQ(ReadWholeFile(folder.File("Winamp.m3u")), "");  // not in Winamp's folder
}

TEST_F(WinampFolders, versana_finds_the_playlist_in_the_shell_folder_paths_ini_names_by_number) {
  // {26}: the user's application-data folder, in which this test keeps a folder of its own.
  const std::string name = "cantava-e2e-" + std::to_string(GetCurrentProcessId());
  TShellSubFolder userDir(CSIDL_APPDATA, name);
  ASSERT_FALSE(userDir.Path().empty());
  folder.Write("paths.ini", "[winamp]\r\n; a per-user install\r\nInidir={26}\\" + name + "\r\n");
  StartWinamp("--m3u-dir " + FolderArg(userDir.Path()) + " --ini-dir " + FolderArg(userDir.Path()));
  StartLauncher(folder.PluginFile(""), elsewhere.Path());
  ExpectTheSongsCaption();
}

TEST_F(WinampFolders, versana_finds_the_playlist_of_a_per_user_winamp_in_appdata) {
  TTempDir appData;
  std::string userDir = appData.Folder("Winamp");
  TEnvironmentValue env("APPDATA", appData.Path().substr(0, appData.Path().size() - 1));
  StartWinamp("--m3u-dir " + FolderArg(userDir) + " --ini-dir " + FolderArg(userDir));
  StartLauncher(folder.Dir(), elsewhere.Path());
  ExpectTheSongsCaption();
}

}  // namespace
