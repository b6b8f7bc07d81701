// Config's dialog on Winamp's main thread while the lyrics window follows the
// playing track on the vis thread, as Winamp runs them: the stand-in hosts the
// plug-in and opens Config again and again while the test changes tracks a
// few hundred times, changes the window's own settings and answers each
// dialog from outside.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include "support/test_thread.h"

#include "e2e_songs.h"
#include "e2e_support_win32.h"

using namespace cantava::test;

namespace {

constexpr const char* kDialogCaption = "Cantava Preferences";
constexpr const char* kAutoWidth = "Auto Width by text length";
constexpr int kTrackChanges = 300;
constexpr int kDialogs = 40;

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

HWND DialogOf(DWORD pid) {
  for (HWND w : TopWindowsOf(pid))
    if (WindowText(w) == kDialogCaption && IsWindowVisible(w)) return w;
  return nullptr;
}

HWND ButtonWithText(HWND parent, const std::string& text) {
  for (HWND b : ChildrenOfClass(parent, "Button"))
    if (WindowText(b) == text) return b;
  return nullptr;
}

bool Ticked(HWND box) {
  DWORD_PTR state = 0;
  return SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_NORMAL, 5000, &state) && state == BST_CHECKED;
}

// Clicks a button of another process's window and waits for the click to be handled.
bool Click(HWND button) {
  return SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr) != 0;
}

// The lyrics list: the parent of the window's first scroll bar.
HWND ListOf(HWND lyrics) {
  std::vector<HWND> bars = ChildrenOfClass(lyrics, "ScrollBar");
  return bars.empty() ? nullptr : GetParent(bars[0]);
}

int TopOf(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return r.top;
}

// A right click on the list: the window's compact mode on or off (WinMode), a
// setting the window keeps itself and the dialog does not show.
void RightClick(HWND wnd) {
  LPARAM at = MAKELPARAM(20, 10);
  PostMessageA(wnd, WM_RBUTTONDOWN, MK_RBUTTON, at);
  PostMessageA(wnd, WM_RBUTTONUP, 0, at);
}

class ConfigThreads : public ::testing::Test {
 protected:
  TWinampFolder folder;
  std::string morning = folder.Write("morning.mp3", TaggedStampedSong());
  // The same words on a song of another length, so that each change is one.
  std::string evening =
      folder.Write("evening.mp3", SongAudio(60) + TaggedStampedSong().substr(SongAudio(110).size()));
  std::unique_ptr<TSimProcess> sim;
  HWND lyrics = nullptr;

  void SetUp() override { folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll"); }
  void TearDown() override {
    if (sim) sim->Stop();
  }

  // The stand-in playing both songs with the plug-in, opening Config `dialogs`
  // times in a row once the window shows the first song.
  void StartWithDialogs(int dialogs) {
    std::string script = "wait 800";
    for (int i = 0; i < dialogs; ++i) script += "; config vis_cantava";
    sim = std::make_unique<TSimProcess>(folder, "--trace " + Quoted(folder.TracePath()) +
                                                    " --plugin vis_cantava " + Quoted(morning) + " " +
                                                    Quoted(evening) + " --run \"" + script + "\"");
    ASSERT_TRUE(sim->Started());
    ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim->ProcessId())) != nullptr; }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - morning.mp3 [TS]"; }, 8000))
        << WindowText(lyrics);
  }
  std::string Ini() const { return folder.PluginFile("plugin.ini"); }
};

TEST_F(ConfigThreads,
       the_window_follows_hundreds_of_track_changes_while_config_runs_and_both_keep_their_edits) {
  StartWithDialogs(kDialogs);
  const DWORD pid = sim->ProcessId();
  HWND list = ListOf(lyrics);
  ASSERT_NE(list, nullptr);

  // Answers every dialog from a thread of its own while the tracks change.
  // With each dialog open the window goes compact or back (its own setting)
  // and moves (its bounds); the dialog's Auto Width box is clicked, and the
  // dialog confirmed: both threads change the settings at once. Once the
  // tracks are done the rest are cancelled.
  std::atomic<bool> tracksDone{false};
  std::atomic<int> answered{0}, answeredDuringTracks{0};
  int compactToggles = 0, autoWidthToggles = 0, lostToggles = 0, moves = 0;
  RECT placed{};
  TTestThread answering([&] {
    UsePrivateDesktop();
    while (answered < kDialogs) {
      HWND dialog = nullptr;
      if (!WaitUntil([&] { return (dialog = DialogOf(pid)) != nullptr; }, 15000)) break;
      const bool confirm = !tracksDone;
      if (confirm) {
        const int top = TopOf(list);
        RightClick(list);  // compact: the list grows over the buttons and titles, or back
        if (WaitUntil([&] { return TopOf(list) != top; }, 5000))
          ++compactToggles;
        else
          ++lostToggles;
        RECT r{};
        GetWindowRect(lyrics, &r);
        const int x = 40 + (answered % 7) * 10, y = 30 + (answered % 5) * 10;
        if (SetWindowPos(lyrics, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
          ++moves;
          GetWindowRect(lyrics, &placed);
        }
        HWND box = ButtonWithText(dialog, kAutoWidth);
        const bool was = box && Ticked(box);
        if (box && Click(box) && Ticked(box) != was) ++autoWidthToggles;
        Sleep(150);  // the dialog stays open across a few track changes
      }
      HWND button = ButtonWithText(dialog, confirm ? "OK" : "Cancel");
      if (!button) break;
      PostMessageA(button, BM_CLICK, 0, 0);
      if (!WaitUntil([&] { return !IsWindow(dialog); }, 10000)) break;
      ++answered;
      if (confirm) ++answeredDuringTracks;
    }
  });

  int followed = 0;
  for (int i = 1; i <= kTrackChanges; ++i) {
    sim->Command(40048);  // next; the playlist wraps round
    const std::string expected = i % 2 ? "Lyrics3 - evening.mp3 [TS]" : "Lyrics3 - morning.mp3 [TS]";
    if (WaitUntil([&] { return WindowText(lyrics) == expected; }, 5000))
      ++followed;
    else
      ADD_FAILURE() << "change " << i << ": " << WindowText(lyrics);
    if (followed + 5 < i) break;  // lost: no need to wait out the rest
  }
  tracksDone = true;
  answering.Join();

  EXPECT_EQ(followed, kTrackChanges);
  EXPECT_EQ(answered, kDialogs);
  EXPECT_GE(answeredDuringTracks, 10) << "too few dialogs ran while the tracks changed";
  EXPECT_EQ(lostToggles, 0);
  EXPECT_EQ(autoWidthToggles, answeredDuringTracks);
  EXPECT_EQ(moves, answeredDuringTracks);
  // The window still follows, and its own last change is in force.
  sim->Command(40048);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics).find(".mp3 [TS]") != std::string::npos; }, 5000));

  sim->Stop();  // Winamp's exit: the plug-in's Quit saves the settings
  EXPECT_EQ(IniValue(Ini(), "Auto_Width"), std::to_string(autoWidthToggles % 2));  // the dialogs' edits
  EXPECT_EQ(IniValue(Ini(), "WinMode"), std::to_string(compactToggles % 2));       // the window's own
  EXPECT_EQ(IniValue(Ini(), "Screen_x"), std::to_string(placed.left));
  EXPECT_EQ(IniValue(Ini(), "Screen_y"), std::to_string(placed.top));
}

TEST_F(ConfigThreads, a_dialog_open_when_the_window_ends_keeps_working_and_the_plugin_starts_again) {
  StartWithDialogs(2);
  const DWORD pid = sim->ProcessId();
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = DialogOf(pid)) != nullptr; }, 10000));

  // The user closes the lyrics window: the plug-in ends on the vis thread
  // (Quit) while Config's dialog is still open on the main thread.
  PostMessageA(lyrics, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(lyrics); }, 10000));
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (const auto& e : OfKind(folder.Trace(), "event"))
          if (e["what"] == "vis ended by Render vis_cantava") return true;
        return false;
      },
      10000));

  // Ctrl+Shift+K on Winamp's window starts the plug-in again: its window
  // opens beside the dialog and follows the song.
  sim->Command(40192);
  ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(pid)) != nullptr; }, 10000));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - morning.mp3 [TS]"; }, 8000))
      << WindowText(lyrics);

  // The dialog's controls still answer, and OK saves.
  HWND box = ButtonWithText(dialog, kAutoWidth);
  ASSERT_NE(box, nullptr);
  const bool was = Ticked(box);
  ASSERT_TRUE(Click(box));
  EXPECT_NE(Ticked(box), was);
  HWND ok = ButtonWithText(dialog, "OK");
  ASSERT_NE(ok, nullptr);
  PostMessageA(ok, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
  EXPECT_EQ(IniValue(Ini(), "Auto_Width"), was ? "0" : "1");

  // The next dialog shows what the first one saved.
  ASSERT_TRUE(WaitUntil([&] { return (dialog = DialogOf(pid)) != nullptr; }, 10000));
  box = ButtonWithText(dialog, kAutoWidth);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(Ticked(box), was);
  HWND cancel = ButtonWithText(dialog, "Cancel");
  ASSERT_NE(cancel, nullptr);
  PostMessageA(cancel, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
}

}  // namespace
