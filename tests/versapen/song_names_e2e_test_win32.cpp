// VERSAPEN.EXE on a Western (1252) system, as users start it: on a song whose
// name is Hebrew and Japanese, and on words the code page holds. The names
// and the words go to the program and come back wide, so nothing here passes
// through the test's own code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "e2e_songs.h"
#include "e2e_support_win32.h"
#include "editor_windows_win32.h"
#include "player/winamp_ipc.h"
#include "tags/tags.h"
#include "util/string_list.h"
#include "util/wide_text_win32.h"
#include "versapen/editor_commands.h"
#include "versapen/tag_rewrite.h"
#include "window/track_loading.h"

using namespace cantava;
using namespace cantava::test;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Put(const std::string& path, const std::string& bytes) {
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  DWORD n = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(h);
}

std::string Read(const std::string& path) {
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(h);
  return bytes;
}

// The editor started with a wide command line on the test's desktop, in
// another folder; ended at the end if still running.
class TWideProgram {
 public:
  TWideProgram(const std::string& exe, const std::string& song, const std::string& folder) {
    UsePrivateDesktop();
    std::wstring desktop = Widen(PrivateDesktopName());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.lpDesktop = desktop.data();
    std::wstring line = L"\"" + Widen(exe) + L"\"";
    if (!song.empty()) line += L" \"" + Widen(song) + L"\"";
    if (!CreateProcessW(Widen(exe).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        Widen(folder).c_str(), &si, &info_))
      info_ = {};
  }
  ~TWideProgram() {
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) {
      TerminateProcess(info_.hProcess, 97);
      WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }
  TWideProgram(const TWideProgram&) = delete;
  TWideProgram& operator=(const TWideProgram&) = delete;
  DWORD Pid() const { return info_.dwProcessId; }

 private:
  PROCESS_INFORMATION info_{};
};

// The stamps the lyrics window follows for the song, found by its name.
std::vector<std::int32_t> StampsAsTheWindowReads(const std::string& song, TLyricsSource& source) {
  TMP3TagFile tag(nullptr);
  TStringList lyrics, info, images;
  TStampIndex times;
  const TTrackLoad load = LoadTrackData(tag, song, {lyrics, info, images, times}, TTrackLoadOptions{});
  source = load.lyricsSource;
  std::vector<std::int32_t> stamps;
  for (const TStampEntry& e : times) stamps.push_back(e.ms);
  return stamps;
}

class EditorOnAnySong : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the names and words below are about: a system whose code page
    // lacks Hebrew and Japanese.
    ASSERT_EQ(GetACP(), 1252u);
    editor_ = folder_.File("VERSAPEN.EXE");
    ASSERT_TRUE(CopyFileA(BuiltEditor().c_str(), editor_.c_str(), FALSE));
    songs_ = folder_.Folder("Songs");
  }
  // The editor's window once it shows the song (and its words box once it
  // holds the song's words, when it has some).
  HWND Open(TWideProgram& program, HWND& box, bool withWords = true) {
    HWND wnd = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (wnd = EditorWindowOf(program.Pid())) != nullptr; }, 10000));
    box = wnd ? TextBoxOf(wnd) : nullptr;
    EXPECT_NE(box, nullptr);
    if (box && withWords) EXPECT_TRUE(WaitUntil([&] { return !WideText(box).empty(); }, 5000));
    return wnd;
  }
  // Save, and the moment the .LRC holds other bytes than before.
  static void SaveAndWait(HWND wnd, const std::string& lrc, const std::string& before) {
    ASSERT_TRUE(PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return Exists(lrc + ".bak") && Read(lrc) != before; }, 10000)) << Read(lrc);
    EXPECT_FALSE(Exists(lrc + ".new"));
  }
  TWinampFolder folder_;
  TTempDir elsewhere_;
  std::string editor_, songs_;
};

// The song of the tests below, with its .LRC beside it.
const std::string kSongName = "שיר – 東京.mp3";
const std::vector<std::string> kWords = {"שלום עולם", "東京の夜", "Tokyo 東京 – תל אביב 2027"};
const std::string kLrc =
    "[00:01.00]" + kWords[0] + "\r\n[00:02.50]" + kWords[1] + "\r\n[00:04.00]" + kWords[2] + "\r\n";

HWND WaitForBoxSaying(DWORD pid, const std::string& words) {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        box = MessageBoxOf(pid);
        return box && StaticTexts(box).find(words) != std::string::npos;
      },
      10000);
  return box && StaticTexts(box).find(words) != std::string::npos ? box : nullptr;
}

std::string Said(DWORD pid) {
  HWND box = MessageBoxOf(pid);
  return box ? StaticTexts(box) : "no box";
}

TEST_F(EditorOnAnySong, a_hebrew_and_japanese_name_opens_from_the_command_line_and_saves_utf8_beside_it) {
  const std::string song = songs_ + kSongName;
  const std::string lrc = songs_ + "שיר – 東京.LRC";
  const std::vector<std::string>& words = kWords;
  const std::string old = kLrc;
  Put(song, SongAudio(8));
  Put(lrc, old);

  // Named as a user types it, in the song's folder.
  TWideProgram program(editor_, kSongName, songs_);
  HWND box = nullptr;
  HWND wnd = Open(program, box);
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WideText(box), words[0] + "\r\n" + words[1] + "\r\n" + words[2]);

  SaveAndWait(wnd, lrc, old);
  EXPECT_EQ(Read(lrc), std::string(kBom) + "\r\n" + old);
  EXPECT_EQ(Read(lrc + ".bak"), old);
  TLyricsSource source = TLyricsSource::None;
  EXPECT_EQ(StampsAsTheWindowReads(song, source), (std::vector<std::int32_t>{1000, 2500, 4000}));
  EXPECT_EQ(source, TLyricsSource::Lrc);
}

TEST_F(EditorOnAnySong, words_the_code_page_holds_save_as_its_bytes_and_as_utf8_once_ticked) {
  const std::string song = songs_ + "night.mp3";
  const std::string lrc = songs_ + "night.LRC";
  const std::string old = "[00:01.00]Café au lait, déjà vu\r\n[00:02.00]Über 5 €\r\n";
  Put(song, SongAudio(8));
  Put(lrc, old);

  TWideProgram program(editor_, song, elsewhere_.Path());
  HWND box = nullptr;
  HWND wnd = Open(program, box);
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WideText(box), "Café au lait, déjà vu\r\nÜber 5 €");

  SaveAndWait(wnd, lrc, old);
  const std::string ansi =
      "[00:01.00]Caf\xE9 au lait, d\xE9j\xE0 vu\r\n[00:02.00]\xDC"
      "ber 5 \x80\r\n";
  EXPECT_EQ(Read(lrc), ansi);
  EXPECT_EQ(Read(lrc + ".bak"), old);

  HWND tick = ButtonOf(wnd, "UTF-8");
  ASSERT_NE(tick, nullptr);
  PostMessageA(tick, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return SendMessageA(tick, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));
  SaveAndWait(wnd, lrc, ansi);
  EXPECT_EQ(Read(lrc), std::string(kBom) + "\r\n" + old);
  EXPECT_EQ(Read(lrc + ".bak"), ansi);
}

TEST_F(EditorOnAnySong, writes_the_lyrics3_tag_of_a_song_of_any_name_in_utf8_after_naming_it_whole) {
  const std::string song = songs_ + kSongName;
  const std::string audio = SongAudio(8);
  Put(song, audio);
  Put(songs_ + "שיר – 東京.LRC", kLrc);
  TWideProgram program(editor_, song, elsewhere_.Path());
  HWND box = nullptr;
  HWND wnd = Open(program, box);
  ASSERT_NE(wnd, nullptr);

  ASSERT_TRUE(PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(cmdWriteTag, 0), 0));
  HWND ask =
      WaitForBoxSaying(program.Pid(), "Write the words into the Lyrics3 tag of \"" + kSongName + "\"?");
  ASSERT_NE(ask, nullptr) << Said(program.Pid());
  PostMessageA(ButtonOf(ask, "&Yes"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return Read(song).find("LYRICS200") != std::string::npos; }, 10000));
  EXPECT_FALSE(Exists(song + ".new"));

  const std::string after = Read(song);
  EXPECT_EQ(after.substr(0, audio.size()), audio);
  // The words whole, in UTF-8: nothing became '?'.
  EXPECT_NE(after.find("[00:03]" + kWords[1] + "\r\n"), std::string::npos);
  EXPECT_EQ(after.find('?', audio.size()), std::string::npos);
  const auto back = ReadTagLinesBack(song, GetACP());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, (std::vector<TTagLine>{{kWords[0], {1000}}, {kWords[1], {3000}}, {kWords[2], {4000}}}));
}

TEST_F(EditorOnAnySong, a_song_of_any_name_deleted_while_open_is_named_whole_when_saving) {
  const std::string song = songs_ + kSongName;
  Put(song, SongAudio(8));
  Put(songs_ + "שיר – 東京.LRC", kLrc);
  TWideProgram program(editor_, song, elsewhere_.Path());
  HWND box = nullptr;
  HWND wnd = Open(program, box);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(DeleteFileW(Widen(song).c_str()));

  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  HWND said = WaitForBoxSaying(program.Pid(), "\"" + kSongName + "\" is no longer where it was opened");
  ASSERT_NE(said, nullptr) << Said(program.Pid());
  PostMessageA(ButtonOf(said, "&No"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return MessageBoxOf(program.Pid()) == nullptr; }, 5000));
  EXPECT_EQ(WideText(box), kWords[0] + "\r\n" + kWords[1] + "\r\n" + kWords[2]);
}

// Winamp (and so the editor and plugin.ini) in a folder of any name, and
// the words found along the search path in another such folder.
TEST_F(EditorOnAnySong, takes_its_settings_from_a_folder_of_any_name_and_keeps_its_place_there) {
  const std::string winamp = elsewhere_.Path() + "Winamp – נגן\\";
  const std::string words = elsewhere_.Path() + "歌詞 – מילים\\";
  for (const std::string& dir : {winamp, winamp + "Plugins\\", words})
    ASSERT_TRUE(CreateDirectoryW(Widen(dir).c_str(), nullptr)) << dir;
  const std::string editor = winamp + "VERSAPEN.EXE";
  ASSERT_TRUE(CopyFileW(Widen(BuiltEditor()).c_str(), Widen(editor).c_str(), FALSE));
  // Written as the system writes a settings file that holds such names: UTF-16 with its BOM.
  const std::wstring ini = L"\xFEFF[Lyrics]\r\nLRCPath=" + Widen(words) +
                           L"\r\n[Editor]\r\nLeft=0\r\nTop=30\r\nWidth=600\r\nHeight=520\r\n";
  const std::string iniFile = winamp + "Plugins\\plugin.ini";
  Put(iniFile, std::string(reinterpret_cast<const char*>(ini.data()), ini.size() * sizeof(wchar_t)));
  const std::string song = songs_ + "night.mp3";
  Put(song, SongAudio(8));
  Put(words + "night.LRC", kLrc);

  TWideProgram program(editor, song, elsewhere_.Path());
  HWND box = nullptr;
  HWND wnd = Open(program, box);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(WideText(box), kWords[0] + "\r\n" + kWords[1] + "\r\n" + kWords[2]);
  RECT r{};
  GetWindowRect(wnd, &r);
  EXPECT_EQ(std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
                "x" + std::to_string(r.bottom - r.top),
            "0,30 600x520");

  SetWindowPos(wnd, nullptr, 40, 50, 700, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  PostMessageA(wnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return EditorWindowOf(program.Pid()) == nullptr; }, 10000));
  std::string place;
  for (const wchar_t* key : {L"Left", L"Top", L"Width", L"Height"}) {
    wchar_t text[64] = {};
    GetPrivateProfileStringW(L"Editor", key, L"?", text, 64, Widen(iniFile).c_str());
    place += Narrow(text) + " ";
  }
  EXPECT_EQ(place, "40 50 700 480 ");
}

// Open, with a song of any name typed into the system's dialog.
TEST_F(EditorOnAnySong, open_takes_a_song_of_any_name_from_the_dialog) {
  const std::string song = songs_ + kSongName;
  Put(song, SongAudio(8));
  Put(songs_ + "שיר – 東京.LRC", kLrc);
  TWideProgram program(editor_, "", elsewhere_.Path());
  HWND box = nullptr;
  HWND wnd = Open(program, box, false);
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(box, nullptr);

  ASSERT_TRUE(PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(cmdOpen, 0), 0));
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = MessageBoxOf(program.Pid())) != nullptr; }, 10000));
  std::vector<HWND> names = ChildrenOfClass(dialog, "Edit");
  ASSERT_FALSE(names.empty());
  DWORD_PTR answer = 0;
  const std::wstring typed = Widen(song);
  SendMessageTimeoutW(names.front(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()), SMTO_NORMAL,
                      3000, &answer);
  PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  EXPECT_TRUE(
      WaitUntil([&] { return WideText(box) == kWords[0] + "\r\n" + kWords[1] + "\r\n" + kWords[2]; }, 10000))
      << WideText(box);
}

// Save As, with a name of any script typed into the system's dialog.
TEST_F(EditorOnAnySong, save_as_takes_a_name_of_any_script_from_the_dialog) {
  const std::string song = songs_ + kSongName;
  Put(song, SongAudio(8));
  Put(songs_ + "שיר – 東京.LRC", kLrc);
  TWideProgram program(editor_, song, elsewhere_.Path());
  HWND box = nullptr;
  HWND wnd = Open(program, box);
  ASSERT_NE(wnd, nullptr);

  ASSERT_TRUE(PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(cmdSaveAs, 0), 0));
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = MessageBoxOf(program.Pid())) != nullptr; }, 10000));
  // It suggests the song's own .LRC name.
  std::vector<HWND> names = ChildrenOfClass(dialog, "Edit");
  ASSERT_FALSE(names.empty());
  HWND name = names.front();
  EXPECT_TRUE(WaitUntil([&] { return WideText(name) == "שיר – 東京.LRC"; }, 5000)) << WideText(name);
  const std::string target = songs_ + "מילים – 歌詞.LRC";
  DWORD_PTR answer = 0;
  const std::wstring typed = Widen(target);
  SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()), SMTO_NORMAL, 3000,
                      &answer);
  PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return Exists(target) && !Exists(target + ".new"); }, 10000));
  EXPECT_EQ(Read(target), std::string(kBom) + "\r\n" + kLrc);
}

// Words typed (as a keyboard of any layout sends them) or pasted as
// Unicode text into the words box are saved whole, in UTF-8.
TEST_F(EditorOnAnySong, words_typed_or_pasted_in_any_script_are_saved_in_utf8) {
  const std::string words = kWords[0] + "\r\n" + kWords[1];
  for (const char* how : {"typed", "pasted"}) {
    SCOPED_TRACE(how);
    const std::string song = songs_ + how + ".mp3";
    // Without a stamp the words alone are saved, as the song's .TXT.
    const std::string lrc = songs_ + how + ".TXT";
    Put(song, SongAudio(8));
    TWideProgram program(editor_, song, elsewhere_.Path());
    HWND box = nullptr;
    HWND wnd = Open(program, box, false);
    ASSERT_NE(wnd, nullptr);
    ASSERT_NE(box, nullptr);
    DWORD_PTR answer = 0;
    if (std::string(how) == "typed") {
      for (wchar_t c : Widen(kWords[0] + "\r" + kWords[1]))
        SendMessageTimeoutW(box, WM_CHAR, c, 1, SMTO_NORMAL, 3000, &answer);
    } else {
      const std::wstring text = Widen(words);
      ASSERT_TRUE(OpenClipboard(nullptr));
      EmptyClipboard();
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
      ASSERT_NE(memory, nullptr);
      std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
      GlobalUnlock(memory);
      SetClipboardData(CF_UNICODETEXT, memory);
      CloseClipboard();
      SendMessageTimeoutW(box, WM_PASTE, 0, 0, SMTO_NORMAL, 5000, &answer);
    }
    EXPECT_EQ(WideText(box), words);
    PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return Exists(lrc) && !Exists(lrc + ".new"); }, 10000));
    EXPECT_EQ(Read(lrc), std::string(kBom) + kWords[0] + "\r\n" + kWords[1] + "\r\n");
  }
}

// A song deep in folders of Japanese and Hebrew names: its path takes more
// bytes of UTF-8 than the reader's short strings hold, yet the .LRC goes
// beside it under its own name.
TEST_F(EditorOnAnySong, saves_beside_a_song_whose_path_is_long_in_utf8) {
  std::string dir = songs_;
  for (int i = 0; i < 16; ++i) {
    dir += "東京 שיר\\";
    ASSERT_TRUE(CreateDirectoryW(Widen(dir).c_str(), nullptr)) << dir;
  }
  const std::string song = dir + kSongName;
  ASSERT_GT(song.size(), 300u);
  Put(song, SongAudio(8));
  TWideProgram program(editor_, song, elsewhere_.Path());
  HWND box = nullptr;
  HWND wnd = Open(program, box, false);
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(box, nullptr);
  DWORD_PTR answer = 0;
  for (wchar_t c : Widen(kWords[0])) SendMessageTimeoutW(box, WM_CHAR, c, 1, SMTO_NORMAL, 3000, &answer);
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  // Unstamped, the words go into the song's .TXT under its own long name.
  const std::string lrc = dir + "שיר – 東京.TXT";
  ASSERT_TRUE(WaitUntil([&] { return Exists(lrc) && !Exists(lrc + ".new"); }, 10000));
  EXPECT_EQ(Read(lrc), std::string(kBom) + kWords[0] + "\r\n");
}

// Winamp playing the song by its short (8.3) name, as it names a file whose
// name its code page cannot hold: Space stamps it all the same, as the song
// being edited.
TEST_F(EditorOnAnySong, stamps_a_song_of_any_name_while_winamp_plays_it_by_its_short_name) {
  const std::string song = songs_ + kSongName;
  Put(song, SongAudio(12));
  Put(songs_ + "שיר – 東京.txt", kWords[0] + "\r\n" + kWords[1] + "\r\n");
  wchar_t shortName[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameW(Widen(song).c_str(), shortName, MAX_PATH), 0u);
  const std::string shortPath = Narrow(shortName);
  ASSERT_EQ(shortPath.find_first_of("\x80\xFF?"), std::string::npos) << shortPath;
  TSimProcess sim(folder_, "\"" + shortPath + "\"");
  ASSERT_TRUE(sim.Started());
  TWideProgram program(editor_, song, elsewhere_.Path());
  HWND box = nullptr;
  HWND wnd = Open(program, box);
  ASSERT_NE(wnd, nullptr);

  ASSERT_TRUE(WaitUntil([&] { return sim.Ipc(winamp::IpcGetOutputTime) >= 1000; }, 10000));
  const LRESULT before = sim.Ipc(winamp::IpcGetOutputTime);
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(wnd, WM_KEYDOWN, VK_SPACE, 0x00390001, SMTO_NORMAL, 5000, &answer);
  SendMessageTimeoutA(wnd, WM_KEYUP, VK_SPACE, 0xC0390001, SMTO_NORMAL, 5000, &answer);
  const LRESULT after = sim.Ipc(winamp::IpcGetOutputTime);
  PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0);
  const std::string lrc = songs_ + "שיר – 東京.LRC";
  ASSERT_TRUE(WaitUntil([&] { return Exists(lrc) && !Exists(lrc + ".new"); }, 10000));
  TLyricsSource source = TLyricsSource::None;
  const std::vector<std::int32_t> stamps = StampsAsTheWindowReads(song, source);
  ASSERT_EQ(stamps.size(), 2u) << Read(lrc);
  // Hundredths are written rounded down; the second line carries the first's stamp.
  EXPECT_GE(stamps[0], before - 10) << Read(lrc);
  EXPECT_LE(stamps[0], after);
  EXPECT_EQ(stamps[1], stamps[0]);
}

// An older file in another code page (Russian, 1251) reads as Cantava is set
// to read it, and is saved so that nothing of it is lost.
TEST_F(EditorOnAnySong, an_older_file_reads_in_the_code_page_cantava_is_set_to) {
  const std::string mir = "[00:01.00]\xCC\xE8\xF0\r\n";      // "Mir" in 1251
  const std::string cafe = "[00:01.00]Caf\xE9 au lait\r\n";  // plainly 1252
  const struct {
    const char* name;
    std::string settings, file, shown, saved;
  } cases[] = {
      {"set to 1251", "Lyrics_CodePage=1251\r\n", mir, "Мир", std::string(kBom) + "\r\n[00:01.00]Мир\r\n"},
      {"detect", "Lyrics_CodePage=0\r\n", cafe, "Café au lait", cafe},
      {"a code page the system lacks", "Lyrics_CodePage=1234\r\n", cafe, "Café au lait", cafe},
      // The system's, as before (and stamps in whole seconds).
      {"today's files not read", "Lyrics_CodePage=1251\r\nModern_Tags=0\r\n", cafe, "Café au lait",
       "[00:01]Caf\xE9 au lait\r\n"},
  };
  folder_.Folder("Plugins");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(folder_.PluginFile("plugin.ini"), "[Lyrics]\r\n" + c.settings);
    const std::string song = songs_ + "mir.mp3";
    const std::string lrc = songs_ + "mir.LRC";
    Put(song, SongAudio(8));
    Put(lrc, c.file);
    TWideProgram program(editor_, song, elsewhere_.Path());
    HWND box = nullptr;
    HWND wnd = Open(program, box);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(WideText(box), c.shown);
    ASSERT_TRUE(PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return Exists(lrc + ".bak") && !Exists(lrc + ".new"); }, 10000));
    // The .bak comes before the new file takes the name.
    ASSERT_TRUE(WaitUntil([&] { return Read(lrc) == c.saved; }, 5000)) << Read(lrc);
    DeleteFileW(Widen(lrc + ".bak").c_str());
  }
}

// On a Hebrew system (its ANSI code page 1255) Hebrew words are saved as
// that code page's bytes; a Japanese line among them takes the file to UTF-8.
// The system's code page is the one Wine starts with: the test's wrapper
// starts it in a Hebrew locale.
TEST(EditorOnAHebrewSystem, hebrew_words_save_as_its_ansi_bytes) {
  if (GetACP() != 1255) GTEST_SKIP() << "run through versapen-hebrew.sh";
  TWinampFolder folder;
  TTempDir elsewhere;
  const std::string editor = folder.File("VERSAPEN.EXE");
  ASSERT_TRUE(CopyFileA(BuiltEditor().c_str(), editor.c_str(), FALSE));
  const std::string songs = folder.Folder("Songs");
  const std::string shalom = "שלום עולם";
  const struct {
    const char* name;
    std::string words, saved;
  } cases[] = {
      {"hebrew", "[00:01.00]" + shalom + "\r\n", "[00:01.00]\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED\r\n"},
      {"hebrew-and-japanese", "[00:01.00]" + shalom + "\r\n[00:02.00]東京\r\n",
       std::string(kBom) + "\r\n[00:01.00]" + shalom + "\r\n[00:02.00]東京\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string song = songs + c.name + ".mp3";
    const std::string lrc = songs + c.name + ".LRC";
    Put(song, SongAudio(8));
    Put(lrc, c.words);
    TWideProgram program(editor, song, elsewhere.Path());
    HWND wnd = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (wnd = EditorWindowOf(program.Pid())) != nullptr; }, 10000));
    HWND box = TextBoxOf(wnd);
    ASSERT_TRUE(WaitUntil([&] { return !WideText(box).empty(); }, 5000));
    ASSERT_TRUE(PostMessageA(ButtonOf(wnd, "&Save"), BM_CLICK, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return Exists(lrc + ".bak") && Read(lrc) != c.words; }, 10000)) << Read(lrc);
    EXPECT_EQ(Read(lrc), c.saved);
  }
}

}  // namespace
