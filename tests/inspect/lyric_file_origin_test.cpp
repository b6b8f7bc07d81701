// The inspector names the lyric file the document's reader read, found by
// its name in any case, as Windows finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "inspect/lyric_file_origin.h"
#include "support/test_paths.h"
#include "tags/tags.h"
#include "util/string_list.h"

namespace cantava {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Reads the song's lyric file and answers the origin the inspector reports,
// checking that the lines read are the expected file's (each file's first
// line tells which it is).
std::optional<inspect::TLyricFileOrigin> ReadAndTrace(const std::string& song, const std::string& searchPath,
                                                      const std::string& expectedLine) {
  TMP3TagFile doc(nullptr);
  doc.SetFileName(song);
  doc.SetLRCSearchPath(searchPath);
  TStringList lines;
  if (!doc.ReadLyricFile({}, lines, nullptr)) return std::nullopt;
  EXPECT_FALSE(lines.Empty());
  if (!lines.Empty()) EXPECT_NE(lines[0].find(expectedLine), std::string::npos) << lines[0];
  return inspect::LyricFileOrigin(doc);
}

TEST(LyricFileOrigin, the_lrc_file_beside_the_song_comes_before_its_txt_file) {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", "audio");
  dir.Write("song.TXT", "txt file");
  auto origin = ReadAndTrace(song, "", "txt file");
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->path.str(), dir.File("song.TXT"));
  EXPECT_FALSE(origin->lrcMode);
  dir.Write("song.LRC", "[00:01]lrc file");
  origin = ReadAndTrace(song, "", "lrc file");
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->path.str(), dir.File("song.LRC"));
  EXPECT_TRUE(origin->lrcMode);
}

// Names written by hand rarely match the song's case: Windows finds them all.
TEST(LyricFileOrigin, lyric_file_names_match_in_any_case) {
  struct {
    const char* song;
    const char* lyricFile;
    bool lrc;
  } const rows[] = {
      {"Song.mp3", "song.lrc", true},  {"Song.mp3", "SONG.Lrc", true},  {"song.MP3", "Song.lrc", true},
      {"Song.mp3", "song.txt", false}, {"SONG.mp3", "song.Txt", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.song) + " " + row.lyricFile);
    test::TTempDir dir;
    std::string song = dir.Write(row.song, "audio");
    dir.Write(row.lyricFile, row.lrc ? "[00:01]lrc file" : "txt file");
    auto origin = ReadAndTrace(song, "", row.lrc ? "lrc file" : "txt file");
    ASSERT_TRUE(origin);
    EXPECT_EQ(Lower(origin->path.str()), Lower(dir.File(row.lyricFile)));
    EXPECT_EQ(origin->lrcMode, row.lrc);
  }
}

TEST(LyricFileOrigin, none_without_a_file) {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", "audio");
  dir.Write("other.lrc", "[00:01]lrc file");
  dir.Folder("song.lrc");  // a folder is no lyric file
  TMP3TagFile doc(nullptr);
  doc.SetFileName(song);
  TStringList lines;
  EXPECT_FALSE(doc.ReadLyricFile({}, lines, nullptr));
  EXPECT_FALSE(inspect::LyricFileOrigin(doc));
  EXPECT_FALSE(inspect::LyricFileOrigin(TMP3TagFile(nullptr)));
}

#ifdef _WIN32
// Folders of the search path are joined with a backslash: the Win32 build.
TEST(LyricFileOrigin, the_first_search_folder_with_either_file_wins) {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", "audio");
  std::string one = dir.Folder("one"), two = dir.Folder("two");
  dir.Write("one/song.txt", "txt file");
  dir.Write("two/song.lrc", "[00:01]lrc file");
  std::string path = one.substr(0, one.size() - 1) + ";" + two.substr(0, two.size() - 1);
  auto origin = ReadAndTrace(song, path, "txt file");
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->path.str(), one + "song.TXT");
  EXPECT_FALSE(origin->lrcMode);
}
#endif

}  // namespace
}  // namespace cantava
