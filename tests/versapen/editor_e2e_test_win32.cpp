// VERSAPEN.EXE as users run it: from Winamp's folder, started in another
// folder on a song, timing its lines while the stand-in Winamp plays, and
// saving the .LRC that the lyrics window then reads.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "e2e_songs.h"
#include "e2e_support_win32.h"
#include "editor_windows_win32.h"
#include "player/winamp_ipc.h"
#include "run_process.h"
#include "tags/tags.h"
#include "util/string_list.h"
#include "versapen/editor_commands.h"
#include "versapen/sha256.h"
#include "window/track_loading.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// The editor's status line: the text of its bottom panel, the one caption
// starting with a blank.
BOOL CALLBACK CollectBlankLed(HWND w, LPARAM lp) {
  std::string t = WindowText(w);
  if (!t.empty() && t[0] == ' ') *reinterpret_cast<std::string*>(lp) += t + "\n";
  return TRUE;
}

bool StatusSays(HWND editor, const std::string& words) {
  std::string found;
  EnumChildWindows(editor, CollectBlankLed, reinterpret_cast<LPARAM>(&found));
  return found.find(words) != std::string::npos;
}

// Space as the user presses it on the timing list, handled before the call returns.
void PressSpace(HWND editor) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(editor, WM_KEYDOWN, VK_SPACE, 0x00390001, SMTO_NORMAL, 5000, &answer);
  SendMessageTimeoutA(editor, WM_KEYUP, VK_SPACE, 0xC0390001, SMTO_NORMAL, 5000, &answer);
}

// Chooses a command of the menu bar as a click on it does. (Wine keeps a
// menu inside its process: its items cannot be read from here.)
bool Choose(HWND wnd, TEditorCommand command) {
  return PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(command, 0), 0) != 0;
}

constexpr TEditorCommand kWriteTag = cmdWriteTag;
constexpr TEditorCommand kShowInCantava = cmdShowInCantava;

struct TReadBack {
  bool lrc = false;
  bool lyrics3 = false;
  std::vector<std::string> lines;
  std::vector<std::int32_t> stamps;  // of lines 0, 1, 2, ... in time order
};

// The song as the lyrics window loads it.
TReadBack ReadAsTheWindow(const std::string& song) {
  TMP3TagFile tag(nullptr);
  TStringList lyrics, info, images;
  TStampIndex times;
  TTrackLoadOptions options;
  TTrackLoad load = LoadTrackData(tag, song, {lyrics, info, images, times}, options);
  TReadBack back;
  back.lrc = load.lyricsSource == TLyricsSource::Lrc;
  back.lyrics3 = load.lyricsSource == TLyricsSource::Lyrics3;
  for (std::size_t i = 0; i < lyrics.Count(); ++i) back.lines.push_back(lyrics.Strings(i));
  for (const TStampEntry& e : times) back.stamps.push_back(e.ms);
  return back;
}

const std::vector<std::string> kWords = {"First line of the night", "Second line of the night",
                                         "Third line of the night"};

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string editor = folder_.File("VERSAPEN.EXE");
    ASSERT_TRUE(CopyFileA(BuiltEditor().c_str(), editor.c_str(), FALSE));
    songs_ = folder_.Folder("Songs");
    song_ = songs_ + "night.mp3";
    Put(song_, SongAudio(12));
    Put(songs_ + "night.txt", Lines(kWords) + "\r\n");
  }
  static void Put(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    DWORD n = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(h);
  }
  // Space at 1.0, 2.5 and 4.0 s of the stand-in's clock: the clock's
  // readings just before and after each press.
  std::vector<std::pair<LRESULT, LRESULT>> StampThree(TSimProcess& sim, HWND wnd) {
    std::vector<std::pair<LRESULT, LRESULT>> windows;
    for (LRESULT at : {1000, 2500, 4000}) {
      EXPECT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= at; }, 10000));
      const LRESULT before = sim.Ipc(winamp::IpcGetOutputTime);
      PressSpace(wnd);
      windows.emplace_back(before, sim.Ipc(winamp::IpcGetOutputTime));
    }
    return windows;
  }
  // The editor started from elsewhere on song; its window once it shows the song.
  HWND Start(TProgram& editor) {
    EXPECT_TRUE(editor.Started());
    HWND wnd = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (wnd = EditorWindowOf(editor.Pid())) != nullptr; }, 10000));
    return wnd;
  }
  TWinampFolder folder_;
  TTempDir elsewhere_;
  std::string songs_, song_;
};

// Where a window lies on the screen, and where a window's client area does.
RECT ScreenRect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}
RECT ClientOnScreen(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  MapWindowPoints(w, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  return r;
}
bool Inside(const RECT& r, const RECT& area) {
  return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}
std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

BOOL CALLBACK CollectVisible(HWND w, LPARAM lp) {
  if (IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}
std::vector<HWND> VisibleDescendants(HWND wnd) {
  std::vector<HWND> found;
  EnumChildWindows(wnd, CollectVisible, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND StatusLineOf(HWND editor) {
  for (HWND w : VisibleDescendants(editor)) {
    const std::string t = WindowText(w);
    if (!t.empty() && t[0] == ' ') return w;
  }
  return nullptr;
}

// The visible windows inside the editor that stick out of its client area,
// but for the toolbar's own buttons and fields: they keep their places and
// are cut off on a narrow window.
std::string OutsideTheClientArea(HWND editor) {
  HWND toolbar = GetParent(ButtonOf(editor, "&Save"));
  const RECT client = ClientOnScreen(editor);
  std::string out;
  for (HWND w : VisibleDescendants(editor))
    if (GetParent(w) != toolbar && !Inside(ScreenRect(w), client)) {
      char cls[64] = {};
      GetClassNameA(w, cls, sizeof cls);
      out += std::string(cls) + " \"" + WindowText(w) + "\" at " + Describe(ScreenRect(w)) + "; ";
    }
  return out.empty() ? out : out + "client area " + Describe(client);
}

// Where the editor's parts lie on the screen.
struct TEditorLayout {
  RECT client{}, status{}, text{}, list{}, header{};
  bool complete = false;
};

TEditorLayout LayoutOf(HWND editor) {
  TEditorLayout l;
  l.client = ClientOnScreen(editor);
  HWND status = StatusLineOf(editor);
  HWND text = nullptr;
  for (HWND e : ChildrenOfClass(editor, "Edit"))
    if (GetWindowLongA(e, GWL_STYLE) & ES_MULTILINE) text = e;
  if (!status || !text) return l;
  l.status = ScreenRect(status);
  l.text = ScreenRect(text);
  // The timing list: the lowest-starting window right of the text box; its
  // header: the window under the same parent that ends where the list starts.
  HWND list = nullptr;
  for (HWND w : VisibleDescendants(editor)) {
    const RECT r = ScreenRect(w);
    if (r.left >= l.text.right && r.bottom == l.status.top && (!list || r.top > ScreenRect(list).top))
      list = w;
  }
  if (!list) return l;
  l.list = ScreenRect(list);
  for (HWND w = GetWindow(list, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w != list && IsWindowVisible(w) && ScreenRect(w).bottom == l.list.top) {
      l.header = ScreenRect(w);
      l.complete = true;
    }
  return l;
}

void ExpectTheLayoutFits(HWND wnd) {
  EXPECT_EQ(OutsideTheClientArea(wnd), "");
  const TEditorLayout l = LayoutOf(wnd);
  ASSERT_TRUE(l.complete) << "status " << Describe(l.status) << ", text " << Describe(l.text) << ", list "
                          << Describe(l.list);
  // The status line lies along the client area's bottom edge; the text box
  // and the timing list (with their scroll bars) end on its top edge.
  EXPECT_EQ(l.status.bottom, l.client.bottom) << Describe(l.status) << " in " << Describe(l.client);
  EXPECT_EQ(l.status.left, l.client.left);
  EXPECT_EQ(l.status.right, l.client.right);
  EXPECT_EQ(l.text.bottom, l.status.top) << Describe(l.text);
  EXPECT_EQ(l.text.left, l.client.left);
  EXPECT_EQ(l.list.right, l.client.right) << Describe(l.list);
  // The header stands over the timing list only, level with the text box's top.
  EXPECT_EQ(l.header.left, l.list.left) << "header " << Describe(l.header) << ", list " << Describe(l.list);
  EXPECT_EQ(l.header.right - l.header.left, l.list.right - l.list.left);
  EXPECT_GT(l.header.bottom - l.header.top, 10);
  EXPECT_EQ(l.header.top, l.text.top) << "header " << Describe(l.header) << ", text " << Describe(l.text);
}

TEST_F(Editor, with_its_menu_bar_every_control_lies_inside_the_window_and_the_header_tops_the_timing_list) {
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(GetMenu(wnd), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return StatusLineOf(wnd) != nullptr; }, 5000));
  {
    SCOPED_TRACE("as the editor opens");
    ExpectTheLayoutFits(wnd);
  }
  // Made smaller, as beside the lyrics window, it lays itself out again.
  SetWindowPos(wnd, nullptr, 0, 30, 600, 520, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] { return ScreenRect(wnd).right == 600; }, 5000));
  SCOPED_TRACE("made 600 by 520");
  ExpectTheLayoutFits(wnd);
}

TEST_F(Editor, opens_where_it_was_closed_last_and_keeps_the_new_place_on_closing) {
  folder_.Folder("Plugins");
  const std::string ini = folder_.PluginFile("plugin.ini");
  Put(ini, "[Lyrics]\r\nModern_Tags=1\r\n[Editor]\r\nLeft=0\r\nTop=30\r\nWidth=600\r\nHeight=520\r\n");
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  const RECT opened = ScreenRect(wnd);
  EXPECT_EQ(Describe(opened), "(0,30)-(600,550)");
  ASSERT_TRUE(WaitUntil([&] { return StatusLineOf(wnd) != nullptr; }, 5000));
  ExpectTheLayoutFits(wnd);

  SetWindowPos(wnd, nullptr, 40, 50, 700, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  PostMessageA(wnd, WM_CLOSE, 0, 0);  // nothing changed: it closes without asking
  ASSERT_TRUE(editor.WaitForExit(10000));
  EXPECT_EQ(IniValue(ini, "Modern_Tags"), "1");  // the plug-in's settings stay
  char text[64] = {};
  std::string place;
  for (const char* key : {"Left", "Top", "Width", "Height"}) {
    GetPrivateProfileStringA("Editor", key, "?", text, sizeof text, ini.c_str());
    place += std::string(text) + " ";
  }
  EXPECT_EQ(place, "40 50 700 480 ");

  // A place on a monitor that is gone: the window comes back onto this screen.
  WritePrivateProfileStringA("Editor", "Left", "-3000", ini.c_str());
  TProgram again(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  wnd = Start(again);
  ASSERT_NE(wnd, nullptr);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_TRUE(Inside(ScreenRect(wnd), work)) << Describe(ScreenRect(wnd)) << " off " << Describe(work);
  EXPECT_EQ(ScreenRect(wnd).right - ScreenRect(wnd).left, 700);
}

TEST_F(Editor, stamps_three_lines_while_winamp_plays_and_saves_an_lrc_the_window_follows) {
  TSimProcess sim(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(WindowText(wnd), "night.mp3 - Cantava lyrics editor");

  std::vector<std::pair<LRESULT, LRESULT>> windows;
  for (LRESULT at : {1000, 2500, 4000}) {
    ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= at; }, 10000));
    const LRESULT before = sim.Ipc(winamp::IpcGetOutputTime);
    PressSpace(wnd);
    windows.emplace_back(before, sim.Ipc(winamp::IpcGetOutputTime));
  }
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  const std::string lrc = songs_ + "night.LRC";
  ASSERT_TRUE(WaitUntil([&] { return GetFileAttributesA(lrc.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
  EXPECT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 5000));
  EXPECT_EQ(GetFileAttributesA((lrc + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA((lrc + ".bak").c_str()), INVALID_FILE_ATTRIBUTES);  // nothing was there

  TReadBack back = ReadAsTheWindow(song_);
  EXPECT_TRUE(back.lrc);
  EXPECT_EQ(back.lines, kWords);
  ASSERT_EQ(back.stamps.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Hundredths are written rounded down; the player's clock moves in 50 ms ticks.
    EXPECT_GE(back.stamps[i], windows[i].first - 10) << i;
    EXPECT_LE(back.stamps[i], windows[i].second) << i;
    EXPECT_LE(windows[i].second - windows[i].first, 50) << i;
  }

  // A second save keeps the first file as the backup.
  const std::string first = ReadWholeFile(lrc);
  PressSpace(wnd);  // past the last line: nothing changes, the save rewrites the same words
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  const std::string bak = lrc + ".bak";
  ASSERT_TRUE(WaitUntil([&] { return GetFileAttributesA(bak.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
  EXPECT_EQ(ReadWholeFile(bak), first);
  EXPECT_EQ(ReadWholeFile(lrc), first);
}

TEST_F(Editor, with_winamp_on_another_song_it_says_so_and_stamps_nothing) {
  std::string other = songs_ + "other.mp3";
  Put(other, SongAudio(12));
  TSimProcess sim(folder_, "\"" + other + "\"");
  ASSERT_TRUE(sim.Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 500; }, 10000));
  PressSpace(wnd);
  EXPECT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Winamp plays another song (other.mp3)"); }, 5000));
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  const std::string lrc = songs_ + "night.LRC";
  ASSERT_TRUE(WaitUntil([&] { return GetFileAttributesA(lrc.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
  // No line got a stamp of its own: all three carry the start.
  EXPECT_EQ(ReadAsTheWindow(song_).stamps, (std::vector<std::int32_t>{0, 0, 0}));
}

TEST_F(Editor, stopped_right_after_writing_the_new_file_the_old_lrc_stays_whole) {
  const std::string lrc = songs_ + "night.LRC";
  const std::string old = "[ti:Night]\r\n[00:01.00]" + kWords[0] + "\r\n[00:02.00]" + kWords[1] + "\r\n";
  Put(lrc, old);
  // The test build of the editor in VERSAPEN.EXE's place: only it can stop there.
  ASSERT_TRUE(CopyFileA(BuiltEditorThatStops().c_str(), folder_.File("VERSAPEN.EXE").c_str(), FALSE));
  TSimProcess sim(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  SetEnvironmentVariableA("CANTAVA_EDITOR_TEST_STOP", "after-new-file");
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  SetEnvironmentVariableA("CANTAVA_EDITOR_TEST_STOP", nullptr);
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 500; }, 10000));
  PressSpace(wnd);
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  ASSERT_TRUE(editor.WaitForExit(10000));
  EXPECT_EQ(editor.ExitCode(), 3u);
  EXPECT_EQ(ReadWholeFile(lrc), old);
  // The new file was complete beside it: the words of the old one, newly stamped.
  const std::string fresh = ReadWholeFile(lrc + ".new");
  EXPECT_NE(fresh, old);
  EXPECT_NE(fresh.find("[ti:Night]\r\n"), std::string::npos) << fresh;
  EXPECT_NE(fresh.find("]" + kWords[1] + "\r\n"), std::string::npos) << fresh;
}

// The program users run has no way to be stopped half way: whatever its
// environment says, a save is finished.
TEST_F(Editor, the_shipped_editor_finishes_a_save_whatever_its_environment_asks) {
  const std::string lrc = songs_ + "night.LRC";
  const std::string old = "[ti:Night]\r\n[00:01.00]" + kWords[0] + "\r\n[00:02.00]" + kWords[1] + "\r\n";
  Put(lrc, old);
  TSimProcess sim(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  SetEnvironmentVariableA("CANTAVA_EDITOR_TEST_STOP", "after-new-file");
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  SetEnvironmentVariableA("CANTAVA_EDITOR_TEST_STOP", nullptr);
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 500; }, 10000));
  PressSpace(wnd);
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(lrc) != old; }, 10000))
      << "the save replaced the old file";
  EXPECT_FALSE(editor.WaitForExit(500)) << "exit code " << editor.ExitCode();
  EXPECT_EQ(GetFileAttributesA((lrc + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(ReadWholeFile(lrc).find("]" + kWords[1] + "\r\n"), std::string::npos);
}

// A folder nobody may write in, made by the test's wrapper (the tests run
// with rights that ignore a folder's permissions).
TEST_F(Editor, a_folder_that_cannot_be_written_says_so_and_changes_nothing) {
  const char* readOnly = std::getenv("CANTAVA_READONLY_SONGS");
  if (!readOnly || !*readOnly) GTEST_SKIP() << "run through versapen-readonly.sh";
  std::string dir = readOnly;
  if (dir.back() != '\\') dir += '\\';
  const std::string song = dir + "night.mp3";
  TSimProcess sim(folder_, "\"" + song + "\"");
  ASSERT_TRUE(sim.Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 500; }, 10000));
  PressSpace(wnd);
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = MessageBoxOf(editor.Pid())) != nullptr; }, 10000));
  const std::string said = StaticTexts(box);
  EXPECT_NE(said.find("Cannot write in the folder"), std::string::npos) << said;
  EXPECT_NE(said.find("Save the words in another place?"), std::string::npos) << said;
  PostMessageA(ButtonOf(box, "&No"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return MessageBoxOf(editor.Pid()) == nullptr; }, 5000));
  EXPECT_EQ(GetFileAttributesA((dir + "night.LRC").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA((dir + "night.LRC.new").c_str()), INVALID_FILE_ATTRIBUTES);
  // The words are still there to be saved elsewhere.
  EXPECT_NE(EditorWindowOf(editor.Pid()), nullptr);
}

// Typed at the end of the text box, as the user types.
void TypeAtTheEnd(HWND box, const std::string& text) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 3000, &answer);
  const WPARAM end = answer;
  SendMessageTimeoutA(box, EM_SETSEL, end, static_cast<LPARAM>(end), SMTO_NORMAL, 3000, &answer);
  for (char c : text)
    SendMessageTimeoutA(box, WM_CHAR, static_cast<unsigned char>(c), 1, SMTO_NORMAL, 3000, &answer);
}

HWND WaitForMessageBox(DWORD pid, const std::string& words) {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        box = MessageBoxOf(pid);
        return box && StaticTexts(box).find(words) != std::string::npos;
      },
      10000);
  return box && StaticTexts(box).find(words) != std::string::npos ? box : nullptr;
}

TEST_F(Editor, closing_with_changed_words_asks_and_cancel_keeps_the_window_and_the_words) {
  for (const char* last : {"&No", "&Yes"}) {
    SCOPED_TRACE(std::string("at last ") + last);
    const std::string lrc = songs_ + "night.LRC";
    DeleteFileA(lrc.c_str());
    TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
    HWND wnd = Start(editor);
    ASSERT_NE(wnd, nullptr);
    HWND text = TextBoxOf(wnd);
    ASSERT_NE(text, nullptr);
    TypeAtTheEnd(text, "\rFourth line, typed");
    ASSERT_NE(WindowText(text).find("Fourth line, typed"), std::string::npos) << WindowText(text);

    PostMessageA(wnd, WM_CLOSE, 0, 0);
    HWND box = WaitForMessageBox(editor.Pid(), "Save the changed words before closing?");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(ButtonOf(box, "&Yes"), nullptr);
    ASSERT_NE(ButtonOf(box, "&No"), nullptr);
    ASSERT_NE(ButtonOf(box, "Cancel"), nullptr);
    PostMessageA(ButtonOf(box, "Cancel"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return MessageBoxOf(editor.Pid()) == nullptr; }, 5000));
    Sleep(300);
    EXPECT_EQ(EditorWindowOf(editor.Pid()), wnd);
    EXPECT_NE(WindowText(text).find(kWords[2] + "\r\nFourth line, typed"), std::string::npos)
        << WindowText(text);
    EXPECT_EQ(GetFileAttributesA(lrc.c_str()), INVALID_FILE_ATTRIBUTES);

    PostMessageA(wnd, WM_CLOSE, 0, 0);
    box = WaitForMessageBox(editor.Pid(), "Save the changed words before closing?");
    ASSERT_NE(box, nullptr);
    PostMessageA(ButtonOf(box, last), BM_CLICK, 0, 0);
    ASSERT_TRUE(editor.WaitForExit(10000));
    if (std::string(last) == "&No") {
      EXPECT_EQ(GetFileAttributesA(lrc.c_str()), INVALID_FILE_ATTRIBUTES);
    } else {
      std::vector<std::string> words = kWords;
      words.push_back("Fourth line, typed");
      EXPECT_EQ(ReadAsTheWindow(song_).lines, words);
    }
  }
}

TEST_F(Editor, winamp_closing_while_the_lines_are_timed_is_said_and_stamps_nothing) {
  auto sim = std::make_unique<TSimProcess>(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim->Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return sim->Ipc(winamp::IpcGetOutputTime) >= 1000; }, 10000));
  const LRESULT before = sim->Ipc(winamp::IpcGetOutputTime);
  PressSpace(wnd);
  const LRESULT after = sim->Ipc(winamp::IpcGetOutputTime);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Stamped at "); }, 5000));
  sim->Stop();
  sim.reset();
  // Space on the next two lines: nothing to take the time from.
  PressSpace(wnd);
  EXPECT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Winamp is not running"); }, 5000));
  PressSpace(wnd);
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  // The first line keeps its stamp; the others got none of their own and
  // carry it.
  const std::vector<std::int32_t> stamps = ReadAsTheWindow(song_).stamps;
  ASSERT_EQ(stamps.size(), 3u);
  EXPECT_GE(stamps[0], before - 10);
  EXPECT_LE(stamps[0], after);
  EXPECT_EQ(stamps[1], stamps[0]);
  EXPECT_EQ(stamps[2], stamps[0]);
}

// A paste larger than the words box holds: the box keeps what it had and
// what fitted, and a message says the rest was left out. The box's
// limit is lowered from here, so the test needs no 16 M-character paste.
TEST_F(Editor, a_paste_past_the_words_box_limit_is_said_and_keeps_what_was_there) {
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND box = TextBoxOf(wnd);
  ASSERT_NE(box, nullptr);
  DWORD_PTR length = 0;
  SendMessageTimeoutA(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 3000, &length);
  ASSERT_GT(length, 0u);
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(box, EM_SETLIMITTEXT, length + 10, 0, SMTO_NORMAL, 3000, &answer);
  SendMessageTimeoutA(box, EM_SETSEL, length, static_cast<LPARAM>(length), SMTO_NORMAL, 3000, &answer);

  const std::string paste(200, 'x');
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, paste.size() + 1);
  ASSERT_NE(memory, nullptr);
  std::memcpy(GlobalLock(memory), paste.c_str(), paste.size() + 1);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
  SendMessageTimeoutA(box, WM_PASTE, 0, 0, SMTO_NORMAL, 5000, &answer);

  HWND said = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        said = MessageBoxOf(editor.Pid());
        return said && StaticTexts(said).find("The words box is full") != std::string::npos;
      },
      5000));
  PostMessageA(ButtonOf(said, "OK"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return MessageBoxOf(editor.Pid()) == nullptr; }, 5000));
  DWORD_PTR after = 0;
  SendMessageTimeoutA(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 3000, &after);
  EXPECT_EQ(after, length + 10);  // what fitted went in; nothing before it went
}

TEST_F(Editor, a_song_deleted_while_open_is_said_on_save_and_tag_writing_and_the_words_stay) {
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND text = TextBoxOf(wnd);
  ASSERT_NE(text, nullptr);
  TypeAtTheEnd(text, "\rA line typed before the song went");
  ASSERT_TRUE(DeleteFileA(song_.c_str()));

  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  HWND box = WaitForMessageBox(editor.Pid(), "\"night.mp3\" is no longer where it was opened");
  ASSERT_NE(box, nullptr) << (MessageBoxOf(editor.Pid()) ? StaticTexts(MessageBoxOf(editor.Pid()))
                                                         : "no box");
  EXPECT_NE(StaticTexts(box).find("Save the words in another place?"), std::string::npos) << StaticTexts(box);
  PostMessageA(ButtonOf(box, "&No"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return MessageBoxOf(editor.Pid()) == nullptr; }, 5000));
  EXPECT_TRUE(
      WaitUntil([&] { return StatusSays(wnd, "nothing was saved; your words are still here."); }, 5000));
  EXPECT_EQ(GetFileAttributesA((songs_ + "night.LRC").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA((songs_ + "night.LRC.new").c_str()), INVALID_FILE_ATTRIBUTES);

  ASSERT_TRUE(Choose(wnd, kWriteTag));
  box = WaitForMessageBox(editor.Pid(), "there is no tag to write into");
  ASSERT_NE(box, nullptr) << (MessageBoxOf(editor.Pid()) ? StaticTexts(MessageBoxOf(editor.Pid()))
                                                         : "no box");
  PostMessageA(ButtonOf(box, "OK"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return MessageBoxOf(editor.Pid()) == nullptr; }, 5000));
  EXPECT_EQ(GetFileAttributesA(song_.c_str()), INVALID_FILE_ATTRIBUTES);  // nothing made in its place
  EXPECT_EQ(GetFileAttributesA((song_ + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(EditorWindowOf(editor.Pid()), wnd);
  EXPECT_NE(WindowText(text).find(kWords[0]), std::string::npos) << WindowText(text);
  EXPECT_NE(WindowText(text).find("A line typed before the song went"), std::string::npos)
      << WindowText(text);
}

}  // namespace

namespace {

std::int32_t NearestSecond(LRESULT ms) {
  return static_cast<std::int32_t>((ms + 500) / 1000 * 1000);
}

TEST_F(Editor, writes_the_lyrics3_tag_after_asking_and_leaves_the_audio_as_it_was) {
  const std::string audio = ReadWholeFile(song_);
  TSimProcess sim(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  const auto windows = StampThree(sim, wnd);

  ASSERT_TRUE(Choose(wnd, kWriteTag));
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = MessageBoxOf(editor.Pid())) != nullptr; }, 10000));
  EXPECT_NE(StaticTexts(box).find("Write the words into the Lyrics3 tag of \"night.mp3\"?"),
            std::string::npos)
      << StaticTexts(box);
  EXPECT_EQ(ReadWholeFile(song_), audio);  // nothing before the answer
  PostMessageA(ButtonOf(box, "&Yes"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Wrote the words into the Lyrics3 tag"); }, 10000));

  const std::string after = ReadWholeFile(song_);
  ASSERT_GT(after.size(), audio.size());
  EXPECT_EQ(DigestHex(Sha256Of(std::string_view(after).substr(0, audio.size()))), DigestHex(Sha256Of(audio)));
  EXPECT_EQ(after.substr(after.size() - 128, 3), "TAG");
  EXPECT_EQ(GetFileAttributesA((song_ + ".new").c_str()), INVALID_FILE_ATTRIBUTES);

  // The inspector, as a user runs it, reads the new tag.
  TProcessResult inspect = RunProcess(BinaryPath("bin/cantava-inspect.exe"), {"--json", song_});
  EXPECT_EQ(inspect.exitCode, 0) << inspect.err;
  EXPECT_NE(inspect.out.find("\"lyricsSource\": \"lyrics3\""), std::string::npos) << inspect.out;
  EXPECT_NE(
      inspect.out.find("\"lines\": [\"" + kWords[0] + "\", \"" + kWords[1] + "\", \"" + kWords[2] + "\"]"),
      std::string::npos)
      << inspect.out;
  TReadBack back = ReadAsTheWindow(song_);
  EXPECT_TRUE(back.lyrics3);
  EXPECT_EQ(back.lines, kWords);
  ASSERT_EQ(back.stamps.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Whole seconds, as the tag holds them.
    EXPECT_GE(back.stamps[i], NearestSecond(windows[i].first)) << i;
    EXPECT_LE(back.stamps[i], NearestSecond(windows[i].second)) << i;
  }
}

TEST_F(Editor, a_song_another_program_holds_is_left_alone_with_a_clear_message) {
  const std::string before = ReadWholeFile(song_);
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  // Another process (this test) holds the song, sharing nothing.
  HANDLE lock = CreateFileA(song_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Choose(wnd, kWriteTag));
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = MessageBoxOf(editor.Pid())) != nullptr; }, 10000));
  PostMessageA(ButtonOf(box, "&Yes"), BM_CLICK, 0, 0);
  // The confirmation closes; the message that says why comes next.
  HWND said = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        said = MessageBoxOf(editor.Pid());
        return said && StaticTexts(said).find("another program has the song open") != std::string::npos;
      },
      10000));
  EXPECT_NE(StaticTexts(said).find("The song was not changed."), std::string::npos) << StaticTexts(said);
  PostMessageA(ButtonOf(said, "OK"), BM_CLICK, 0, 0);
  CloseHandle(lock);
  EXPECT_EQ(ReadWholeFile(song_), before);
  EXPECT_EQ(GetFileAttributesA((song_ + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(WaitUntil([&] { return MessageBoxOf(editor.Pid()) == nullptr; }, 5000));
  EXPECT_NE(EditorWindowOf(editor.Pid()), nullptr);  // the words are still there
}

}  // namespace

namespace {

// The plug-in running in the stand-in beside the editor.
class EditorBesideCantava : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    folder_.AddPluginFile(BuiltPlugin(), "vis_cantava.dll");
    Put(song_, SongAudio(40));  // long enough to play through every step
    for (int i = 0; i < 30; ++i) lines_.push_back("Line " + std::to_string(i + 1) + " of the night");
    Put(songs_ + "night.txt", Lines(lines_) + "\r\n");
  }
  // The lyrics list's top line, from its own scroll bar.
  static int TopLine(HWND lyrics) {
    std::vector<HWND> bars = ChildrenOfClass(lyrics, "ScrollBar");
    if (bars.empty()) return -1;
    DWORD_PTR pos = 0;
    SendMessageTimeoutA(bars[0], SBM_GETPOS, 0, 0, SMTO_NORMAL, 3000, &pos);
    return static_cast<int>(pos);
  }
  // Where the list settles after a jump.
  static int TopLineAt(TSimProcess& sim, HWND lyrics, LPARAM ms) {
    sim.Ipc(winamp::IpcJumpToTime, ms);
    Sleep(1200);
    return TopLine(lyrics);
  }
  std::vector<std::string> lines_;
};

TEST_F(EditorBesideCantava,
       after_a_save_the_lyrics_window_follows_the_new_stamps_and_show_in_cantava_brings_it_back) {
  TSimProcess sim(folder_, "--plugin vis_cantava \"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  HWND lyrics = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim.ProcessId())) != nullptr; }, 10000));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(lyrics).find("night.mp3") != std::string::npos; }, 8000));
  EXPECT_EQ(WindowText(lyrics).find("[TS"), std::string::npos) << WindowText(lyrics);

  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  // Every line stamped, one after the other, early in the song, a fifth of
  // a second apart: after the jump back to the start below, only the first
  // few are sung by the time the list is read (stamps crammed into the first
  // second would all be, and the list would rightly stand at them).
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 300; }, 10000));
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    PressSpace(wnd);
    Sleep(200);
  }
  const LRESULT stampedBy = sim.Ipc(winamp::IpcGetOutputTime);
  ASSERT_LT(stampedBy, 20000);
  // Where the list stands just past the last stamp before the save: near
  // its top, a small share of the song played. At least two whole seconds
  // in, so the jump back to the start below is a move back to the window,
  // which judges those in whole seconds.
  const LPARAM pastAll = std::max<LPARAM>(static_cast<LPARAM>(stampedBy) + 500, 2500);
  const int before = TopLineAt(sim, lyrics, pastAll);

  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  // The window reloads the song on the new file, now with stamps.
  ASSERT_TRUE(WaitUntil([&] { return WindowText(lyrics).find("[TS") != std::string::npos; }, 10000))
      << WindowText(lyrics);
  // Past every stamp the last line is sung: the list stands at its end.
  const int after = TopLineAt(sim, lyrics, pastAll);
  EXPECT_GT(after, before) << "before the save " << before << ", after it " << after;
  EXPECT_GT(after, 5);
  // Back at the start, the list goes back up to the first lines.
  EXPECT_LT(TopLineAt(sim, lyrics, 100), after / 2);

  // The Edit button closed the window: Winamp's command brings it back.
  sim.Command(40192);
  ASSERT_TRUE(WaitUntil([&] { return LyricsWindowOf(sim.ProcessId()) == nullptr; }, 10000));
  ASSERT_TRUE(Choose(wnd, kShowInCantava));
  ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim.ProcessId())) != nullptr; }, 10000));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(lyrics).find("night.mp3 [TS") != std::string::npos; }, 8000))
      << WindowText(lyrics);
  EXPECT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Cantava shows the song's saved words."); }, 8000));
  // Asked again with the window there, it is not toggled off.
  ASSERT_TRUE(Choose(wnd, kShowInCantava));
  Sleep(1500);
  EXPECT_NE(LyricsWindowOf(sim.ProcessId()), nullptr);
}

}  // namespace
