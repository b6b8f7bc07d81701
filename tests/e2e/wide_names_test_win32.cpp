// Songs, lyric files and settings with names outside the ANSI code page, on a
// Western (1252) system: the plug-in in the stand-in host, and VERSANA.EXE.
// The narrow answers and Winamp.m3u give such a song only as its 8.3 short
// name, whose LRC name names no file: finding the lyrics shows the name came
// whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "e2e_songs.h"
#include "e2e_support_win32.h"
#include "util/wide_text_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

constexpr const char* kSongName = "שיר – 東京";
constexpr const char* kFound = " [TS, no Tag]";

// The caption as the system keeps it in UTF-16, as UTF-8.
std::string WideWindowText(HWND wnd) {
  wchar_t text[2048] = {};
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(wnd, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 3000, &got))
    return "<no answer>";
  return NarrowBounded(text, 2048);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A value of section "Lyrics", read by the wide call: the file may be UTF-16.
std::string WideIniValue(const std::string& file, const std::string& key) {
  wchar_t buffer[1024] = {};
  GetPrivateProfileStringW(L"Lyrics", Widen(key).c_str(), L"<missing>", buffer, 1024, Widen(file).c_str());
  return NarrowBounded(buffer, 1024);
}

// A settings file that holds every character: UTF-16 with its byte-order mark.
std::string Utf16Ini(const std::string& text) {
  const std::wstring wide = Widen(text);
  return std::string("\xFF\xFE", 2) +
         std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
}

std::string LyricFile() {
  return "[ar:The Testers]\r\n[ti:Wide]\r\n" + Lines(StampedLines());
}

class WideNames : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetACP(), 1252u) << "these scenarios are for a Western system"; }
  void TearDown() override {
    if (sim) sim->Stop();
  }

  // The plug-in of folder in the stand-in playing song; its window found.
  void Start(const TWinampFolder& folder, const std::string& song) {
    folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll");
    sim = std::make_unique<TSimProcess>(folder, "--plugin vis_cantava \"" + song + "\"", elsewhere.Path());
    ASSERT_TRUE(sim->Started());
    ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim->ProcessId())) != nullptr; }, 10000));
  }
  bool LyricsFound(HWND wnd) {
    return WaitUntil([&] { return EndsWith(WideWindowText(wnd), kFound); }, 10000);
  }

  TTempDir elsewhere;  // the current folder: neither Winamp's nor the song's
  std::unique_ptr<TSimProcess> sim;
  HWND lyrics = nullptr;
};

TEST_F(WideNames, a_song_finds_the_lrc_of_its_own_name_beside_it) {
  TWinampFolder folder;
  const std::string song = folder.Write(std::string(kSongName) + ".mp3", SongAudio(110));
  folder.Write(std::string(kSongName) + ".lrc", LyricFile());
  Start(folder, song);
  EXPECT_TRUE(LyricsFound(lyrics)) << WideWindowText(lyrics);
  EXPECT_EQ(WideWindowText(lyrics).rfind("Lyrics3 - ", 0), 0u) << WideWindowText(lyrics);
}

// Winamp itself in a folder of such a name: the plug-in, its settings file
// (read and written) and the playlist files all lie there; the lyrics lie
// only in a search-path folder of such a name too.
TEST_F(WideNames, the_settings_beside_the_plugin_and_the_search_path_may_have_such_names) {
  TWinampFolder folder("winamp.exe", "ווינאמפ 設定");
  const std::string words = elsewhere.Folder("מילים 歌詞");
  const std::string wordsFolder = words.substr(0, words.size() - 1);
  folder.Write("Plugins\\plugin.ini",
               Utf16Ini("[Lyrics]\r\nLRCPath=" + wordsFolder +
                        "\r\nScreen_x=60\r\nScreen_y=40\r\nScreen_xs=330\r\nScreen_ys=350\r\n"));
  const std::string song = folder.Write(std::string(kSongName) + ".mp3", SongAudio(110));
  elsewhere.Write(std::string("מילים 歌詞\\") + kSongName + ".lrc", LyricFile());
  Start(folder, song);
  ASSERT_TRUE(LyricsFound(lyrics)) << WideWindowText(lyrics);
  RECT r{};
  GetWindowRect(lyrics, &r);
  EXPECT_EQ(r.left, 60);
  EXPECT_EQ(r.top, 40);

  SetWindowPos(lyrics, nullptr, 140, 90, 520, 460, SWP_NOZORDER | SWP_NOACTIVATE);
  Sleep(300);
  sim->Stop();
  sim.reset();
  const std::string ini = folder.PluginFile("plugin.ini");
  EXPECT_EQ(WideIniValue(ini, "Screen_x"), "140");
  EXPECT_EQ(WideIniValue(ini, "Screen_ys"), "460");
  EXPECT_EQ(WideIniValue(ini, "LRCPath"), wordsFolder);
}

// VERSANA.EXE cannot read Winamp's memory: it has the song from Winamp.m3u8.
TEST_F(WideNames, the_launcher_follows_such_a_song_through_winamp_m3u8) {
  TWinampFolder folder("winamp.exe", "מוזיקה");
  const std::string exe = folder.File("VERSANA.EXE");
  ASSERT_TRUE(CopyFileW(Widen(BuiltLauncher()).c_str(), Widen(exe).c_str(), FALSE));
  folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll");
  const std::string song = folder.Write(std::string(kSongName) + ".mp3", SongAudio(110));
  folder.Write(std::string(kSongName) + ".lrc", LyricFile());
  sim = std::make_unique<TSimProcess>(folder, "\"" + song + "\"");
  ASSERT_TRUE(sim->Started());
  TProgram launcher(exe, "", folder.Dir());
  ASSERT_TRUE(launcher.Started());
  HWND window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (window = LyricsWindowOf(launcher.Pid())) != nullptr; }, 10000));
  EXPECT_TRUE(LyricsFound(window)) << WideWindowText(window);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(launcher.WaitForExit(10000));
  EXPECT_EQ(launcher.ExitCode(), 0u);
}

// Deeper than MAX_PATH: shown and followed without a crash.
TEST_F(WideNames, a_song_whose_name_is_longer_than_max_path_is_handled) {
  TWinampFolder folder;
  std::wstring deep = Widen(folder.Dir());
  for (int i = 0; i < 4; ++i) {
    deep += Widen(std::string(70, static_cast<char>('a' + i)) + "\\");
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
  }
  const std::string song = Narrow(deep) + kSongName + ".mp3";
  ASSERT_GT(Widen(song).size(), static_cast<std::size_t>(MAX_PATH));
  const std::string audio = SongAudio(30);
  {
    HANDLE file = CreateFileW((L"\\\\?\\" + Widen(song)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    WriteFile(file, audio.data(), static_cast<DWORD>(audio.size()), &put, nullptr);
    CloseHandle(file);
  }
  Start(folder, song);
  // The track is taken (its length is the stand-in's), the window keeps answering.
  EXPECT_TRUE(WaitUntil([&] { return WideWindowText(lyrics).rfind("Lyrics", 0) == 0; }, 5000));
  Sleep(1500);
  EXPECT_EQ(sim->Ipc(104), 1);
  EXPECT_EQ(WideWindowText(lyrics).rfind("Lyrics", 0), 0u) << WideWindowText(lyrics);
  EXPECT_FALSE(sim->WaitForExit(0)) << "the host ended";
  sim->Stop();
  sim.reset();
  // The temporary folder's own clean-up stops at MAX_PATH: the deep part goes here.
  DeleteFileW((L"\\\\?\\" + Widen(song)).c_str());
  for (int i = 0; i < 4; ++i) {
    RemoveDirectoryW((L"\\\\?\\" + deep).c_str());
    deep.erase(deep.find_last_of(L'\\', deep.size() - 2) + 1);
  }
}

}  // namespace
