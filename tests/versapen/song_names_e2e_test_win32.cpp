// VERSAPEN.EXE on a Western (1252) system, as users start it: on a song whose
// name is Hebrew and Japanese, and on words the code page holds. The names
// and the words go to the program and come back wide, so nothing here passes
// through the test's own code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e_songs.h"
#include "e2e_support_win32.h"
#include "editor_windows_win32.h"
#include "tags/tags.h"
#include "util/string_list.h"
#include "util/wide_text_win32.h"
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

// A window's text read wide, as UTF-8.
std::string WideText(HWND wnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 3000, &length)) return "<no answer>";
  std::wstring text(length + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                           3000, &got))
    return "<no answer>";
  text.resize(got);
  return Narrow(text);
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
    std::wstring line = L"\"" + Widen(exe) + L"\" \"" + Widen(song) + L"\"";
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
  // The editor on song, once its words box holds words.
  HWND Open(TWideProgram& program, HWND& box) {
    HWND wnd = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (wnd = EditorWindowOf(program.Pid())) != nullptr; }, 10000));
    box = wnd ? TextBoxOf(wnd) : nullptr;
    EXPECT_NE(box, nullptr);
    if (box) EXPECT_TRUE(WaitUntil([&] { return !WideText(box).empty(); }, 5000));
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

TEST_F(EditorOnAnySong, a_hebrew_and_japanese_name_opens_from_the_command_line_and_saves_utf8_beside_it) {
  const std::string song = songs_ + "שיר – 東京.mp3";
  const std::string lrc = songs_ + "שיר – 東京.LRC";
  const std::vector<std::string> words = {"שלום עולם", "東京の夜", "Tokyo 東京 – תל אביב 2027"};
  const std::string old =
      "[00:01.00]" + words[0] + "\r\n[00:02.50]" + words[1] + "\r\n[00:04.00]" + words[2] + "\r\n";
  Put(song, SongAudio(8));
  Put(lrc, old);

  TWideProgram program(editor_, song, elsewhere_.Path());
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

}  // namespace
