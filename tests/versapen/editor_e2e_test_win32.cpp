// VERSAPEN.EXE as users run it: from Winamp's folder, started in another
// folder on a song, timing its lines while the stand-in Winamp plays, and
// saving the .LRC that the lyrics window then reads.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "e2e_songs.h"
#include "e2e_support_win32.h"
#include "editor_windows_win32.h"
#include "player/winamp_ipc.h"
#include "run_process.h"
#include "tags/tags.h"
#include "ui/font.h"
#include "ui/text_metrics_win32.h"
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

// The window of the editor's thread that has the keyboard focus.
HWND FocusOf(HWND editor) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(editor, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// A key as the user presses it: it goes to the window with the focus, and
// is handled before the call returns.
void PressKey(HWND editor, WORD vk, wchar_t typed = 0) {
  HWND target = FocusOf(editor);
  if (!target) target = editor;
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(target, WM_KEYDOWN, vk, scan | 1, SMTO_NORMAL, 5000, &answer);
  if (typed) SendMessageTimeoutW(target, WM_CHAR, typed, scan | 1, SMTO_NORMAL, 5000, &answer);
  SendMessageTimeoutW(target, WM_KEYUP, vk, scan | 0xC0000001, SMTO_NORMAL, 5000, &answer);
}

// Space as the user presses it on the timing list.
void PressSpace(HWND editor) {
  PressKey(editor, VK_SPACE);
}

// A key posted to the window with the focus as the keyboard sends it with
// Alt held: a system key.
void PostSysKey(HWND editor, WORD vk, bool up) {
  HWND target = FocusOf(editor);
  if (!target) target = editor;
  LPARAM lp = static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16 | 1 | KF_ALTDOWN << 16;
  if (up) lp |= static_cast<LPARAM>(KF_UP | KF_REPEAT) << 16;
  PostMessageW(target, up ? WM_SYSKEYUP : WM_SYSKEYDOWN, vk, lp);
}

bool InMenuMode(HWND editor) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(editor, nullptr), &info) && (info.flags & GUI_INMENUMODE);
}

// A chord through the system's input queue, as the keyboard sends it (the
// window sees the modifier held): the editor must be the foreground window.
void Chord(WORD modifier, WORD vk) {
  const WORD keys[] = {modifier, vk, vk, modifier};
  for (int i = 0; i < 4; ++i) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = keys[i];
    in.ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
  }
}

bool BringToFront(HWND wnd) {
  SetForegroundWindow(wnd);
  return WaitUntil([&] { return GetForegroundWindow() == wnd; }, 3000);
}

// A left click at a point of a window's client area.
void ClickAt(HWND wnd, int x, int y) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y), SMTO_NORMAL, 5000, &answer);
  SendMessageTimeoutW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y), SMTO_NORMAL, 5000, &answer);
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

// The timing list: the lowest-starting window right of the words box that
// ends on the status line.
HWND TimingListOf(HWND editor) {
  HWND text = TextBoxOf(editor), status = StatusLineOf(editor);
  if (!text || !status) return nullptr;
  const RECT words = ScreenRect(text), line = ScreenRect(status);
  HWND list = nullptr;
  for (HWND w : VisibleDescendants(editor)) {
    const RECT r = ScreenRect(w);
    if (r.left >= words.right && r.bottom == line.top && (!list || r.top > ScreenRect(list).top)) list = w;
  }
  return list;
}

// The Offset box: the one-line edit box of the tool bar.
HWND OffsetBoxOf(HWND editor) {
  for (HWND e : ChildrenOfClass(editor, "Edit"))
    if (!(GetWindowLongA(e, GWL_STYLE) & ES_MULTILINE)) return e;
  return nullptr;
}

// The timing list's first row (rows are 20 to 22 pixels high).
void ClickTheFirstRow(HWND editor) {
  ClickAt(TimingListOf(editor), 60, 10);
}

// Where the editor's parts lie on the screen.
struct TEditorLayout {
  RECT client{}, status{}, text{}, info{}, column{}, list{}, header{};
  bool complete = false;
};

TEditorLayout LayoutOf(HWND editor) {
  TEditorLayout l;
  l.client = ClientOnScreen(editor);
  HWND status = StatusLineOf(editor);
  HWND text = TextBoxOf(editor), info = InfoBoxOf(editor);
  if (!status || !text || !info) return l;
  l.status = ScreenRect(status);
  l.text = ScreenRect(text);
  l.info = ScreenRect(info);
  // The words column: the window holding both boxes.
  l.column = ScreenRect(GetParent(GetParent(text)));
  // The header: the window under the list's parent that ends where the list starts.
  HWND list = TimingListOf(editor);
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
  EXPECT_EQ(l.header.top, l.column.top)
      << "header " << Describe(l.header) << ", column " << Describe(l.column);
  // The extra-information box stands over the words box, as wide as it.
  EXPECT_EQ(l.column.left, l.client.left);
  EXPECT_EQ(l.column.bottom, l.text.bottom);
  EXPECT_GT(l.info.top, l.column.top) << "its caption above it";
  EXPECT_LE(l.info.bottom, l.text.top) << "info " << Describe(l.info) << ", text " << Describe(l.text);
  EXPECT_GT(l.info.bottom - l.info.top, 30) << Describe(l.info);
  EXPECT_EQ(l.info.left, l.text.left);
  EXPECT_EQ(l.info.right, l.text.right);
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

// The tool bar's boxes in the window's font, which grows with the screen's
// resolution (this case runs at 96 and, by versapen-144dpi.sh, at 144 pixels
// per inch): each holds its whole caption, none overlaps another, all lie
// inside the window, at its first width and made narrow.
TEST_F(Editor, every_tool_bar_box_holds_its_whole_caption_inside_the_window_at_any_resolution) {
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return StatusLineOf(wnd) != nullptr; }, 5000));
  const TFont font;  // the editor's, at this screen's resolution
  const int textHeight = FontTextHeight(font);
  for (int width : {0, 600}) {
    if (width) {
      SetWindowPos(wnd, nullptr, 0, 30, width, 520, SWP_NOZORDER | SWP_NOACTIVATE);
      ASSERT_TRUE(WaitUntil([&] { return ScreenRect(wnd).right == width; }, 5000));
    }
    SCOPED_TRACE(width ? "made " + std::to_string(width) + " wide" : std::string("as it opens"));
    HWND toolbar = GetParent(ButtonOf(wnd, "&Save"));
    ASSERT_NE(toolbar, nullptr);
    const RECT client = ClientOnScreen(wnd);
    std::vector<RECT> placed;
    // Ours superclass the system's buttons and check boxes.
    const std::vector<HWND> buttons = ChildrenOfClass(toolbar, "Button");
    int boxes = 0;
    for (HWND w : VisibleDescendants(toolbar)) {
      const RECT r = ScreenRect(w);
      char cls[64] = {};
      GetClassNameA(w, cls, sizeof cls);
      const std::string caption = WideText(w);
      EXPECT_TRUE(Inside(r, client)) << cls << " \"" << caption << "\" at " << Describe(r) << " in "
                                     << Describe(client);
      for (const RECT& other : placed) {
        RECT both{};
        EXPECT_FALSE(IntersectRect(&both, &r, &other)) << "\"" << caption << "\" at " << Describe(r);
      }
      placed.push_back(r);
      if (std::find(buttons.begin(), buttons.end(), w) == buttons.end()) continue;
      ++boxes;
      const bool checkBox = (GetWindowLongA(w, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
      const int needed = MeasureText(font, caption, DT_SINGLELINE).cx + (checkBox ? textHeight + 4 : 8);
      EXPECT_GE(r.right - r.left, needed) << "\"" << caption << "\"";
    }
    EXPECT_EQ(boxes, 9);  // seven buttons and two check boxes
  }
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

// Typed at the end of the text box, as the user types.
void TypeAtTheEnd(HWND box, const std::string& text) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 3000, &answer);
  const WPARAM end = answer;
  SendMessageTimeoutA(box, EM_SETSEL, end, static_cast<LPARAM>(end), SMTO_NORMAL, 3000, &answer);
  for (char c : text)
    SendMessageTimeoutA(box, WM_CHAR, static_cast<unsigned char>(c), 1, SMTO_NORMAL, 3000, &answer);
}

// Space and Backspace typed into the Offset box are the box's: the stamps
// stay as the list left them.
TEST_F(Editor, keys_typed_in_the_offset_box_neither_stamp_nor_clear_a_line) {
  TSimProcess sim(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND list = TimingListOf(wnd), offset = OffsetBoxOf(wnd);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(offset, nullptr);
  ClickTheFirstRow(wnd);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(wnd) == list; }, 5000));
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 500; }, 10000));
  PressSpace(wnd);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Stamped at "); }, 5000));

  ClickAt(offset, 30, 8);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(wnd) == offset; }, 5000));
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 1500; }, 10000));
  PressKey(wnd, VK_SPACE, L' ');
  PressKey(wnd, VK_RETURN);
  PressKey(wnd, VK_BACK, L'\b');
  PressKey(wnd, VK_SPACE, L' ');
  PressKey(wnd, VK_BACK, L'\b');
  EXPECT_EQ(WideText(offset), "0");

  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  // Only the first line was stamped; the others carry its stamp.
  const std::vector<std::int32_t> stamps = ReadAsTheWindow(song_).stamps;
  ASSERT_EQ(stamps.size(), 3u);
  EXPECT_LT(stamps[0], 1500);
  EXPECT_EQ(stamps[1], stamps[0]);
  EXPECT_EQ(stamps[2], stamps[0]);
}

// Alt+Up on the timing list, Alt let go first: the key in between means the
// release opens no menu, and the next Space stamps the next line.
TEST_F(Editor, a_nudge_leaves_the_menu_bar_alone_and_alt_alone_still_opens_it) {
  TSimProcess sim(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND list = TimingListOf(wnd);
  ClickTheFirstRow(wnd);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(wnd) == list; }, 5000));
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 500; }, 10000));
  PressSpace(wnd);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Stamped at "); }, 5000));

  PostSysKey(wnd, VK_MENU, false);
  PostSysKey(wnd, VK_UP, false);
  PostSysKey(wnd, VK_MENU, true);
  PostMessageW(list, WM_KEYUP, VK_UP, 0xC0000001);
  Sleep(500);
  EXPECT_FALSE(InMenuMode(wnd));
  const std::string first = WindowText(StatusLineOf(wnd));
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 1500; }, 10000));
  PressSpace(wnd);
  EXPECT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Stamped at ") && !StatusSays(wnd, first); }, 5000));
  EXPECT_FALSE(InMenuMode(wnd));

  // Alt pressed and let go alone is the keyboard's way to the menu bar.
  PostSysKey(wnd, VK_MENU, false);
  PostSysKey(wnd, VK_MENU, true);
  EXPECT_TRUE(WaitUntil([&] { return InMenuMode(wnd); }, 3000));
}

TEST_F(Editor, ctrl_s_typed_in_the_words_box_saves_the_words_as_typed) {
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND box = TextBoxOf(wnd);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(BringToFront(wnd));
  ClickAt(box, 20, 8);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(wnd) == box; }, 5000));
  TypeAtTheEnd(box, "\rA fourth line");
  const std::string typed = WideText(box);
  Chord(VK_CONTROL, 'S');
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  std::vector<std::string> words = kWords;
  words.push_back("A fourth line");
  EXPECT_EQ(ReadAsTheWindow(song_).lines, words);
  EXPECT_EQ(WideText(box), typed);  // the chord typed nothing
}

// The list takes the keys as the song opens; a line picked with them stays
// picked while the sung line moves on, and Space stamps the line picked.
TEST_F(Editor, the_list_has_the_keys_on_open_and_the_line_picked_stays_while_the_song_moves_on) {
  // The first line is sung five seconds in: time for the editor to start on
  // a loaded machine before the test picks its line.
  Put(songs_ + "night.LRC",
      "[00:05.00]" + kWords[0] + "\r\n[00:06.00]" + kWords[1] + "\r\n[00:11.00]" + kWords[2] + "\r\n");
  TSimProcess sim(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND list = TimingListOf(wnd);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(wnd) == list; }, 5000));
  // Picked before the first line is sung; the sung line then changes twice.
  ASSERT_LT(sim.Ipc(winamp::IpcGetOutputTime), 4900);
  PressKey(wnd, VK_DOWN);
  PressKey(wnd, VK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 6300; }, 15000));
  Sleep(200);  // the editor's next look at the player
  const LRESULT before = sim.Ipc(winamp::IpcGetOutputTime);
  PressSpace(wnd);
  const LRESULT after = sim.Ipc(winamp::IpcGetOutputTime);
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  const TReadBack back = ReadAsTheWindow(song_);
  EXPECT_EQ(back.lines, kWords);
  // In time order: the first two lines as they were, the third stamped now.
  ASSERT_EQ(back.stamps.size(), 3u);
  EXPECT_EQ(back.stamps[0], 5000);
  EXPECT_EQ(back.stamps[1], 6000);
  EXPECT_GE(back.stamps[2], before - 10);
  EXPECT_LE(back.stamps[2], after);
}

// "Saved ..." stays up while Winamp stops and plays again; the player's
// state is told beside it, and follows what Winamp does.
TEST_F(Editor, a_message_stays_up_while_the_player_state_beside_it_follows_winamp) {
  TSimProcess sim(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  HWND status = StatusLineOf(wnd);
  const std::string saved = WindowText(status);
  ASSERT_EQ(saved.rfind(" Saved ", 0), 0u) << saved;
  const DWORD since = GetTickCount();
  bool stopped = false, played = false;
  std::string shown = saved;
  while (GetTickCount() - since < 5000 && shown == saved) {
    if (!stopped && GetTickCount() - since > 500) stopped = (sim.Command(winamp::CmdStop), true);
    if (!played && GetTickCount() - since > 2500) played = (sim.Command(winamp::CmdPlay), true);
    Sleep(50);
    shown = WindowText(status);
  }
  EXPECT_EQ(shown, saved) << "after " << GetTickCount() - since << " ms";

  HWND state = GetWindow(status, GW_CHILD);
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(WaitUntil(
      [&] { return WindowText(state) == " Playing this song: Space stamps the current line."; }, 3000))
      << WindowText(state);
  sim.Command(winamp::CmdStop);
  EXPECT_TRUE(
      WaitUntil([&] { return WindowText(state).find("Winamp is stopped") != std::string::npos; }, 3000))
      << WindowText(state);
  sim.Stop();
  EXPECT_TRUE(
      WaitUntil([&] { return WindowText(state).find("Winamp is not running") != std::string::npos; }, 3000))
      << WindowText(state);
  EXPECT_EQ(WindowText(status), saved);
}

// A click in the empty space below the rows picks nothing; past the last
// line the message says how many lines still lack a stamp, and "Every line
// is stamped" only once it is so.
TEST_F(Editor, a_click_below_the_rows_picks_nothing_and_the_message_past_the_end_is_true) {
  TSimProcess sim(folder_, "\"" + song_ + "\"");
  ASSERT_TRUE(sim.Started());
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND list = TimingListOf(wnd);
  ASSERT_NE(list, nullptr);
  RECT area{};
  GetClientRect(list, &area);
  ASSERT_GT(area.bottom, 200);  // three rows leave room below them
  ClickAt(list, 60, area.bottom - 20);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(wnd) == list; }, 5000));
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 500; }, 10000));
  PressSpace(wnd);  // the first line, still the one picked
  // Where the song stood once the key was handled: the stamp is no later.
  const LRESULT firstStampedBy = sim.Ipc(winamp::IpcGetOutputTime);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Stamped at "); }, 5000));

  // The third row picked, stamped; then Space past the end.
  PressKey(wnd, VK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 1500; }, 10000));
  PressSpace(wnd);
  PressSpace(wnd);
  EXPECT_TRUE(StatusSays(wnd, "Past the last line: 1 line(s) have no stamp yet"))
      << WindowText(StatusLineOf(wnd));
  EXPECT_FALSE(StatusSays(wnd, "Every line is stamped"));

  PressKey(wnd, VK_UP);  // the second row
  PressSpace(wnd);
  PressSpace(wnd);  // the third again, and past the end
  ClickAt(list, 60, area.bottom - 20);
  PressSpace(wnd);  // the pick stays past the end: the message is true now
  EXPECT_TRUE(StatusSays(wnd, "Every line is stamped")) << WindowText(StatusLineOf(wnd));

  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  const std::vector<std::int32_t> stamps = ReadAsTheWindow(song_).stamps;
  ASSERT_EQ(stamps.size(), 3u);
  EXPECT_LE(stamps[0], firstStampedBy + 10);
  EXPECT_GE(stamps[1], 1500);  // the second line, stamped last
  EXPECT_GE(stamps[2], 1500);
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
  // No line got a stamp: the words alone are saved, and no .LRC.
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  EXPECT_EQ(GetFileAttributesA((songs_ + "night.LRC").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadAsTheWindow(song_).stamps, std::vector<std::int32_t>{});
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

  // Opened again, the editor clears what the cut-short save left; the old file stays.
  TProgram again(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  ASSERT_NE(Start(again), nullptr);
  EXPECT_TRUE(
      WaitUntil([&] { return GetFileAttributesA((lrc + ".new").c_str()) == INVALID_FILE_ATTRIBUTES; }, 5000));
  EXPECT_EQ(ReadWholeFile(lrc), old);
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

TEST_F(Editor,
       words_without_any_stamp_are_saved_as_the_songs_txt_and_an_lrc_that_would_hide_them_is_asked_about) {
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND text = TextBoxOf(wnd);
  ASSERT_NE(text, nullptr);
  TypeAtTheEnd(text, "\rFourth line, typed");
  std::vector<std::string> words = kWords;
  words.push_back("Fourth line, typed");
  const std::string lrc = songs_ + "night.LRC", txt = songs_ + "night.TXT";
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  EXPECT_EQ(ReadWholeFile(txt), Lines(words) + "\r\n");
  EXPECT_EQ(GetFileAttributesA(lrc.c_str()), INVALID_FILE_ATTRIBUTES);
  TReadBack back = ReadAsTheWindow(song_);
  EXPECT_FALSE(back.lrc);
  EXPECT_EQ(back.lines, words);
  EXPECT_TRUE(back.stamps.empty());

  // A .LRC beside the song would be read first: the editor asks, and Yes
  // keeps it as the .bak so that the words saved are the ones shown.
  const std::string oldLrc = "[ti:Night]\r\n[00:01.00]Old words\r\n";
  for (const char* answer : {"Cancel", "&No", "&Yes"}) {
    SCOPED_TRACE(answer);
    Put(lrc, oldLrc);
    DeleteFileA((lrc + ".bak").c_str());
    PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
    HWND box = WaitForMessageBox(editor.Pid(), "No line has a stamp yet");
    ASSERT_NE(box, nullptr);
    PostMessageA(ButtonOf(box, answer), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return MessageBoxOf(editor.Pid()) == nullptr; }, 5000));
    if (std::string(answer) == "Cancel") {
      EXPECT_EQ(ReadWholeFile(lrc), oldLrc);
    } else if (std::string(answer) == "&No") {
      ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(lrc) != oldLrc; }, 5000));
      EXPECT_EQ(ReadAsTheWindow(song_).stamps, (std::vector<std::int32_t>{0, 0, 0, 0}));
    } else {
      ASSERT_TRUE(
          WaitUntil([&] { return GetFileAttributesA(lrc.c_str()) == INVALID_FILE_ATTRIBUTES; }, 5000));
      EXPECT_EQ(ReadWholeFile(lrc + ".bak"), oldLrc);
      EXPECT_EQ(ReadAsTheWindow(song_).lines, words);
    }
  }
}

// A Lyrics3 tag's words come before a .LRC in Cantava: the save says so and
// offers to write the tag, and Yes puts the words where Cantava reads them.
TEST_F(Editor, a_save_beside_a_song_with_lyrics3_words_says_the_tag_comes_first_and_offers_to_write_it) {
  Put(song_, SongAudio(12) +
                 Lyrics3v2({{"IND", "11"}, {"LYR", "[00:01]Tag line one\r\n[00:02]Tag line two"}}) +
                 FullId3v1("Night", "Someone", "", "2026"));
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "words from the song's Lyrics3 tag"); }, 5000));
  HWND text = TextBoxOf(wnd);
  ASSERT_NE(text, nullptr);
  TypeAtTheEnd(text, "\rTag line three, typed");
  const std::string lrc = songs_ + "night.LRC";
  const std::string before = ReadWholeFile(song_);
  for (const char* answer : {"&No", "&Yes"}) {
    SCOPED_TRACE(answer);
    PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
    HWND box =
        WaitForMessageBox(editor.Pid(), "Cantava shows the words of the song's Lyrics3 tag before a .LRC");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(StaticTexts(box).find("Saved " + lrc), std::string::npos) << StaticTexts(box);
    EXPECT_NE(StaticTexts(box).find("Write these words into the Lyrics3 tag of \"night.mp3\" too?"),
              std::string::npos)
        << StaticTexts(box);
    EXPECT_NE(GetFileAttributesA(lrc.c_str()), INVALID_FILE_ATTRIBUTES);
    PostMessageA(ButtonOf(box, answer), BM_CLICK, 0, 0);
    if (std::string(answer) == "&No") {
      ASSERT_TRUE(WaitUntil(
          [&] { return StatusSays(wnd, "Cantava still shows the words of the Lyrics3 tag"); }, 5000));
      EXPECT_EQ(ReadWholeFile(song_), before);
      EXPECT_EQ(ReadAsTheWindow(song_).lines, (std::vector<std::string>{"Tag line one", "Tag line two"}));
    } else {
      ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Wrote the words into the Lyrics3 tag"); }, 10000));
      const TReadBack back = ReadAsTheWindow(song_);
      EXPECT_TRUE(back.lyrics3);
      EXPECT_EQ(back.lines,
                (std::vector<std::string>{"Tag line one", "Tag line two", "Tag line three, typed"}));
    }
  }
  EXPECT_EQ(MessageBoxOf(editor.Pid()), nullptr);
}

// What the .LRC holds besides its stamped lines is in sight, and saved as
// shown: lines taken out of the box are gone from the file, lines typed in
// are there, before the words.
TEST_F(Editor, shows_the_extra_information_lines_in_their_own_box_and_saves_them_as_shown) {
  const std::string lrc = songs_ + "night.LRC";
  Put(lrc, "[ti:Night]\r\nWords by Somebody\r\nRecorded live\r\n[00:01.00]" + kWords[0] + "\r\n[00:02.00]" +
               kWords[1] + "\r\n");
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND info = InfoBoxOf(wnd);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return WideText(info) == "Words by Somebody\r\nRecorded live"; }, 5000))
      << WideText(info);
  EXPECT_EQ(WideText(TextBoxOf(wnd)), kWords[0] + "\r\n" + kWords[1]);
  DWORD_PTR answer = 0;
  const std::wstring edited = L"Words by Somebody\r\nMixed by Someone Else";
  SendMessageTimeoutW(info, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(edited.c_str()), SMTO_NORMAL, 3000,
                      &answer);
  // WM_SETTEXT is not the user's typing: a key press tells the box it changed.
  TypeAtTheEnd(info, ".");
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  EXPECT_EQ(ReadWholeFile(lrc), "[ti:Night]\r\nWords by Somebody\r\nMixed by Someone Else.\r\n[00:01.00]" +
                                    kWords[0] + "\r\n[00:02.00]" + kWords[1] + "\r\n");
}

TEST_F(Editor, a_lyric_file_that_holds_no_text_opens_empty_with_a_message_and_is_not_written_back) {
  std::string noise;
  std::uint32_t seed = 99;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise += static_cast<char>(seed >> 16);
  }
  const std::string lrc = songs_ + "night.LRC";
  Put(lrc, noise);
  TProgram editor(folder_.File("VERSAPEN.EXE"), "\"" + song_ + "\"", elsewhere_.Path());
  HWND wnd = Start(editor);
  ASSERT_NE(wnd, nullptr);
  HWND box = WaitForMessageBox(editor.Pid(), "\"night.LRC\" holds no text");
  ASSERT_NE(box, nullptr) << (MessageBoxOf(editor.Pid()) ? StaticTexts(MessageBoxOf(editor.Pid()))
                                                         : "no box");
  PostMessageA(ButtonOf(box, "OK"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return MessageBoxOf(editor.Pid()) == nullptr; }, 5000));
  EXPECT_EQ(WideText(TextBoxOf(wnd)), "");
  EXPECT_EQ(WideText(InfoBoxOf(wnd)), "");
  TypeAtTheEnd(TextBoxOf(wnd), "New words");
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  // Unstamped, the words go into the .TXT; the .LRC of bytes would hide it.
  box = WaitForMessageBox(editor.Pid(), "No line has a stamp yet");
  ASSERT_NE(box, nullptr);
  PostMessageA(ButtonOf(box, "&No"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return StatusSays(wnd, "Saved "); }, 10000));
  EXPECT_EQ(ReadWholeFile(lrc), "[00:00.00]New words\r\n");
  EXPECT_EQ(ReadWholeFile(lrc + ".bak"), noise);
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
