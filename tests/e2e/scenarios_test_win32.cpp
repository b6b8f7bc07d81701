// The plug-in in the stand-in host, as Winamp runs it, watched from outside:
// the host's trace (ticks, windows with their captions, IPC messages the
// plug-in sent), the window's controls and the settings file.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "e2e_songs.h"
#include "e2e_support_win32.h"

using namespace cantava::test;

namespace {

constexpr LPARAM kIpcJumpToTime = 106;

class Scenario : public ::testing::Test {
 protected:
  TWinampFolder folder;
  TTempDir elsewhere;  // a current folder that is neither Winamp's nor its Plugins folder
  std::unique_ptr<TSimProcess> sim;
  HWND lyrics = nullptr;

  void SetUp() override { folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll"); }
  std::string Ini() const { return folder.PluginFile("plugin.ini"); }

  // The stand-in playing files, the plug-in started, its window found; the
  // stand-in starts in currentFolder (empty: its own, as Winamp's shortcut starts it).
  void Start(const std::string& files, const std::string& script = "",
             const std::string& currentFolder = "") {
    std::string args = "--trace \"" + folder.TracePath() + "\" --trace-ipc --plugin vis_cantava " + files;
    if (!script.empty()) args += " --run \"" + script + "\"";
    sim = std::make_unique<TSimProcess>(folder, args, currentFolder);
    ASSERT_TRUE(sim->Started());
    ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim->ProcessId())) != nullptr; }, 10000));
  }
  bool CaptionBecomes(const std::string& caption, DWORD ms = 8000) {
    return WaitUntil([&] { return WindowText(lyrics) == caption; }, ms);
  }
  // The title-line memo: the centred one of the window's edit controls.
  HWND TitleLines() const {
    for (HWND e : ChildrenOfClass(lyrics, "Edit"))
      if (GetWindowLongA(e, GWL_STYLE) & ES_CENTER) return e;
    return nullptr;
  }
  // The lyrics list's own scroll bar: its position is the list's top line.
  HWND ListScrollBar() const {
    std::vector<HWND> bars = ChildrenOfClass(lyrics, "ScrollBar");
    return bars.empty() ? nullptr : bars[0];
  }
  int TopLine() const {
    DWORD_PTR pos = 0;
    SendMessageTimeoutA(ListScrollBar(), SBM_GETPOS, 0, 0, SMTO_NORMAL, 3000, &pos);
    return static_cast<int>(pos);
  }
  // The list's top line together with the player's whole second, read well
  // inside a second so that the plug-in's poll has caught up with it.
  std::pair<int, int> TopLineAtSecond() {
    return ReadAtSecond(*sim, [this] { return TopLine(); });
  }
  std::vector<cantava::sim::TTraceRecord> Trace() const { return folder.Trace(); }
  // The WM_USER messages with this IPC code that the plug-in sent the host.
  std::vector<long long> IpcSent(LPARAM code) const {
    std::vector<long long> wparams;
    for (const auto& r : OfKind(Trace(), "ipc"))
      if (r.Number("msg") == WM_USER && r.Number("lparam") == code) wparams.push_back(r.Number("wparam"));
    return wparams;
  }
  void Quit() {
    if (sim) sim->Stop();
  }
  void TearDown() override { Quit(); }
};

// Presses and releases the left button at a point of a window's client area,
// twice, as a double click arrives.
void DoubleClick(HWND wnd, int x, int y) {
  LPARAM at = MAKELPARAM(x, y);
  PostMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(wnd, WM_LBUTTONUP, 0, at);
  PostMessageA(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageA(wnd, WM_LBUTTONUP, 0, at);
}

TEST_F(Scenario, a_lyrics3_tag_with_stamps_shows_its_title_lines_and_follows_the_stamps) {
  std::string song = folder.Write("morning.mp3", TaggedStampedSong());
  Start("\"" + song + "\"");
  EXPECT_TRUE(CaptionBecomes("Lyrics3 - morning.mp3 [TS]")) << WindowText(lyrics);
  HWND titles = TitleLines();
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(WindowText(titles), TaggedStampedTitleLines());
  RECT area{};
  GetWindowRect(GetParent(titles), &area);
  EXPECT_GT(area.bottom - area.top, 0);

  // Line k is sung at k + 1 s and is kept in the middle of the list, so the
  // top line moves on by one line a second, wherever playback jumps.
  ASSERT_NE(ListScrollBar(), nullptr);
  sim->Ipc(kIpcJumpToTime, 40000);
  auto [top40, sec40] = TopLineAtSecond();
  EXPECT_GT(top40, 0);
  sim->Ipc(kIpcJumpToTime, 60000);
  auto [top60, sec60] = TopLineAtSecond();
  EXPECT_EQ(top60 - top40, sec60 - sec40)
      << "at " << sec40 << " s top " << top40 << ", at " << sec60 << " s top " << top60;
  // Seeking back brings the first lines back.
  sim->Ipc(kIpcJumpToTime, 1500);
  EXPECT_TRUE(WaitUntil([&] { return TopLine() == 0; }, 3000)) << TopLine();
}

TEST_F(Scenario, a_double_click_on_a_stamped_line_makes_winamp_jump_to_its_stamp) {
  std::string song = folder.Write("morning.mp3", TaggedStampedSong());
  Start("\"" + song + "\"");
  ASSERT_TRUE(CaptionBecomes("Lyrics3 - morning.mp3 [TS]")) << WindowText(lyrics);
  sim->Ipc(kIpcJumpToTime, 1500);
  ASSERT_TRUE(WaitUntil([&] { return TopLine() == 0; }, 3000));
  HWND list = GetParent(ListScrollBar());
  Sleep(300);
  DoubleClick(list, 40, 5);  // the first row: line 1, stamped [00:01]
  Sleep(500);
  // Later in the song the first row shows a later line: its own stamp is asked for.
  sim->Ipc(kIpcJumpToTime, 45500);
  ASSERT_TRUE(WaitUntil([&] { return TopLine() > 0; }, 3000));
  int top = TopLine();
  DoubleClick(list, 40, 5);
  Sleep(500);
  Quit();  // the trace is complete once the host has ended
  std::vector<long long> jumps;
  for (long long ms : IpcSent(kIpcJumpToTime))
    if (ms != 1500 && ms != 45500) jumps.push_back(ms);  // the test's own jumps left out
  ASSERT_EQ(jumps.size(), 2u) << ::testing::PrintToString(jumps);
  EXPECT_EQ(jumps[0], 1000);
  // The top line may have moved on by one between reading it and the click.
  EXPECT_TRUE(jumps[1] == (top + 1) * 1000 || jumps[1] == (top + 2) * 1000)
      << jumps[1] << " with top " << top;
}

TEST_F(Scenario, an_lrc_file_beside_a_song_without_a_tag_gives_stamps_and_names_the_song_in_the_title_lines) {
  std::string song = folder.Write("plain.mp3", SongAudio(110));
  folder.Write("plain.lrc", "[ar:The Testers]\r\n[ti:Plain]\r\n[al:Field Notes]\r\n" + Lines(StampedLines()));
  Start("\"" + song + "\"");
  EXPECT_TRUE(CaptionBecomes("Lyrics3 - plain.mp3 [TS, no Tag]")) << WindowText(lyrics);
  HWND titles = TitleLines();
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(WindowText(titles), "\"Plain\" by The Testers\r\nfrom \"Field Notes\".");
  RECT area{};
  GetWindowRect(GetParent(titles), &area);
  EXPECT_GT(area.bottom - area.top, 0);
  sim->Ipc(kIpcJumpToTime, 25000);
  EXPECT_TRUE(WaitUntil([&] { return TopLine() > 0; }, 3000));
}

TEST_F(Scenario, read_the_classic_way_an_lrc_file_beside_a_song_without_a_tag_gives_no_title_lines) {
  folder.Write("Plugins\\plugin.ini", "[Lyrics]\r\nModern_Tags=0\r\n");
  std::string song = folder.Write("plain.mp3", SongAudio(110));
  folder.Write("plain.lrc", "[ar:The Testers]\r\n[ti:Plain]\r\n" + Lines(StampedLines()));
  Start("\"" + song + "\"");
  EXPECT_TRUE(CaptionBecomes("Lyrics3 - plain.mp3 [TS, no Tag]")) << WindowText(lyrics);
  HWND titles = TitleLines();
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(WindowText(titles), "");
  RECT area{};
  GetWindowRect(GetParent(titles), &area);
  EXPECT_EQ(area.bottom - area.top, 0);
}

TEST_F(Scenario, a_txt_file_without_stamps_scrolls_by_the_share_played) {
  std::string song = folder.Write("words.mp3", SongAudio(110));
  std::vector<std::string> lines;
  for (int i = 1; i <= 120; ++i) lines.push_back("Unstamped line number " + std::to_string(i));
  folder.Write("words.txt", Lines(lines));
  Start("\"" + song + "\"");
  EXPECT_TRUE(CaptionBecomes("Lyrics3 - words.mp3 [no tag]")) << WindowText(lyrics);
  sim->Ipc(kIpcJumpToTime, 11000);  // a tenth played
  ASSERT_TRUE(WaitUntil([&] { return TopLine() > 0; }, 3000));
  int early = TopLine();
  sim->Ipc(kIpcJumpToTime, 77000);  // seven tenths played
  EXPECT_TRUE(WaitUntil([&] { return TopLine() > early + 30; }, 3000)) << early << " then " << TopLine();
}

TEST_F(Scenario, auto_hide_without_lyrics_ends_the_plugin_and_the_settings_keep_the_last_bounds) {
  folder.Write("Plugins\\plugin.ini",
               "[Lyrics]\r\nAuto_Hide=1\r\nScreen_x=60\r\nScreen_y=40\r\nScreen_xs=330\r\nScreen_ys=350\r\n");
  std::string song = folder.Write("bare.mp3", SongAudio(20) + FullId3v1("Bare", "Nobody", "", ""));
  sim =
      std::make_unique<TSimProcess>(folder, "--trace \"" + folder.TracePath() + "\" --plugin vis_cantava \"" +
                                                song + "\" --run \"wait 3000; quit\"");
  ASSERT_TRUE(sim->Started());
  ASSERT_TRUE(sim->WaitForExit(15000));
  auto trace = Trace();
  bool ended = false;
  for (const auto& r : OfKind(trace, "event"))
    if (r["what"] == "vis ended by Render vis_cantava") ended = true;
  EXPECT_TRUE(ended);
  // The window's last record in the trace while it was shown holds the bounds
  // saved. (A tick may also catch it just made and not yet placed: hidden.)
  std::vector<cantava::sim::TTraceRecord> windows;
  for (const auto& r : OfKind(trace, "window"))
    if (r["caption"].rfind("Lyrics", 0) == 0 && r["visible"] == "1") windows.push_back(r);
  for (const std::string& key : SettingsKeys()) EXPECT_NE(IniValue(Ini(), key), "<missing>") << key;
  if (!windows.empty()) {
    const cantava::sim::TTraceRecord& last = windows.back();
    EXPECT_EQ(IniValue(Ini(), "Screen_x"), last["x"]);
    EXPECT_EQ(IniValue(Ini(), "Screen_y"), last["y"]);
    EXPECT_EQ(IniValue(Ini(), "Screen_xs"), last["w"]);
    EXPECT_EQ(IniValue(Ini(), "Screen_ys"), last["h"]);
  }
  EXPECT_EQ(IniValue(Ini(), "Screen_x"), "60");
  EXPECT_EQ(IniValue(Ini(), "Screen_y"), "40");
  EXPECT_EQ(IniValue(Ini(), "Auto_Hide"), "1");
}

// A place saved on a monitor that is gone: the window opens on the screen
// instead, its size kept; a place that leaves a corner in view stays. Winamp
// is started as from a shortcut whose working folder is elsewhere.
TEST_F(Scenario, a_saved_place_off_the_screen_opens_the_window_on_it_with_its_size) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  struct TCase {
    int x, y;
    bool moved;
  };
  const TCase cases[] = {{3000, 2000, true}, {-5000, 100, true}, {screenW - 60, screenH - 50, false}};
  std::string song = folder.Write("morning.mp3", TaggedStampedSong());
  for (const TCase& c : cases) {
    folder.Write("Plugins\\plugin.ini", "[Lyrics]\r\nScreen_x=" + std::to_string(c.x) + "\r\nScreen_y=" +
                                            std::to_string(c.y) + "\r\nScreen_xs=400\r\nScreen_ys=420\r\n");
    Start("\"" + song + "\"", "", elsewhere.Path());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(lyrics) != FALSE; }, 5000));
    RECT r{};
    GetWindowRect(lyrics, &r);
    EXPECT_EQ(r.right - r.left, 400) << c.x;
    EXPECT_EQ(r.bottom - r.top, 420) << c.x;
    if (c.moved) {
      EXPECT_TRUE(r.left >= work.left && r.top >= work.top && r.right <= work.right &&
                  r.bottom <= work.bottom)
          << c.x << "," << c.y << " opened at " << r.left << "," << r.top;
    } else {
      EXPECT_EQ(r.left, c.x);
      EXPECT_EQ(r.top, c.y);
    }
    Quit();
    // The place the window had is the one saved.
    EXPECT_EQ(IniValue(Ini(), "Screen_x"), std::to_string(r.left));
    EXPECT_EQ(IniValue(Ini(), "Screen_y"), std::to_string(r.top));
    sim.reset();
  }
}

TEST_F(Scenario, a_song_rewritten_while_playing_is_reloaded_by_its_file_time) {
  std::string song = folder.Write("morning.mp3", TaggedStampedSong());
  // The same audio (so the same length) with lyrics that carry no stamps.
  std::string other = folder.Write(
      "other.bin", SongAudio(110) +
                       Lyrics3v2({{"IND", "10"}, {"LYR", Lines({"Now without stamps", "Second line"})}}) +
                       FullId3v1("Morning Tone", "The Testers", "Scenarios", "2026"));
  std::string script = folder.Write("rewrite.txt", "wait 3000\nrewrite \"" + song + "\" \"" + other + "\"\n");
  sim =
      std::make_unique<TSimProcess>(folder, "--trace \"" + folder.TracePath() + "\" --plugin vis_cantava \"" +
                                                song + "\" --script \"" + script + "\"");
  ASSERT_TRUE(sim->Started());
  ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim->ProcessId())) != nullptr; }, 10000));
  EXPECT_TRUE(CaptionBecomes("Lyrics3 - morning.mp3 [TS]")) << WindowText(lyrics);
  EXPECT_TRUE(CaptionBecomes("Lyrics3 - morning.mp3", 10000)) << WindowText(lyrics);
  Quit();
  long long rewritten = -1, reloaded = -1;
  for (const auto& r : Trace()) {
    if (r.kind == "event" && r["what"].rfind("rewrite", 0) == 0 && rewritten < 0) rewritten = r.Number("ms");
    if (r.kind == "window" && rewritten >= 0 && reloaded < 0 && r["caption"] == "Lyrics3 - morning.mp3")
      reloaded = r.Number("ms");
  }
  ASSERT_GE(rewritten, 0);
  ASSERT_GE(reloaded, rewritten);
  // Within 41 polls at the module's 50 ms delay, with room for the host's own pace.
  EXPECT_LT(reloaded - rewritten, 41 * 50 * 2 + 500);
}

TEST_F(Scenario, while_paused_or_stopped_the_window_still_follows_a_seek_and_a_track_change) {
  std::string one = folder.Write("morning.mp3", TaggedStampedSong());
  std::string two = folder.Write("two.mp3", SongAudio(20) + FullId3v1("Two", "Second Band", "", ""));
  folder.Write("two.lrc", "[00:01]Words of the second song");
  // Winamp calls no Render while paused or stopped.
  Start("\"" + one + "\" \"" + two + "\"", "wait 1500; pause; wait 500; seek 40000; wait 3000; stop; next");
  ASSERT_TRUE(CaptionBecomes("Lyrics3 - morning.mp3 [TS]")) << WindowText(lyrics);
  EXPECT_TRUE(WaitUntil([&] { return TopLine() > 20; }, 3000)) << TopLine();
  EXPECT_TRUE(CaptionBecomes("Lyrics3 - two.mp3 [TS]", 8000)) << WindowText(lyrics);
  Quit();
  bool pausedSeek = false;
  for (const auto& r : OfKind(Trace(), "tick"))
    if (r["state"] == "paused" && r.Number("pos") >= 40000) pausedSeek = true;
  EXPECT_TRUE(pausedSeek) << "the host stayed paused after the seek";
}

TEST_F(Scenario, next_to_a_song_of_the_same_length_shows_the_new_song_within_two_polls) {
  // Equal audio, so equal lengths: only the file tells the songs apart.
  std::string one = folder.Write("one.mp3", SongAudio(12) + FullId3v1("One", "First Band", "", ""));
  std::string two = folder.Write("two.mp3", SongAudio(12) + FullId3v1("Two", "Second Band", "", ""));
  folder.Write("one.lrc", "[00:01]Words of the first song");
  folder.Write("two.lrc", "[00:01]Words of the second song");
  Start("\"" + one + "\" \"" + two + "\"", "wait 3000; next");
  ASSERT_TRUE(CaptionBecomes("Lyrics3 - two.mp3 [TS]", 6000)) << WindowText(lyrics);
  EXPECT_EQ(WindowText(TitleLines()), "\"Two\" by Second Band");
  Quit();
  auto trace = Trace();
  long long nextAt = -1;
  for (const auto& r : OfKind(trace, "event"))
    if (r["what"] == "next") nextAt = r.Number("ms");
  ASSERT_GE(nextAt, 0);
  long long shownAt = -1;
  for (const auto& r : OfKind(trace, "window"))
    if (r.Number("ms") >= nextAt && r["caption"] == "Lyrics3 - two.mp3 [TS]") {
      shownAt = r.Number("ms");
      break;
    }
  ASSERT_GE(shownAt, 0);
  int ticks = 0;
  for (const auto& r : OfKind(trace, "tick"))
    if (r.Number("ms") > nextAt && r.Number("ms") <= shownAt) ++ticks;
  // Two polls, and the tick whose window record shows the result.
  EXPECT_LE(ticks, 3) << "next at " << nextAt << " ms, the new caption at " << shownAt << " ms";
}

TEST_F(Scenario, config_from_winamps_main_thread_saves_the_settings_and_leaves_the_window_alone) {
  std::string song = folder.Write("morning.mp3", TaggedStampedSong());
  Start("\"" + song + "\"", "wait 1500; config vis_cantava");
  ASSERT_TRUE(CaptionBecomes("Lyrics3 - morning.mp3 [TS]")) << WindowText(lyrics);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (HWND w : TopWindowsOf(sim->ProcessId()))
          if (IsWindowVisible(w) && WindowText(w) == "Cantava Preferences") dialog = w;
        return dialog != nullptr;
      },
      8000));
  // The dialog belongs to the host's main thread, not to the window's.
  EXPECT_NE(GetWindowThreadProcessId(dialog, nullptr), GetWindowThreadProcessId(lyrics, nullptr));
  // The window goes on following the track meanwhile.
  sim->Ipc(kIpcJumpToTime, 40000);
  EXPECT_TRUE(WaitUntil([&] { return TopLine() > 0; }, 3000));
  HWND ok = nullptr;
  for (HWND b : ChildrenOfClass(dialog, "Button"))
    if (WindowText(b) == "OK") ok = b;
  ASSERT_NE(ok, nullptr);
  PostMessageA(ok, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000));
  for (const std::string& key : SettingsKeys()) EXPECT_NE(IniValue(Ini(), key), "<missing>") << key;
  EXPECT_EQ(WindowText(lyrics), "Lyrics3 - morning.mp3 [TS]");
}

}  // namespace
