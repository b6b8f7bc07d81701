// VERSANA.EXE with vis_cantava.dll: where it finds Winamp, its one message,
// and the window it drives from its own timer.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_songs.h"
#include "e2e_support_win32.h"

using namespace cantava::test;

namespace {

constexpr const char* kNotInWinampDir = "You must run VERSANA.EXE from winamp's dir !";

// Returns void because ASSERT_TRUE needs it. An existing target is overwritten.
void Copy(const std::string& from, const std::string& to) {
  ASSERT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE)) << from << " -> " << to;
}

HWND DialogOf(DWORD pid) {
  for (HWND w : TopWindowsOf(pid)) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    // "#32770" is the system's window class for dialogs, message boxes among them.
    if (std::string(cls) == "#32770" && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// A message box may hold more than one static control, such as its icon, so all texts are joined
// and the caller searches within them.
std::string StaticTextsOf(HWND dialog) {
  std::string texts;
  for (HWND s : ChildrenOfClass(dialog, "Static")) texts += WindowText(s);
  return texts;
}

TEST(Launcher, outside_winamps_folder_it_shows_its_message_and_opens_no_window) {
  TTempDir dir;
  std::string exe = dir.File("VERSANA.EXE");
  Copy(BuiltLauncher(), exe);
  Copy(BuiltPlugin(), dir.File("vis_cantava.dll"));
  // The launcher and the plug-in lie together in a folder without Winamp, so the plug-in's absence
  // cannot be the cause of the message.
  TProgram launcher(exe, "", dir.Path());
  ASSERT_TRUE(launcher.Started());
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = DialogOf(launcher.Pid())) != nullptr; }, 10000));
  EXPECT_NE(StaticTextsOf(box).find(kNotInWinampDir), std::string::npos) << StaticTextsOf(box);
  // Checked while the box is still open, before OK ends the process.
  EXPECT_EQ(LyricsWindowOf(launcher.Pid()), nullptr);
  // One OK button, which ends the launcher.
  std::vector<HWND> buttons = ChildrenOfClass(box, "Button");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(WindowText(buttons[0]), "OK");
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(launcher.WaitForExit(10000));
  EXPECT_EQ(launcher.ExitCode(), 0u);
}

TEST(Launcher, in_the_plugins_folder_it_finds_winamp_one_level_up) {
  TWinampFolder folder;
  std::string exe = folder.PluginFile("VERSANA.EXE");
  Copy(BuiltLauncher(), exe);
  folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll");
  // The program and its working folder are both Plugins, so Winamp's folder is the parent of each.
  TProgram launcher(exe, "", folder.Dir() + "Plugins\\");
  ASSERT_TRUE(launcher.Started());
  HWND lyrics = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(launcher.Pid())) != nullptr; }, 10000));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics (Winamp closed)"; }, 5000))
      << WindowText(lyrics);
  EXPECT_EQ(DialogOf(launcher.Pid()), nullptr);
  PostMessageA(lyrics, WM_CLOSE, 0, 0);
  ASSERT_TRUE(launcher.WaitForExit(10000));
  EXPECT_EQ(launcher.ExitCode(), 0u);
  // Closing writes the complete set of keys, although the test changed no setting.
  for (const std::string& key : SettingsKeys())
    EXPECT_NE(IniValue(folder.PluginFile("PLUGIN.INI"), key), "<missing>") << key;
}

TEST(Launcher, follows_a_winamp_started_after_it_and_saves_on_close) {
  TWinampFolder folder;
  std::string exe = folder.File("VERSANA.EXE");
  Copy(BuiltLauncher(), exe);
  folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll");  // found in Plugins
  std::string song = folder.Write("morning.mp3", TaggedStampedSong());

  TProgram launcher(exe, "", folder.Dir());
  ASSERT_TRUE(launcher.Started());
  HWND lyrics = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(launcher.Pid())) != nullptr; }, 10000));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics (Winamp closed)"; }, 5000))
      << WindowText(lyrics);

  {
    // No plug-in is named on this command line: the window that follows the song is the launcher's
    // own.
    TSimProcess sim(folder, "\"" + song + "\"");
    ASSERT_TRUE(sim.Started());
    EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - morning.mp3 [TS]"; }, 10000))
        << WindowText(lyrics);
    sim.Stop();
  }
  // The window outlives the player and returns to waiting, ready for the next one.
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics (Winamp closed)"; }, 5000))
      << WindowText(lyrics);

  // Position and outer size are set from outside, each number different, so that a mix-up among
  // the four saved values would show.
  SetWindowPos(lyrics, nullptr, 140, 90, 520, 460, SWP_NOZORDER | SWP_NOACTIVATE);
  PostMessageA(lyrics, WM_CLOSE, 0, 0);
  // The file is read only after the launcher has ended, when its settings have been written.
  ASSERT_TRUE(launcher.WaitForExit(10000));
  EXPECT_EQ(launcher.ExitCode(), 0u);
  std::string ini = folder.PluginFile("PLUGIN.INI");
  EXPECT_EQ(IniValue(ini, "Screen_x"), "140");
  EXPECT_EQ(IniValue(ini, "Screen_y"), "90");
  EXPECT_EQ(IniValue(ini, "Screen_xs"), "520");
  EXPECT_EQ(IniValue(ini, "Screen_ys"), "460");
}

}  // namespace
