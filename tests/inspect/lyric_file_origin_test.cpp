// The inspector names the lyric file the document's reader took.
#include <gtest/gtest.h>

#include <string>

#include "inspect/lyric_file_origin.h"
#include "support/test_paths.h"
#include "tags/tags.h"
#include "util/string_list.h"

namespace cantava {
namespace {

// What the reader read first line of, and where the search says it is.
void ExpectSameFile(const std::string& song, const std::string& searchPath, const std::string& expectedPath,
                    bool lrc) {
  TMP3TagFile doc(nullptr);
  doc.SetFileName(song);
  doc.SetLRCSearchPath(searchPath);
  TStringList lines;
  ASSERT_TRUE(doc.ReadLyricFile({}, lines, nullptr));
  auto origin = inspect::FindLyricFileOrigin(song, searchPath);
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->path.str(), expectedPath);
  EXPECT_EQ(origin->lrcMode, lrc);
  // Each file's first line is its own path's last letters, so the reader's pick shows.
  ASSERT_FALSE(lines.Empty());
  EXPECT_NE(lines[0].find(lrc ? "lrc file" : "txt file"), std::string::npos);
}

TEST(LyricFileOrigin, the_lrc_file_beside_the_song_comes_before_its_txt_file) {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", "audio");
  dir.Write("song.TXT", "txt file");
  ExpectSameFile(song, "", dir.File("song.TXT"), false);
  dir.Write("song.LRC", "[00:01]lrc file");
  ExpectSameFile(song, "", dir.File("song.LRC"), true);
}

TEST(LyricFileOrigin, none_without_a_file) {
  test::TTempDir dir;
  EXPECT_FALSE(inspect::FindLyricFileOrigin(dir.File("song.mp3"), ""));
  EXPECT_FALSE(inspect::FindLyricFileOrigin("", ""));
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
  ExpectSameFile(song, path, one + "song.TXT", false);
}
#endif

}  // namespace
}  // namespace cantava
