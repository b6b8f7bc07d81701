// A song whose tag names stamped pictures, played in the stand-in host and
// watched from outside: the Images page's chooser following the stamps, and
// full-screen mode entered by a double click on the picture or by the
// setting, its window covering the screen, and a double click or Esc leaving it;
// a picture file that lies about itself shown as missing, the host running on.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "e2e_songs.h"
#include "e2e_support_win32.h"
#include "window/pictures_samples.h"

using namespace cantava::test;

namespace {

constexpr LPARAM kIpcJumpToTime = 106;
constexpr int kImagesTab = 2;  // Lyrics, Extra Info, Images

// The chooser's entries in tag order; their stamps are not in tag order, so
// the slide show must go by time: Dawn from 0 s, Noon from 4 s, Dusk from 7 s.
const char* const kDawn = "Dawn (dawn.jpg)";
const char* const kDusk = "Dusk (dusk.bmp)";
const char* const kNoon = "Noon (noon.gif)";
constexpr int kDawnIndex = 0, kDuskIndex = 1, kNoonIndex = 2;

int ExpectedAt(int second) {
  return second < 4 ? kDawnIndex : second < 7 ? kNoonIndex : kDuskIndex;
}

std::string PicturesSong() {
  return SongAudio(110) +
         Lyrics3v2({{"IND", "11"},
                    {"LYR", Lines(StampedLines())},
                    {"AUT", "Ann Author"},
                    {"IMG", Lines({"dawn.jpg||Dawn||[00:00]", "dusk.bmp||Dusk||[00:07]",
                                   "noon.gif||Noon||[00:04]"})}}) +
         FullId3v1("Picture Tone", "The Testers", "Scenarios", "2026");
}

RECT Bounds(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

bool Covers(const RECT& r, const RECT& screen) {
  return r.left <= screen.left && r.top <= screen.top && r.right >= screen.right && r.bottom >= screen.bottom;
}

void Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

void DoubleClick(HWND wnd, int x, int y) {
  LPARAM at = MAKELPARAM(x, y);
  PostMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(wnd, WM_LBUTTONUP, 0, at);
  PostMessageA(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageA(wnd, WM_LBUTTONUP, 0, at);
}

class Pictures : public ::testing::Test {
 protected:
  TWinampFolder folder;
  TTempDir elsewhere;  // a current folder that is neither Winamp's nor its Plugins folder
  std::unique_ptr<TSimProcess> sim;
  HWND lyrics = nullptr;
  RECT screen{};

  void SetUp() override {
    folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll");
    // The decoder beside the host program, the first place the window looks.
    ASSERT_TRUE(CopyFileA(BinaryPath("bin/JPGBMP.DLL").c_str(), folder.File("JPGBMP.DLL").c_str(), FALSE));
    folder.Write("dawn.jpg", SampleJpeg());
    folder.Write("noon.gif", SampleGif());
    folder.Write("dusk.bmp", BitmapFile(40, 30));
    screen = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  void TearDown() override {
    if (sim) sim->Stop();
  }
  std::string Ini() const { return folder.PluginFile("plugin.ini"); }
  void Settings(const std::string& lines) { folder.Write("Plugins\\plugin.ini", "[Lyrics]\r\n" + lines); }
  // The stand-in playing the song, started in currentFolder (empty: its own,
  // as Winamp's shortcut starts it).
  void Start(const std::string& currentFolder = "") {
    std::string song = folder.Write("pictures.mp3", PicturesSong());
    sim = std::make_unique<TSimProcess>(
        folder, "--trace \"" + folder.TracePath() + "\" --plugin vis_cantava \"" + song + "\"",
        currentFolder);
    ASSERT_TRUE(sim->Started());
    ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim->ProcessId())) != nullptr; }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(lyrics) == "Lyrics3 - pictures.mp3 [TS]"; }, 8000))
        << WindowText(lyrics);
  }
  // The picture chooser; its window is made when the Images page first shows.
  HWND Chooser() const {
    std::vector<HWND> found = ChildrenOfClass(lyrics, "ComboBox");
    return found.empty() ? nullptr : found[0];
  }
  int Selection() const {
    if (!Chooser()) return -999;
    DWORD_PTR sel = 0;
    if (!SendMessageTimeoutA(Chooser(), CB_GETCURSEL, 0, 0, SMTO_NORMAL, 3000, &sel)) return -999;
    return static_cast<int>(static_cast<LRESULT>(sel));
  }
  std::string SelectedText() const {
    int sel = Selection();
    if (sel < 0) return "<none>";
    return WindowText(Chooser());  // a drop-down list's text is its selected entry
  }
  bool SelectionBecomes(int index, DWORD ms = 3000) const {
    return WaitUntil([&] { return Selection() == index; }, ms);
  }
  void Seek(int ms) { sim->Ipc(kIpcJumpToTime, ms); }
  // The chooser's selection with the player's whole second, read well inside
  // a second so that the window's poll has caught up with it.
  std::pair<int, int> SelectionAtSecond() {
    return ReadAtSecond(*sim, [this] { return Selection(); });
  }
  // The Images page chosen as its tab would be: the tab control moves its
  // selection and notifies the window itself.
  void ShowImagesPage() {
    std::vector<HWND> tabs = ChildrenOfClass(lyrics, "SysTabControl32");
    ASSERT_FALSE(tabs.empty());
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(tabs[0], TCM_SETCURFOCUS, kImagesTab, 0, SMTO_NORMAL, 3000, &ignored);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Chooser()) != FALSE; }, 3000));
  }
  // The Images page: the chooser's panel on top, the picture (a control
  // without a window of its own, painted on the page) filling the rest.
  HWND ImagesPage() const { return GetParent(GetParent(Chooser())); }
  POINT InPicture() const {
    RECT panel = Bounds(GetParent(Chooser()));
    return POINT{20, panel.bottom - panel.top + 20};
  }
  // The visible child windows of a window, in z order.
  static std::vector<HWND> VisibleChildren(HWND parent) {
    std::vector<HWND> found;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (IsWindowVisible(c)) found.push_back(c);
    return found;
  }
  // The lyrics list: the parent of the only scroll bar of the window holding it.
  // Moving it into another window makes its window anew.
  static HWND ListIn(HWND parent) {
    std::vector<HWND> bars = ChildrenOfClass(parent, "ScrollBar");
    return bars.empty() ? nullptr : GetParent(bars[0]);
  }
  // A visible top-level window of the host's other than the lyrics window
  // and Winamp's, covering the screen.
  HWND FullScreenWindow() const {
    for (HWND w : TopWindowsOf(sim->ProcessId()))
      if (w != lyrics && w != sim->Window() && IsWindowVisible(w) && Covers(Bounds(w), screen)) return w;
    return nullptr;
  }
  HWND WaitForFullScreen() const {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FullScreenWindow()) != nullptr; }, 5000);
    return found;
  }
  void PressEscape(HWND wnd) {
    SetForegroundWindow(wnd);
    WaitUntil([&] { return GetForegroundWindow() == wnd; }, 2000);
    Sleep(100);
    Key(VK_ESCAPE, false);
    Key(VK_ESCAPE, true);
  }
  // The window records of the trace that cover the screen, visible ones only.
  std::vector<cantava::sim::TTraceRecord> CoveringRecords() const {
    std::vector<cantava::sim::TTraceRecord> found;
    for (const auto& r : OfKind(folder.Trace(), "window"))
      if (r["visible"] == "1" && r.Number("x") <= 0 && r.Number("y") <= 0 &&
          r.Number("x") + r.Number("w") >= screen.right && r.Number("y") + r.Number("h") >= screen.bottom)
        found.push_back(r);
    return found;
  }
  // The full-screen mode seen through the chooser: the slide show goes on
  // while the page is out of sight, forward and back.
  void ExpectTheChooserFollowsSeeks() {
    Seek(4500);
    EXPECT_TRUE(SelectionBecomes(kNoonIndex)) << SelectedText();
    EXPECT_EQ(SelectedText(), kNoon);
    Seek(8500);
    EXPECT_TRUE(SelectionBecomes(kDuskIndex)) << SelectedText();
    EXPECT_EQ(SelectedText(), kDusk);
    Seek(1500);
    EXPECT_TRUE(SelectionBecomes(kDawnIndex)) << SelectedText();
    EXPECT_EQ(SelectedText(), kDawn);
  }
};

TEST_F(Pictures, the_images_page_shows_the_picture_of_the_latest_stamp_as_the_song_plays_and_seeks) {
  Start();
  // The Lyrics page is active: the slide show only keeps the picture pending.
  Seek(4500);
  Sleep(800);
  EXPECT_TRUE(!Chooser() || Selection() == -1) << SelectedText();
  ShowImagesPage();
  EXPECT_TRUE(SelectionBecomes(kNoonIndex)) << SelectedText();
  EXPECT_EQ(SelectedText(), kNoon);

  // A move back starts the slide show again from the stamps.
  Seek(1200);
  ASSERT_TRUE(SelectionBecomes(kDawnIndex)) << SelectedText();
  EXPECT_EQ(SelectedText(), kDawn);
  // Played through the stamps at 4 and 7 s, second by second.
  std::map<int, int> seen;  // second -> selection
  for (int reads = 0; reads < 60; ++reads) {
    auto [sel, sec] = SelectionAtSecond();
    if (sec < 0) break;
    seen.emplace(sec, sel);
    if (sec >= 9) break;
    Sleep(300);
  }
  for (int s = 2; s <= 8; ++s) {
    ASSERT_TRUE(seen.count(s)) << "second " << s << " was not read";
    EXPECT_EQ(seen[s], ExpectedAt(s)) << "at second " << s;
  }
  EXPECT_EQ(SelectedText(), kDusk);

  // Back past one stamp only: Noon again, not the first picture.
  Seek(5500);
  EXPECT_TRUE(SelectionBecomes(kNoonIndex)) << SelectedText();
  Seek(300);
  EXPECT_TRUE(SelectionBecomes(kDawnIndex)) << SelectedText();
}

TEST_F(Pictures,
       a_double_click_on_the_picture_covers_the_screen_with_it_and_the_lyrics_band_and_another_leaves) {
  Settings("ImageText=1\r\n");
  Start();
  ShowImagesPage();
  ASSERT_TRUE(SelectionBecomes(kDawnIndex)) << SelectedText();
  HWND list = ListIn(lyrics);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(FullScreenWindow(), nullptr);

  POINT at = InPicture();
  DoubleClick(ImagesPage(), at.x, at.y);
  HWND full = WaitForFullScreen();
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(lyrics); }, 3000));
  // The picture's panel above, the splitter, the lyrics band at the bottom.
  list = ListIn(full);
  ASSERT_NE(list, nullptr);
  HWND band = GetParent(list);
  EXPECT_EQ(GetParent(band), full);
  std::vector<HWND> parts = VisibleChildren(full);  // the splitter has no window
  ASSERT_EQ(parts.size(), 2u);
  HWND top = nullptr;
  for (HWND c : parts)
    if (Bounds(c).top == screen.top) top = c;
  ASSERT_NE(top, nullptr);
  RECT p = Bounds(top), b = Bounds(band), l = Bounds(list);
  EXPECT_LE(p.bottom, b.top);
  EXPECT_GT(p.bottom - p.top, (screen.bottom - screen.top) / 2);
  EXPECT_EQ(b.bottom, screen.bottom);
  EXPECT_EQ(l.bottom, screen.bottom);
  EXPECT_GT(b.bottom - b.top, 20);

  ExpectTheChooserFollowsSeeks();

  // A double click on the picture in the full-screen view leaves it.
  DoubleClick(top, (p.right - p.left) / 2, (p.bottom - p.top) / 2);
  EXPECT_TRUE(WaitUntil([&] { return FullScreenWindow() == nullptr; }, 3000));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(lyrics) != FALSE; }, 3000));
  EXPECT_NE(ListIn(lyrics), nullptr);
  EXPECT_EQ(ListIn(full), nullptr);
  Sleep(300);  // a few more ticks of the trace without the full-screen window
  sim->Stop();
  // The trace saw a window covering the screen, and none at its end.
  std::vector<cantava::sim::TTraceRecord> covering = CoveringRecords();
  ASSERT_FALSE(covering.empty());
  long long last_tick = -1;
  for (const auto& r : OfKind(folder.Trace(), "tick")) last_tick = r.Number("ms");
  EXPECT_LT(covering.back().Number("ms"), last_tick);
  // The band's height is kept for the next time.
  EXPECT_EQ(IniValue(Ini(), "ImgTextH"), std::to_string(b.bottom - b.top));
}

TEST_F(Pictures, the_full_screen_setting_enters_on_the_first_track_with_lyrics_and_the_slide_show_goes_on) {
  Settings("FullScreen=1\r\nImageText=0\r\n");
  Start();
  HWND full = WaitForFullScreen();
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(lyrics); }, 3000));
  // Without the band the picture's panel alone fills the screen; the list
  // stays behind in the hidden window.
  std::vector<HWND> parts = VisibleChildren(full);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_TRUE(Covers(Bounds(parts[0]), screen));
  EXPECT_NE(ListIn(lyrics), nullptr);
  EXPECT_EQ(ListIn(full), nullptr);

  // The chooser has no window yet (the Images page never showed), so the
  // slide show's choice in the full-screen view is read after leaving it.
  Seek(8500);
  Sleep(800);
  Seek(4500);
  Sleep(800);

  PressEscape(full);
  EXPECT_TRUE(WaitUntil([&] { return FullScreenWindow() == nullptr; }, 3000));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(lyrics) != FALSE; }, 3000));
  ShowImagesPage();
  EXPECT_TRUE(SelectionBecomes(kNoonIndex)) << SelectedText();
  EXPECT_EQ(SelectedText(), kNoon);
  // Once per opening of the window: the same track going on does not enter again.
  Seek(500);
  Sleep(1000);
  EXPECT_EQ(FullScreenWindow(), nullptr);
}

// Dusk's file lies about where its pixels are: the system's loader would read
// 2 GB past its end. The host lives on, with Dusk shown as a missing picture.
// Winamp is started as from a shortcut whose working folder is elsewhere.
TEST_F(Pictures, a_bitmap_lying_about_its_pixels_shown_by_the_slide_show_leaves_the_host_running) {
  folder.Write("dusk.bmp", LyingBitmapFile(40, 30));
  Start(elsewhere.Path());
  ShowImagesPage();
  Seek(6500);
  EXPECT_TRUE(SelectionBecomes(kDuskIndex)) << SelectedText();
  EXPECT_EQ(SelectedText(), kDusk);
  Sleep(500);
  EXPECT_FALSE(sim->WaitForExit(0)) << "the host went down, code " << sim->ExitCode();
  Seek(4500);
  EXPECT_TRUE(SelectionBecomes(kNoonIndex)) << SelectedText();
  EXPECT_EQ(WindowText(lyrics), "Lyrics3 - pictures.mp3 [TS]");
}

TEST_F(Pictures, a_bitmap_lying_about_its_pixels_in_full_screen_leaves_the_host_running) {
  folder.Write("dusk.bmp", LyingBitmapFile(40, 30));
  Settings("FullScreen=1\r\nImageText=0\r\n");
  Start(elsewhere.Path());
  HWND full = WaitForFullScreen();
  ASSERT_NE(full, nullptr);
  // The slide show reaches Dusk by itself, no one touching anything.
  Seek(6500);
  Sleep(1500);
  EXPECT_FALSE(sim->WaitForExit(0)) << "the host went down, code " << sim->ExitCode();
  EXPECT_EQ(FullScreenWindow(), full);
  PressEscape(full);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(lyrics) != FALSE; }, 3000));
  ShowImagesPage();
  EXPECT_EQ(SelectedText(), kDusk);
}

}  // namespace
