// Finding lyric files by Windows rules: letter case does not matter, paths
// use backslashes, and the search path is a ";"-separated list of folders.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"
#include "util/wide_text_win32.h"

namespace cantava {
namespace {

using test::TTempDir;

struct TSearch {
  TTempDir dir;
  std::string songFolder = dir.Folder("songs");
  TMP3TagFile doc{nullptr};
  TStringList lines, info;

  TSearch() { doc.SetFileName(songFolder + "song.mp3"); }
  std::string Folder(const std::string& name) { return dir.Folder(name); }
  static void Write(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(h);
  }
  bool Read() { return doc.ReadLyricFile("", lines, &info); }
  std::string First() const { return lines.Count() ? lines[0] : std::string("(none)"); }
};

TEST(LyricSearchOnWindows, paths_are_backslashed_and_letter_case_does_not_matter) {
  TSearch s;
  EXPECT_NE(s.songFolder.find('\\'), std::string::npos);
  TSearch::Write(s.songFolder + "SONG.lrc", "[00:01]upper-case name\n");
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.First(), "[00:01]upper-case name");
}

TEST(LyricSearchOnWindows, the_txt_file_of_the_first_search_folder_wins_over_the_lrc_file_of_the_second) {
  TSearch s;
  std::string a = s.Folder("a"), b = s.Folder("b");
  TSearch::Write(a + "song.txt", "from a txt\n");
  TSearch::Write(b + "song.lrc", "[00:01]from b lrc\n");
  TSearch::Write(b + "song.txt", "from b txt\n");
  // Folders with and without their trailing backslash.
  s.doc.SetLRCSearchPath(a.substr(0, a.size() - 1) + ";" + b);
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.First(), "from a txt");
  s.doc.SetLRCSearchPath(b + ";" + a);
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.First(), "[00:01]from b lrc");
}

TEST(LyricSearchOnWindows, the_songs_own_folder_comes_before_the_search_path) {
  TSearch s;
  std::string a = s.Folder("a");
  TSearch::Write(a + "song.lrc", "[00:01]from the search path\n");
  TSearch::Write(s.songFolder + "Song.Txt", "beside the song\n");
  s.doc.SetLRCSearchPath(a);
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.First(), "beside the song");
}

TEST(LyricSearchOnWindows, entries_are_used_exactly_as_written) {
  TSearch s;
  std::string a = s.Folder("a");
  TSearch::Write(a + "song.lrc", "[00:01]found\n");
  for (std::string path : {" " + a, a + " ", std::string(";;;"), std::string("")}) {
    s.doc.SetLRCSearchPath(path);
    EXPECT_FALSE(s.Read()) << "[" << path << "]";
    EXPECT_EQ(s.lines.Count(), 0u);
  }
  s.doc.SetLRCSearchPath("Z:\\no\\such\\folder;" + a + ";");
  EXPECT_TRUE(s.Read());
}

TEST(LyricSearchOnWindows, an_empty_entry_looks_in_the_current_folder) {
  TSearch s;
  std::string here = s.Folder("current");
  TSearch::Write(here + "song.LRC", "[00:01]relative\n");
  char before[MAX_PATH];
  GetCurrentDirectoryA(sizeof before, before);
  ASSERT_TRUE(SetCurrentDirectoryA(here.c_str()));
  s.doc.SetLRCSearchPath("Z:\\no\\such\\folder;;");
  bool found = s.Read();
  SetCurrentDirectoryA(before);
  EXPECT_TRUE(found);
  EXPECT_EQ(s.First(), "[00:01]relative");
}

TEST(LyricSearchOnWindows, a_search_folder_is_asked_for_the_name_of_the_first_candidate) {
  TSearch s;
  std::string a = s.Folder("a");
  TSearch::Write(a + "notes.TXT", "notes from a\n");
  // The caller's name is missing where it points; its name part is looked for.
  s.doc.SetLRCSearchPath(a);
  ASSERT_TRUE(s.doc.ReadLyricFile(s.songFolder + "notes.lrc", s.lines, &s.info));
  EXPECT_EQ(s.First(), "notes from a");
}

// A handle of another program on a file, closed at the end of the test.
struct THeld {
  HANDLE h;
  explicit THeld(const std::string& path, DWORD share)
      : h(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~THeld() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  THeld(const THeld&) = delete;
  THeld& operator=(const THeld&) = delete;
};

TEST(LyricSearchOnWindows, a_lyric_file_that_cannot_be_opened_does_not_end_the_search) {
  TSearch s;
  std::string a = s.Folder("a");
  TSearch::Write(s.songFolder + "song.lrc", "[00:01]locked away\n");
  TSearch::Write(s.songFolder + "song.txt", "beside the song\n");
  TSearch::Write(a + "song.lrc", "[00:02]from the search path\n");
  s.doc.SetLRCSearchPath(a);
  // Another program holds the LRC file and shares it with nobody.
  THeld lrc(s.songFolder + "song.lrc", 0);
  ASSERT_NE(lrc.h, INVALID_HANDLE_VALUE) << GetLastError();
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.First(), "beside the song");
  THeld txt(s.songFolder + "song.txt", 0);
  ASSERT_NE(txt.h, INVALID_HANDLE_VALUE) << GetLastError();
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.First(), "[00:02]from the search path");
  THeld inFolder(a + "song.lrc", 0);
  EXPECT_FALSE(s.Read());
  EXPECT_EQ(s.lines.Count(), 0u);
}

TEST(LyricSearchOnWindows, a_candidate_too_long_for_a_path_is_not_cut_into_another_name) {
  TSearch s;
  std::string a = s.Folder("a");
  // A folder whose path plus the song's name runs past 255 characters.
  std::string deep = a + std::string(240 - a.size(), 'd') + "\\";
  ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
  std::string longName(30, 's');
  s.doc.SetFileName(s.songFolder + longName + ".mp3");
  // The name that the cut would give.
  std::string cut = (deep + longName + ".LRC").substr(0, 255);
  TSearch::Write(cut, "[00:01]wrong file\n");
  s.doc.SetLRCSearchPath(deep);
  EXPECT_FALSE(s.Read());
}

// Names the ANSI code page cannot hold, on a Western system: beside the song
// and along a search path whose folder has such a name too.
TEST(LyricSearchOnWindows, a_song_of_any_name_finds_its_lyric_file_beside_it_and_along_the_search_path) {
  ASSERT_EQ(GetACP(), 1252u);
  TSearch s;
  const std::string songs = s.Folder("שירים 歌");
  s.doc.SetFileName(songs + "שיר – 東京.mp3");
  TSearch::Write(songs + "שיר – 東京.lrc", "[00:01]beside\n");
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.First(), "[00:01]beside");

  const std::string words = s.Folder("מילים 歌詞");
  s.doc.SetFileName(s.songFolder + "שיר – 東京.mp3");
  TSearch::Write(words + "שיר – 東京.txt", "along the path\n");
  s.doc.SetLRCSearchPath(s.Folder("empty") + ";" + words.substr(0, words.size() - 1));
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.First(), "along the path");
}

// A song whose name is longer than a path here holds has no lyric file name:
// none is read, whatever lies where the name cut short would point.
TEST(LyricSearchOnWindows, a_song_whose_name_does_not_fit_reads_no_lyric_file_of_a_cut_name) {
  TSearch s;
  const std::string stem = s.songFolder + "song";
  s.doc.SetFileName(stem + std::string(300 - stem.size(), 'x') + ".mp3");
  // The first 255 characters with the extension LRC would name this file.
  TSearch::Write(stem + std::string(255 - stem.size() - 4, 'x') + ".LRC", "[00:01]wrong\n");
  EXPECT_FALSE(s.Read());
  EXPECT_EQ(s.lines.Count(), 0u);
}

}  // namespace
}  // namespace cantava
