/*
 * Checks how the editor brings up the lyrics window. Start picks the first step from what is there
 * already; after ToggleVis the caller reports Sent with the time and then calls Tick until it
 * answers with something other than None. The other tests cover where the launcher is looked for
 * and how the window is recognised.
 */
#include "versapen/show_in_cantava.h"

#include <gtest/gtest.h>

using namespace cantava;

namespace {

TEST(ShowInCantava, toggles_winamps_plugin_only_without_a_lyrics_window_and_falls_back_to_the_launcher) {
  TShowInCantava show;
  EXPECT_EQ(show.Start(true, true), TShowAction::BringToFront);
  EXPECT_FALSE(show.Waiting());
  EXPECT_EQ(show.Start(false, false), TShowAction::RunLauncher);
  EXPECT_FALSE(show.Waiting());

  // The plug-in opens its window in time.
  ASSERT_EQ(show.Start(false, true), TShowAction::ToggleVis);
  // The wait is counted from this time, not from Start.
  show.Sent(1000);
  EXPECT_EQ(show.Tick(1050, false), TShowAction::None);
  EXPECT_EQ(show.Tick(1000 + kShowWaitMs - 1, true), TShowAction::BringToFront);
  EXPECT_FALSE(show.Waiting());
  // Once an answer is given the wait is over, so a late Tick does nothing.
  EXPECT_EQ(show.Tick(99999, false), TShowAction::None);

  // Winamp's chosen plug-in is another one: undone, then the launcher.
  ASSERT_EQ(show.Start(false, true), TShowAction::ToggleVis);
  show.Sent(5000);
  EXPECT_EQ(show.Tick(5000 + kShowWaitMs - 1, false), TShowAction::None);
  // The limit itself already counts as too late.
  EXPECT_EQ(show.Tick(5000 + kShowWaitMs, false), TShowAction::UndoToggleAndRunLauncher);
  EXPECT_FALSE(show.Waiting());
}

TEST(ShowInCantava, looks_for_the_launcher_beside_the_editor_then_in_winamps_folders) {
  EXPECT_EQ(LauncherCandidates("C:\\Winamp\\Plugins\\", "C:\\Winamp\\"),
            (std::vector<std::string>{"C:\\Winamp\\Plugins\\VERSANA.EXE", "C:\\Winamp\\VERSANA.EXE"}));
  EXPECT_EQ(LauncherCandidates("C:\\Winamp\\", "C:\\Winamp\\"),
            (std::vector<std::string>{"C:\\Winamp\\VERSANA.EXE", "C:\\Winamp\\Plugins\\VERSANA.EXE"}));
}

TEST(ShowInCantava, knows_the_lyrics_window_by_our_class_and_its_caption) {
  EXPECT_TRUE(IsLyricsWindow("Cantava.Window.8", "Lyrics - Night [TS]"));
  // The class alone is not enough: the editor's own window shares it.
  EXPECT_FALSE(IsLyricsWindow("Cantava.Window.8", "night.mp3 - Cantava lyrics editor"));
  EXPECT_FALSE(IsLyricsWindow("Notepad", "Lyrics.txt - Notepad"));
}

}  // namespace
