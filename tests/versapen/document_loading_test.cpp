/*
 * Writes songs and lyric files into temporary folders and checks the document LoadSongDocument
 * builds from them. The words may come from a Lyrics3 tag in the song or from a .LRC or .TXT of
 * the same base name beside it, and the source reported tells which one was used. Stamps are
 * expected in milliseconds and words in UTF-8, while title and artist can come from the song's tag
 * even when no words are found. TagWordsComeFirst is tested on its own for the choice between tag
 * and file.
 */
#include "versapen/document_loading.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"

using namespace cantava;
using cantava::test::TTempDir;

namespace {

// In Windows-1252 the byte 0xE9 is an accented e and 0x80 the euro sign; the expected UTF-8
// strings below rest on that.
constexpr unsigned kCp1252 = 1252;

TEST(DocumentLoading, a_lyrics3_tag_comes_first_with_its_stamps_and_the_tags_title) {
  TTempDir dir;
  std::string tag =
      test::Lyrics3v2Tag({test::Lyrics3v2Field("IND", "0110"),
                          test::Lyrics3v2Field("LYR", "[00:05]Caf\xE9\r\n[00:09][00:20]Chorus\r\nPlain")});
  std::string song = dir.Write("Tagged.mp3", test::Mp3Bytes(3000, tag, {"Title", "Artist", "", "", "", 0}));
  // A decoy: these words must not appear, since the tag holds words of its own.
  dir.Write("Tagged.LRC", "[00:01.00]not this\r\n");
  TLoadedSong loaded = LoadSongDocument(song, "", kCp1252);
  ASSERT_TRUE(loaded.opened);
  EXPECT_EQ(loaded.source, TLyricsSource::Lyrics3);
  // A line with two stamps stays one entry: [00:09][00:20] gives 9000 as its stamp and 20000 in
  // the list of further ones. A line without a stamp holds nullopt rather than 0, which would be a
  // real time.
  EXPECT_EQ(loaded.document.Lines(),
            (std::vector<TLyricLine>{
                {"Caf\xC3\xA9", 5000, {}}, {"Chorus", 9000, {20000}}, {"Plain", std::nullopt, {}}}));
  EXPECT_EQ(loaded.document.title, "Title");
  EXPECT_EQ(loaded.document.artist, "Artist");
}

TEST(DocumentLoading, a_txt_beside_the_song_gives_unstamped_lines_with_its_blank_ones) {
  TTempDir dir;
  std::string song = dir.Write("Plain.mp3", test::FakeAudio(2000));
  dir.Write("Plain.TXT", "first\r\n\r\nsecond\r\n");
  TLoadedSong loaded = LoadSongDocument(song, "", kCp1252);
  EXPECT_EQ(loaded.source, TLyricsSource::Txt);
  // The blank line in the middle is kept, but the line break that ends the file does not add a
  // fourth, empty line.
  EXPECT_EQ(loaded.document.Lines(),
            (std::vector<TLyricLine>{{"first", {}, {}}, {"", {}, {}}, {"second", {}, {}}}));
  EXPECT_EQ(loaded.lyricFile, dir.File("Plain.TXT"));
}

TEST(DocumentLoading, an_lrc_written_elsewhere_keeps_its_offset_applied_and_its_utf8) {
  TTempDir dir;
  std::string song = dir.Write("Other.mp3", test::FakeAudio(2000));
  dir.Write("Other.LRC",
            "\xEF\xBB\xBF[ar:Someone]\r\n[offset:500]\r\n[00:02.50]\xD7\xA9\r\n[1:03.1]late\r\n");
  TLoadedSong loaded = LoadSongDocument(song, "", kCp1252);
  EXPECT_TRUE(loaded.utf8);
  // The offset is subtracted: 2500 - 500 = 2000. In [1:03.1] the single decimal is a tenth of a
  // second, so 63100 - 500 = 62600.
  EXPECT_EQ(loaded.document.Lines(), (std::vector<TLyricLine>{{"\xD7\xA9", 2000, {}}, {"late", 62600, {}}}));
  // The artist and offset lines were understood as such, so neither is left over as an information
  // line.
  EXPECT_TRUE(loaded.document.infoLines.empty());
  EXPECT_EQ(loaded.document.artist, "Someone");
}

// Words in any script come into the document as UTF-8, whichever way the
// file holds them: with a BOM right before the first stamp, with one on a line
// of its own (as the editor writes), without one, or in the code page.
TEST(DocumentLoading, words_in_any_script_arrive_as_utf8_whatever_the_files_form) {
  const std::string hebrew = "\xD7\xA9\xD7\x99\xD7\xA8";  // shir
  const std::string tokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";   // Tokyo
  struct Case {
    const char* name;
    std::string file;
    std::vector<TLyricLine> lines;
  } cases[] = {
      {"BOM before the first stamp",
       "\xEF\xBB\xBF[00:01.00]" + hebrew + "\r\n[00:02.00]" + tokyo + "\r\n",
       {{hebrew, 1000, {}}, {tokyo, 2000, {}}}},
      {"BOM on a line of its own",
       "\xEF\xBB\xBF\r\n[00:01.00]" + hebrew + " " + tokyo + "\r\n",
       {{hebrew + " " + tokyo, 1000, {}}}},
      {"UTF-8 without a BOM",
       "[00:01.00]" + tokyo + "\r\n[00:03.00]" + hebrew + "\r\n",
       {{tokyo, 1000, {}}, {hebrew, 3000, {}}}},
      {"the code page", "[00:01.00]Caf\xE9 \x80\r\n", {{"Caf\xC3\xA9 \xE2\x82\xAC", 1000, {}}}},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    std::string song = dir.Write("Song.mp3", test::FakeAudio(2000));
    dir.Write("Song.LRC", c.file);
    TLoadedSong loaded = LoadSongDocument(song, "", kCp1252);
    EXPECT_EQ(loaded.source, TLyricsSource::Lrc) << c.name;
    EXPECT_EQ(loaded.document.Lines(), c.lines) << c.name;
    // This also shows that a line holding nothing but the BOM is dropped, not kept as information.
    EXPECT_TRUE(loaded.document.infoLines.empty()) << c.name;
  }
}

TEST(DocumentLoading, a_song_that_cannot_be_opened_says_so_and_starts_empty) {
  TTempDir dir;
  // The file is never written; only its path is made.
  TLoadedSong loaded = LoadSongDocument(dir.File("gone.mp3"), "", kCp1252);
  EXPECT_FALSE(loaded.opened);
  EXPECT_EQ(loaded.document.Count(), 0);
}

TEST(DocumentLoading, a_song_without_words_starts_empty) {
  TTempDir dir;
  std::string song = dir.Write("Bare.mp3", test::Mp3Bytes(2000, "", {"Bare", "", "", "", "", 0}));
  TLoadedSong loaded = LoadSongDocument(song, "", kCp1252);
  EXPECT_TRUE(loaded.opened);
  // A song without words still counts as opened, which sets it apart from one that could not be
  // read.
  EXPECT_EQ(loaded.source, TLyricsSource::None);
  EXPECT_EQ(loaded.document.Count(), 0);
  EXPECT_EQ(loaded.document.title, "Bare");
}

// Only words in the Lyrics3 tag come before a lyric file: a tag without
// them, or words in a file beside the song, leave the file to be shown.
TEST(DocumentLoading, the_tag_comes_first_only_when_its_lyrics3_part_holds_words) {
  struct Case {
    const char* name;
    std::string tag;
    bool lrcBeside, first;
  } cases[] = {
      {"stamped words in the tag", test::Lyrics3v2Tag({test::Lyrics3v2Field("LYR", "[00:05]Tag words")}),
       true, true},
      {"plain words in the tag", test::Lyrics3v2Tag({test::Lyrics3v2Field("LYR", "Tag words")}), false, true},
      {"a tag of an author only", test::Lyrics3v2Tag({test::Lyrics3v2Field("AUT", "Somebody")}), true, false},
      {"no Lyrics3 tag", "", true, false},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    const std::string song = dir.Write("Song.mp3", test::Mp3Bytes(3000, c.tag, {"Title", "", "", "", "", 0}));
    if (c.lrcBeside) dir.Write("Song.LRC", "[00:01.00]file words\r\n");
    EXPECT_EQ(TagWordsComeFirst(song, kCp1252), c.first) << c.name;
  }
  // The temporary folder object lives until the whole expression ends, so it is still there during
  // the call.
  EXPECT_FALSE(TagWordsComeFirst(TTempDir().File("missing.mp3"), kCp1252));
}

// A lyric file of bytes that are not text opens as no words at all, where
// text with a stray control character (a DOS end-of-file mark, a form feed)
// is still text.
TEST(DocumentLoading, a_lyric_file_that_holds_no_text_opens_empty_and_says_so) {
  std::string noise;
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
  // arithmetic wraps at 32 bits by definition.
  std::uint32_t seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Bits 16 to 23 are taken because the low bits of such a generator repeat after short periods.
    noise += static_cast<char>(seed >> 16);
  }
  std::string frames;
  // Forty blocks of 4 + 60 + 2 bytes make 2640. The zeros need the constructor that takes a count,
  // since a plain literal would end at the first one.
  for (int i = 0; i < 40; ++i)
    frames += std::string("\xFF\xFB\x90\x64", 4) + std::string(60, '\0') + "\x01\x02";
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    // Whether the bytes should be accepted as text; the loader's notText must be the opposite.
    bool text;
    std::size_t lines;
  } cases[] = {
      {"random bytes", "Song.LRC", noise, false, 0},
      {"mpeg frames", "Song.LRC", frames, false, 0},
      {"random bytes as a .TXT", "Song.TXT", noise, false, 0},
      {"words ending in a DOS end-of-file mark", "Song.LRC",
       "[00:01.00]First line of the song\r\n[00:02.00]Second line of the song\r\n\x1A", true, 2},
      {"a form feed between verses", "Song.TXT", "Verse one, line one\r\n\x0C\r\nVerse two, line one\r\n",
       true, 3},
      {"Hebrew in UTF-8", "Song.LRC", "[00:01.00]\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\r\n", true, 1},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    const std::string song =
        dir.Write("Song.mp3", test::Mp3Bytes(3000, "", {"Title", "Artist", "", "", "", 0}));
    dir.Write(c.file, c.bytes);
    const TLoadedSong loaded = LoadSongDocument(song, "", kCp1252);
    ASSERT_TRUE(loaded.opened) << c.name;
    EXPECT_EQ(loaded.notText, !c.text) << c.name;
    // The end-of-file mark after the last line break adds no line, so two remain; the form feed on
    // a line of its own does count, which makes three.
    EXPECT_EQ(loaded.document.Lines().size(), c.lines) << c.name;
    if (!c.text) EXPECT_TRUE(loaded.document.infoLines.empty()) << c.name;
    // The path is reported even when the content was refused, so a caller can still name the file.
    EXPECT_EQ(loaded.lyricFile, dir.File(c.file)) << c.name;
    // The song's own tag still names it.
    EXPECT_EQ(loaded.document.title, "Title") << c.name;
  }
}

}  // namespace
