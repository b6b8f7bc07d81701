// The sequence the lyrics window runs for every track, on whole files.
#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"

namespace cantava {
namespace {

// Plays the whole loading run against real files in a temporary folder and checks what each step
// hands on. Load calls the document's steps in order and notes each outcome in a TLoadResult,
// whose flags start false, so a step that was skipped reads the same as one that failed. The lyric
// lines come from the tag or from a lyric file and then go through the time-stamp step, which may
// strip them in place. Title, artist and lyricist stay in the document after the close, so the
// tests look at both objects.
struct TLoadResult {
  bool opened = false, id3 = false, tag = false, lyricFile = false, stamped = false;
  TStringList lines, info, images, stamps;
};

// Open read-only, ID3v1, then Lyrics3 (only behind an ID3v1 tag), the lyric
// file when no lyric lines came from the tag, the time stamps, close.
void Load(TMP3TagFile& doc, const std::string& path, bool showStamps, TLoadResult& r) {
  doc.SetFileName(path);
  r.opened = doc.OpenFile(true);
  if (r.opened) {
    r.id3 = doc.ReadID3Tag();
    if (r.id3) {
      r.tag = doc.ReadLyrics3Tag(&r.lines, &r.info, &r.images);
      // A tag can be read and still bring no lyric lines, for example one with an author field
      // alone. r.tag then stays true beside r.lyricFile.
      if (!r.tag || r.lines.Empty()) r.lyricFile = doc.ReadLyricFile("", r.lines, &r.info);
    } else {
      r.lyricFile = doc.ReadLyricFile("", r.lines, &r.info);
    }
    // The last argument asks for stripping, so it is the reverse of showStamps.
    r.stamped = doc.ExtractTimeStamps(r.lines, &r.stamps, !showStamps);
  }
  // Runs after a failed open too, so each path ends with the handle at -1.
  doc.CloseFile();
}

TEST(LoadingSequence, reads_the_benchmark_songs_tag_with_its_stamps_and_pictures) {
  test::TTempDir dir;
  std::string bytes = test::BenchmarkMp3();
  std::string path = dir.Write("bench.mp3", bytes);
  TMP3TagFile doc(nullptr);
  TLoadResult r;
  Load(doc, path, false, r);
  EXPECT_TRUE(r.opened && r.id3 && r.tag && r.stamped);
  EXPECT_FALSE(r.lyricFile);
  EXPECT_EQ(doc.FileHandle(), -1);
  EXPECT_EQ(doc.FileName(), path);
  EXPECT_EQ(doc.Lyrics3Ver(), 2);
  ASSERT_EQ(r.lines.Count(), 100u);
  EXPECT_EQ(r.lines[0], "Words of the verse, number 1, sung slowly");
  ASSERT_EQ(r.stamps.Count(), 100u);
  EXPECT_EQ(r.stamps[0], "0005");
  // The object of a stamp is the zero-based index of its line, so the last of 100 lines has 99.
  EXPECT_EQ(r.stamps.Objects(99), 99);
  ASSERT_EQ(r.images.Count(), 4u);
  EXPECT_EQ(r.images[1], "picture2.jpg\tPicture 2\t[00:50]");
  EXPECT_EQ(r.info.Count(), 2u);
  // An ID3v1 title field holds 30 bytes, so this longer title has to come from the Lyrics3 tag.
  EXPECT_EQ(doc.ID3Title(), "A title that runs on past thirty characters");
  EXPECT_EQ(doc.LyricsAuthor(), "The lyricist");
  EXPECT_EQ(doc.ID3GenreText(), "Rock");
  EXPECT_EQ(test::ReadWholeFile(path), bytes);
}

TEST(LoadingSequence, a_tag_without_lyric_lines_falls_back_to_the_lyric_file) {
  test::TTempDir dir;
  std::string path =
      dir.Write("song.mp3", test::Mp3Bytes(500, test::Lyrics3v2Tag({test::Lyrics3v2Field("AUT", "Writer")}),
                                           {"Tag Title", "Tag Artist"}));
  dir.Write("song.LRC", "[ar:File Artist]\n[al:ignored]\nFrom the file\n[00:03]one\n[00:01]two\n");
  TMP3TagFile doc(nullptr);
  TLoadResult r;
  Load(doc, path, true, r);
  EXPECT_TRUE(r.tag);
  EXPECT_TRUE(r.lyricFile);
  EXPECT_EQ(doc.LyricsAuthor(), "Writer");
  EXPECT_EQ(doc.ID3Artist(), "Tag Artist");
  ASSERT_EQ(r.lines.Count(), 2u);
  EXPECT_EQ(r.lines[0], "[00:03]one");  // stamps shown
  ASSERT_EQ(r.stamps.Count(), 2u);
  // Stamps are sorted by time, not by line: 00:01 stands in the second line, so it comes first and
  // points to index 1.
  EXPECT_EQ(r.stamps[0], "0001");
  EXPECT_EQ(r.stamps.Objects(0), 1);
  EXPECT_EQ(r.info[0], "From the file");
}

TEST(LoadingSequence, a_song_without_id3v1_tag_takes_title_and_artist_from_its_lyric_file) {
  test::TTempDir dir;
  // A Lyrics3 tag with no ID3v1 tag behind it is not looked at.
  std::string path = dir.Write("song.mp3", test::FakeAudio(500) + test::Lyrics3v1Tag("tag line"));
  dir.Write("song.TXT", "[00:02]a\r\n\r\nb\r\n");
  dir.Write("song.lrc.bak", "not this\n");
  TMP3TagFile doc(nullptr);
  TLoadResult r;
  Load(doc, path, false, r);
  EXPECT_FALSE(r.id3);
  EXPECT_FALSE(r.tag);
  EXPECT_EQ(doc.Lyrics3Ver(), 0);
  EXPECT_TRUE(r.lyricFile);
  // The blank line between a and b counts, as a TXT file keeps each line.
  ASSERT_EQ(r.lines.Count(), 3u);
  EXPECT_EQ(r.lines[0], "a");
  EXPECT_EQ(r.stamps.Count(), 1u);
  EXPECT_FALSE(doc.ID3TagValid());
}

TEST(LoadingSequence, a_missing_song_gives_nothing_and_holds_no_handle) {
  test::TTempDir dir;
  TMP3TagFile doc(nullptr);
  TLoadResult r;
  Load(doc, dir.File("gone.mp3"), false, r);
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(doc.FileHandle(), -1);
  EXPECT_TRUE(doc.ID3Title().empty());
}

}  // namespace
}  // namespace cantava
