// The window's controls driven from outside, as a user would: keys through
// the system's input queue, clicks on the button row and the list, the
// preferences dialog's own buttons. The stand-in records what reaches it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "e2e_songs.h"
#include "e2e_support_win32.h"

using namespace cantava::test;

namespace {

constexpr LPARAM kIpcIsPlaying = 104;
constexpr LPARAM kIpcGetListLength = 124;
// Counted from zero: with a, b and c loaded, the answer for b is 1.
constexpr LPARAM kIpcGetListPos = 125;

// One press or one release; the caller pairs them, since a key left down would alter every later
// chord.
void Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  // The arrows and Insert share their codes with the numeric pad. The extended flag marks them as
  // the separate keys, which is what a user presses.
  if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_INSERT) in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  SendInput(1, &in, sizeof in);
}
// A key with one modifier held, through the input queue (so the window sees
// the modifier's state as a user's press leaves it).
void Chord(WORD modifier, WORD vk) {
  // The modifier goes down first and comes up last, so that it is held for both halves of the
  // key's press.
  Key(modifier, false);
  Key(vk, false);
  Key(vk, true);
  Key(modifier, true);
}
// The point is in client coordinates of wnd. Both messages are posted, so this returns before the
// window has handled them and callers must poll for the effect.
void Click(HWND wnd, int x, int y, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
  LPARAM at = MAKELPARAM(x, y);
  // Any down message but WM_LBUTTONDOWN counts as the right button here.
  PostMessageA(wnd, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, at);
  PostMessageA(wnd, up, 0, at);
}
RECT Bounds(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}
int Height(HWND w) {
  RECT r = Bounds(w);
  return r.bottom - r.top;
}
bool Topmost(HWND w) {
  return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// In the order of the row from left to right: a value is also the number of buttons to its left,
// which ButtonCentre relies on. A new button must be entered at its place in the row.
enum TButton { kOnTop, kSetup, kEdit, kTimeStamps, kImages, kPlay, kPause, kStop, kPrev, kNext };

// Each test gets its own player folder, and so its own settings file, then calls Start with the
// songs it has written there.
class Controls : public ::testing::Test {
 protected:
  TWinampFolder folder;
  std::unique_ptr<TSimProcess> sim;
  HWND lyrics = nullptr;

  void SetUp() override { folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll"); }
  void TearDown() override {
    if (sim) sim->Stop();
  }
  std::string Ini() const { return folder.PluginFile("plugin.ini"); }
  // Files is a piece of command line, each path already in quotes. The first song must have time
  // stamps: the wait for " [TS]" in the caption is how Start knows that the track has loaded.
  void Start(const std::string& files) {
    sim = std::make_unique<TSimProcess>(
        folder, "--trace \"" + folder.TracePath() + "\" --trace-ipc --plugin vis_cantava " + files);
    ASSERT_TRUE(sim->Started());
    // The condition stores the handle as it tests it, so lyrics is set once the wait succeeds.
    ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim->ProcessId())) != nullptr; }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(lyrics).find(" [TS]") != std::string::npos; }, 8000))
        << WindowText(lyrics);
    Focus();
  }
  void Focus() {
    // SendInput feeds whichever window is in front, so the chords reach the lyrics window only
    // after it has come to the foreground.
    SetForegroundWindow(lyrics);
    WaitUntil([&] { return GetForegroundWindow() == lyrics; }, 2000);
    Sleep(100);
  }
  // The button row: the window's child at the top of its client area.
  HWND ButtonRow() const {
    // Window rectangles are in screen coordinates, so the top of the client area is converted to
    // them before the comparison.
    POINT origin{0, 0};
    ClientToScreen(lyrics, &origin);
    for (HWND c = GetWindow(lyrics, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      RECT r = Bounds(c);
      // The height limit tells the row from a taller child, such as a list, that starts at the
      // same top edge.
      if (r.top == origin.y && IsWindowVisible(c) && r.right - r.left > 0 && r.bottom - r.top < 80) return c;
    }
    return nullptr;
  }
  // Centre of a speed button, laid out from x = 2 in a row 6 higher than the
  // buttons: each as wide as high (their glyphs are square), a gap of
  // width × 4 / 30 after each and half a width after the full-screen button.
  POINT ButtonCentre(TButton b) const {
    // A row 36 high gives h = w = 30 and gaps of 4. kSetup then starts at 2 + 34 = 36 with its
    // centre at (51, 17). kPlay has four normal steps of 34 and one of 30 + 15 before it, so it
    // starts at 183 and its centre is at x = 198.
    int h = Height(ButtonRow()) - 6;
    int w = h;
    int x = 2;
    for (int i = 0; i < b; ++i) x += w + (i == kImages ? w / 2 : static_cast<int>(std::lround(w * 4.0 / 30)));
    return POINT{x + w / 2, 2 + h / 2};
  }
  // The place is worked out anew at each press, from the row's present height, so the row must be
  // showing.
  void Press(TButton b) {
    POINT p = ButtonCentre(b);
    Click(ButtonRow(), p.x, p.y);
  }
  // The tooltip shown while the mouse rests on a button.
  std::string HintOf(TButton b) {
    // The centre is relative to the row, but the cursor is moved in screen coordinates.
    POINT p = ButtonCentre(b);
    ClientToScreen(ButtonRow(), &p);
    HWND tip = nullptr;
    for (HWND w : TopWindowsOf(sim->ProcessId())) {
      char cls[64] = {};
      GetClassNameA(w, cls, sizeof cls);
      if (std::string(cls) == "tooltips_class32") tip = w;
    }
    if (!tip) return "<no tooltip window>";
    // Away first, so that the tip for this button is shown afresh.
    SetCursorPos(0, 0);
    Sleep(300);
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Absolute mouse input runs from 0 to 65535 across the screen, whatever its size. On a screen
    // 1024 wide, x = 1023 becomes 65535 and x = 512 becomes 32799.
    in.mi.dx = (p.x * 65535) / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = (p.y * 65535) / (GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
    std::string text = "<no hint shown>";
    WaitUntil(
        [&] {
          // A hidden tip may still hold the text of an earlier button, so its text is read only
          // while it is visible, and an empty one counts as not there yet.
          if (!IsWindowVisible(tip)) return false;
          text = WindowText(tip);
          return !text.empty();
        },
        4000);
    return text;
  }
  // The list has no caption to search for; it is recognised as the parent of the first scroll bar
  // found in the window.
  HWND List() const {
    std::vector<HWND> bars = ChildrenOfClass(lyrics, "ScrollBar");
    return bars.empty() ? nullptr : GetParent(bars[0]);
  }
  std::vector<long long> CommandsSent() const {
    std::vector<long long> ids;
    for (const auto& r : OfKind(folder.Trace(), "ipc"))
      if (r.Number("msg") == WM_COMMAND) ids.push_back(r.Number("wparam"));
    return ids;
  }
  // Null means that no visible dialog exists, so the same call serves to wait for its opening and
  // for its closing.
  HWND Dialog() const {
    for (HWND w : TopWindowsOf(sim->ProcessId()))
      if (IsWindowVisible(w) && WindowText(w) == "Cantava Preferences") return w;
    return nullptr;
  }
  HWND DialogButton(HWND dialog, const std::string& caption) const {
    for (HWND b : ChildrenOfClass(dialog, "Button"))
      if (WindowText(b) == caption) return b;
    return nullptr;
  }
};

// Next and previous are tried before play, because play cuts the playlist to one song and leaves
// no neighbours.
TEST_F(Controls, the_player_keys_reach_winamp_as_its_commands) {
  std::string a = folder.Write("a.mp3", TaggedStampedSong());
  std::string b = folder.Write("b.mp3", TaggedStampedSong());
  std::string c = folder.Write("c.mp3", TaggedStampedSong());
  Start("\"" + a + "\" \"" + b + "\" \"" + c + "\"");

  Chord(VK_CONTROL, VK_RIGHT);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - b.mp3 [TS]"; }, 5000))
      << WindowText(lyrics);
  EXPECT_EQ(sim->Ipc(kIpcGetListPos), 1);
  Chord(VK_CONTROL, VK_LEFT);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - a.mp3 [TS]"; }, 5000))
      << WindowText(lyrics);
  Chord(VK_CONTROL, 'A');
  // The same key toggles: the first press pauses (3), the second resumes (1). Waiting for each
  // state keeps the presses apart.
  EXPECT_TRUE(WaitUntil([&] { return sim->Ipc(kIpcIsPlaying) == 3; }, 3000));
  Chord(VK_CONTROL, 'A');
  EXPECT_TRUE(WaitUntil([&] { return sim->Ipc(kIpcIsPlaying) == 1; }, 3000));
  Chord(VK_CONTROL, 'S');
  EXPECT_TRUE(WaitUntil([&] { return sim->Ipc(kIpcIsPlaying) == 0; }, 3000));
  // Play: Winamp's playlist becomes the loaded track alone, playing.
  Chord(VK_CONTROL, 'P');
  EXPECT_TRUE(WaitUntil([&] { return sim->Ipc(kIpcIsPlaying) == 1; }, 3000));
  EXPECT_EQ(sim->Ipc(kIpcGetListLength), 1);
  // Shift with Ctrl is no shortcut.
  Key(VK_SHIFT, false);
  Chord(VK_CONTROL, 'S');
  Key(VK_SHIFT, true);
  // That nothing happens cannot be polled for, so the test allows a fixed time in which a wrong
  // stop would show.
  Sleep(500);
  EXPECT_EQ(sim->Ipc(kIpcIsPlaying), 1);
  sim->Stop();
  // Next, previous, pause twice, stop. Play adds no entry, and neither does the chord with Shift;
  // a second 40047 would give that one away.
  EXPECT_EQ(CommandsSent(), (std::vector<long long>{40048, 40044, 40046, 40046, 40047}));
}

// The same steps as with the keys, expecting the same commands, so that buttons and shortcuts
// cannot drift apart.
TEST_F(Controls, the_player_buttons_reach_winamp_as_its_commands) {
  std::string a = folder.Write("a.mp3", TaggedStampedSong());
  std::string b = folder.Write("b.mp3", TaggedStampedSong());
  Start("\"" + a + "\" \"" + b + "\"");
  ASSERT_NE(ButtonRow(), nullptr);
  Press(kNext);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - b.mp3 [TS]"; }, 5000))
      << WindowText(lyrics);
  Press(kPrev);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - a.mp3 [TS]"; }, 5000))
      << WindowText(lyrics);
  Press(kPause);
  EXPECT_TRUE(WaitUntil([&] { return sim->Ipc(kIpcIsPlaying) == 3; }, 3000));
  Press(kPause);
  EXPECT_TRUE(WaitUntil([&] { return sim->Ipc(kIpcIsPlaying) == 1; }, 3000));
  Press(kStop);
  EXPECT_TRUE(WaitUntil([&] { return sim->Ipc(kIpcIsPlaying) == 0; }, 3000));
  Press(kPlay);
  EXPECT_TRUE(WaitUntil([&] { return sim->Ipc(kIpcIsPlaying) == 1; }, 3000));
  sim->Stop();
  EXPECT_EQ(CommandsSent(), (std::vector<long long>{40048, 40044, 40046, 40046, 40047}));
}

TEST_F(Controls, always_on_top_follows_its_button_and_is_saved) {
  std::string a = folder.Write("a.mp3", TaggedStampedSong());
  Start("\"" + a + "\"");
  EXPECT_FALSE(Topmost(lyrics));
  Press(kOnTop);
  EXPECT_TRUE(WaitUntil([&] { return Topmost(lyrics); }, 3000));
  Sleep(500);
  bool traced = false;
  sim->Stop();
  for (const auto& r : OfKind(folder.Trace(), "window"))
    if (r["caption"] == "Lyrics3 - a.mp3 [TS]" && r["topmost"] == "1") traced = true;
  EXPECT_TRUE(traced);
  EXPECT_EQ(IniValue(Ini(), "OnTop"), "1");
}

TEST_F(Controls, a_second_press_of_always_on_top_leaves_the_band_and_turns_the_setting_off) {
  std::string a = folder.Write("a.mp3", TaggedStampedSong());
  Start("\"" + a + "\"");
  Press(kOnTop);
  ASSERT_TRUE(WaitUntil([&] { return Topmost(lyrics); }, 3000));
  // Outlasts the double-click time, so that the second press cannot be paired with the first as a
  // double click.
  Sleep(GetDoubleClickTime() + 200);
  Press(kOnTop);
  EXPECT_TRUE(WaitUntil([&] { return !Topmost(lyrics); }, 3000));
  sim->Stop();
  EXPECT_EQ(IniValue(Ini(), "OnTop"), "0");
}

TEST_F(Controls, compact_mode_by_ctrl_w_and_by_a_right_click_and_it_is_saved) {
  std::string a = folder.Write("a.mp3", TaggedStampedSong());
  Start("\"" + a + "\"");
  // The handle and height are taken while the row is showing. Compact mode shrinks this same
  // window to height 0, and the normal mode must bring back exactly the old height.
  HWND row = ButtonRow();
  ASSERT_NE(row, nullptr);
  int rowHeight = Height(row);
  // The row is 6 higher than its buttons, so anything above 6 means that the buttons have a
  // height.
  ASSERT_GT(rowHeight, 6);
  HWND list = List();
  ASSERT_NE(list, nullptr);
  RECT before = Bounds(list);

  Chord(VK_CONTROL, 'W');
  EXPECT_TRUE(WaitUntil([&] { return Height(row) == 0; }, 3000)) << Height(row);
  // The list alone is left: it has grown upwards over the buttons and titles.
  EXPECT_TRUE(WaitUntil([&] { return Bounds(list).top < before.top; }, 3000));
  Chord(VK_CONTROL, 'W');
  EXPECT_TRUE(WaitUntil([&] { return Height(row) == rowHeight; }, 3000)) << Height(row);

  // Measured again, as the list has just changed its size twice; the click lands halfway across
  // and 10 below its top.
  RECT l = Bounds(list);
  Click(list, (l.right - l.left) / 2, 10, WM_RBUTTONDOWN, WM_RBUTTONUP);
  EXPECT_TRUE(WaitUntil([&] { return Height(row) == 0; }, 3000)) << Height(row);
  sim->Stop();
  EXPECT_EQ(IniValue(Ini(), "WinMode"), "1");
}

TEST_F(Controls, the_window_keeps_its_minimum_size) {
  std::string a = folder.Write("a.mp3", TaggedStampedSong());
  Start("\"" + a + "\"");
  // Taken before the window shrinks, as the measure of what must still fit.
  POINT next = ButtonCentre(kNext);
  // Asks for far less than the minimum; the size read back is what the window made of the request.
  SetWindowPos(lyrics, nullptr, 0, 0, 40, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r = Bounds(lyrics);
  // Every button of the row still fits, and more than the button row and the
  // title lines stay in view.
  EXPECT_GT(r.right - r.left, next.x + 15);
  EXPECT_GT(r.bottom - r.top, Height(ButtonRow()) + 20);
  // The upper bound shows that the window did shrink; one that ignored the request could pass the
  // two checks above.
  EXPECT_LT(r.right - r.left, 510);
}

TEST_F(Controls, alt_c_opens_the_preferences_ok_saves_and_restyles_cancel_changes_nothing) {
  std::string song = folder.Write("a.mp3", TaggedStampedSong());
  // The same length, lyrics without stamps: what the window shows after a reload.
  std::string other = folder.Write(
      "other.bin", SongAudio(110) +
                       Lyrics3v2({{"IND", "10"}, {"LYR", Lines({"Reloaded words", "Second line"})}}) +
                       FullId3v1("Morning Tone", "The Testers", "Scenarios", "2026"));
  Start("\"" + song + "\"");
  // The handle is kept through the whole test, since a hidden scroll bar is still the same window.
  HWND bar = ChildrenOfClass(lyrics, "ScrollBar").at(0);
  EXPECT_TRUE(IsWindowVisible(bar));

  Chord(VK_MENU, 'C');
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = Dialog()) != nullptr; }, 5000));
  // While the dialog is open, the song changes on disk but keeps its file time:
  // only the reload that OK asks for can show the new words.
  FILETIME written{};
  // Sharing for reading and writing lets this open succeed beside a process that has the song
  // open.
  HANDLE f = CreateFileA(song.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  GetFileTime(f, nullptr, nullptr, &written);
  CloseHandle(f);
  ASSERT_TRUE(CopyFileA(other.c_str(), song.c_str(), FALSE));
  // The copy may have changed the file's time. The saved one is put back through a handle with
  // just the right to write attributes, which SetFileTime needs.
  f = CreateFileA(song.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  SetFileTime(f, nullptr, nullptr, &written);
  CloseHandle(f);

  HWND hide = DialogButton(dialog, "Hide Lyrics Scrollbar");
  ASSERT_NE(hide, nullptr);
  // Sent, not posted, so that the box has changed before OK is pressed. OK itself is posted,
  // because the test must not wait inside a call that closes the dialog.
  SendMessageTimeoutA(hide, BM_CLICK, 0, 0, SMTO_NORMAL, 3000, nullptr);
  PostMessageA(DialogButton(dialog, "OK"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return Dialog() == nullptr; }, 5000));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(bar); }, 3000));
  // The caption loses " [TS]" because the new words carry no stamps, which proves that the file
  // was read again.
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - a.mp3"; }, 1500)) << WindowText(lyrics);
  for (const std::string& key : SettingsKeys()) EXPECT_NE(IniValue(Ini(), key), "<missing>") << key;
  EXPECT_EQ(IniValue(Ini(), "HideSB"), "1");
  std::string saved = ReadWholeFile(Ini());

  // Cancel: the file and the window stay as they are.
  Focus();
  // The dialog had the foreground, so the lyrics window needed it back before this chord.
  Chord(VK_MENU, 'C');
  ASSERT_TRUE(WaitUntil([&] { return (dialog = Dialog()) != nullptr; }, 5000));
  hide = DialogButton(dialog, "Hide Lyrics Scrollbar");
  ASSERT_NE(hide, nullptr);
  // The box must show the saved setting. The click after it clears the box, which gives Cancel a
  // change to discard.
  EXPECT_EQ(SendMessageA(hide, BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageTimeoutA(hide, BM_CLICK, 0, 0, SMTO_NORMAL, 3000, nullptr);
  PostMessageA(DialogButton(dialog, "Cancel"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return Dialog() == nullptr; }, 5000));
  // Time for a wrong write or restyle to show before both are checked for no change.
  Sleep(500);
  EXPECT_EQ(ReadWholeFile(Ini()), saved);
  EXPECT_FALSE(IsWindowVisible(bar));
}

TEST_F(Controls, the_previous_and_next_hints_name_the_neighbouring_entries) {
  std::string a = folder.Write("a.mp3", TaggedStampedSong());
  std::string b = folder.Write("b.mp3", TaggedStampedSong());
  std::string c = folder.Write("c.mp3", TaggedStampedSong());
  Start("\"" + a + "\" \"" + b + "\" \"" + c + "\"");
  // Moves to the middle entry, the one place of three with a neighbour on both sides.
  Chord(VK_CONTROL, VK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - b.mp3 [TS]"; }, 5000))
      << WindowText(lyrics);
  EXPECT_EQ(HintOf(kPrev), "Play Prev (" + a + ")");
  EXPECT_EQ(HintOf(kNext), "Play Next (" + c + ")");
  Chord(VK_CONTROL, VK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - c.mp3 [TS]"; }, 5000))
      << WindowText(lyrics);
  EXPECT_EQ(HintOf(kPrev), "Play Prev (" + b + ")");
  // On the last entry the hint does not wrap round to the first song.
  EXPECT_EQ(HintOf(kNext), "No next track found");
}

}  // namespace
