#include "versapen/lrc_writer.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "versapen/document_loading.h"
#include "versapen/path_names.h"

using namespace cantava;
using cantava::test::TTempDir;

namespace {

constexpr unsigned kCp1252 = 1252;

// Hundredths are cut off, not rounded: 1239 ms gives 01.23. Classic stamps round to the nearest
// second, so 1500 gives 00:02 and 65432 gives 01:05. Rounding up carries into the minutes, 599990
// becoming 10:00, except at the latest stamp, where 99:60 stands because the minutes have only two
// digits. A time below 0 is written as 0.
TEST(LrcWriter, stamps_in_hundredths_or_classic_whole_seconds) {
  struct Case {
    std::int32_t ms;
    const char* modern;
    const char* classic;
  } cases[] = {
      {0, "[00:00.00]", "[00:00]"},      {1239, "[00:01.23]", "[00:01]"},
      {1500, "[00:01.50]", "[00:02]"},   {65432, "[01:05.43]", "[01:05]"},
      {599990, "[09:59.99]", "[10:00]"}, {kLatestStampMs, "[99:59.99]", "[99:60]"},
      {-5, "[00:00.00]", "[00:00]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatStamp(c.ms, false), c.modern) << c.ms;
    EXPECT_EQ(FormatStamp(c.ms, true), c.classic) << c.ms;
  }
}

TEST(LrcWriter, writes_headers_info_and_every_stamp_of_a_line) {
  TLyricDocument doc;
  doc.title = "Morning]Light";
  doc.artist = "The Band";
  doc.infoLines = {"Words by Ann", "[not a header]"};
  doc.SetLines({{"First", 1230, {}}, {"Chorus", 5000, {20000}}, {"", 7000, {}}});
  doc.SetOffsetMs(200);
  TLrcText lrc = BuildLrcText(doc, {});
  EXPECT_FALSE(lrc.utf8);
  EXPECT_EQ(lrc.bytes,
            "[ti:MorningLight]\r\n[ar:The Band]\r\nWords by Ann\r\n [not a header]\r\n"
            "[00:01.03]First\r\n[00:04.80][00:19.80]Chorus\r\n[00:06.80]\r\n");
}

// "Intro words" has no stamp before it and falls back to 00:00, while "Also sung" takes the 3000
// of "Sung"; these two make up carriedStamps. The blank row between them has no stamp, so it is
// left out and counted instead of being given 00:03.
TEST(LrcWriter, lines_without_a_stamp_take_the_one_before_and_blank_ones_are_left_out) {
  TLyricDocument doc;
  doc.SetLines({{"Intro words", {}, {}}, {"Sung", 3000, {}}, {"", {}, {}}, {"Also sung", {}, {}}});
  TLrcText lrc = BuildLrcText(doc, {});
  EXPECT_EQ(lrc.bytes, "[00:00.00]Intro words\r\n[00:03.00]Sung\r\n[00:03.00]Also sung\r\n");
  EXPECT_EQ(lrc.carriedStamps, 2);
  EXPECT_EQ(lrc.droppedBlankLines, 1);
}

// The choice covers the whole text: one letter outside the code page turns everything to UTF-8.
// The mark is followed by a line end of its own, so the first stamp still opens its line.
TEST(LrcWriter, ansi_when_the_code_page_holds_the_words_else_utf8_with_its_bom) {
  struct Case {
    const char* name;
    std::string text;
    bool forceUtf8;
    bool utf8;
    std::string line;
  } cases[] = {
      {"plain", "Hello", false, false, "Hello"},
      {"accents in 1252", "Caf\xC3\xA9", false, false, "Caf\xE9"},
      {"Hebrew is not in 1252", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", false, true,
       "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"asked for", "Caf\xC3\xA9", true, true, "Caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    TLyricDocument doc;
    doc.SetLines({{c.text, 1000, {}}});
    TLrcOptions options;
    options.forceUtf8 = c.forceUtf8;
    options.codePage = kCp1252;
    TLrcText lrc = BuildLrcText(doc, options);
    EXPECT_EQ(lrc.utf8, c.utf8) << c.name;
    EXPECT_EQ(lrc.bytes,
              (c.utf8 ? std::string("\xEF\xBB\xBF\r\n") : std::string()) + "[00:01.00]" + c.line + "\r\n")
        << c.name;
  }
}

TEST(LrcWriter, the_name_is_the_songs_with_an_upper_case_extension_whatever_its_length) {
  // A folder of Japanese and Hebrew names longer than the reader's short strings.
  std::string deep = "C:\\";
  // Each round adds 14 bytes, so with the three of the drive the path has 283. The length is
  // counted in UTF-8 bytes, not letters.
  for (int i = 0; i < 20; ++i) deep += "\xE6\x9D\xB1\xE4\xBA\xAC \xD7\xA9\xD7\x99\xD7\xA8\\";
  ASSERT_GT(deep.size(), 255u);
  // Only a dot in the last path part starts an extension: "Music.old\Song" keeps its folder and
  // gains .LRC, and "Song.v2.mp3" loses just ".mp3". Both kinds of slash end a folder.
  const struct {
    std::string song, lrc, name;
  } cases[] = {
      {"C:\\Music\\Song.mp3", "C:\\Music\\Song.LRC", "Song.mp3"},
      {"C:\\Music.old\\Song", "C:\\Music.old\\Song.LRC", "Song"},
      {"C:/Music/Song.v2.mp3", "C:/Music/Song.v2.LRC", "Song.v2.mp3"},
      {"Song.mp3", "Song.LRC", "Song.mp3"},
      {deep + "\xD7\xA9\xD7\x99\xD7\xA8 \xE2\x80\x93 \xE6\x9D\xB1\xE4\xBA\xAC.mp3",
       deep + "\xD7\xA9\xD7\x99\xD7\xA8 \xE2\x80\x93 \xE6\x9D\xB1\xE4\xBA\xAC.LRC",
       "\xD7\xA9\xD7\x99\xD7\xA8 \xE2\x80\x93 \xE6\x9D\xB1\xE4\xBA\xAC.mp3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LrcPathFor(c.song), c.lrc) << c.song;
    EXPECT_EQ(TxtPathFor(c.song), c.lrc.substr(0, c.lrc.size() - 3) + "TXT") << c.song;
    EXPECT_TRUE(IsTxtPath(TxtPathFor(c.song))) << c.song;
    EXPECT_FALSE(IsTxtPath(c.lrc)) << c.song;
    EXPECT_EQ(FileNameIn(c.song), c.name) << c.song;
  }
}

// What the lyrics window's reader gives back for a saved document: the song
// (with or without an ID3v1 tag) and the .LRC beside it, loaded as the
// window loads them.
class LrcRoundTrip : public ::testing::Test {
 protected:
  // Every case run through one fixture uses the same two names in dir_, so each write has to
  // replace the files of the case before.
  TLoadedSong SaveAndLoad(const TLyricDocument& doc, const TLrcOptions& options, bool withTag) {
    std::string song = dir_.Write(
        "Song.mp3", withTag ? test::Mp3Bytes(4000, "", {"", "", "", "", "", 0}) : test::FakeAudio(4000));
    dir_.Write("Song.LRC", BuildLrcText(doc, options).bytes);
    return LoadSongDocument(song, "", kCp1252);
  }
  TTempDir dir_;
};

TEST_F(LrcRoundTrip, the_reader_gives_back_the_same_lines_and_stamps) {
  // The modern stamps are multiples of 10 ms and the classic ones whole seconds, because the
  // writer cuts or rounds anything finer: 1239 would come back as 1230 and fail the comparison.
  // The last case, 5999990 ms, is 99:59.99.
  struct Case {
    const char* name;
    std::vector<TLyricLine> lines;
    bool classic, forceUtf8;
  } cases[] = {
      {"one line", {{"Only line", 1230, {}}}, false, false},
      {"several", {{"One", 0, {}}, {"Two", 1010, {}}, {"Three", 61990, {}}}, false, false},
      {"chorus sung twice",
       {{"Verse", 1000, {}}, {"Chorus", 2000, {9000}}, {"Bridge", 5000, {}}},
       false,
       false},
      {"a stamped blank row", {{"Words", 1000, {}}, {"", 2000, {}}, {"More", 3000, {}}}, false, false},
      {"brackets in the words", {{"I [whisper] it", 4000, {}}}, false, false},
      {"classic whole seconds", {{"One", 1000, {}}, {"Two", 75000, {}}}, true, false},
      {"accents", {{"Caf\xC3\xA9 au lait", 1500, {}}}, false, false},
      {"Hebrew needs UTF-8", {{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 2500, {}}}, false, false},
      {"UTF-8 asked for", {{"na\xC3\xAFve", 3500, {}}}, false, true},
      {"late in a long song", {{"End", 99 * 60000 + 59990, {}}}, false, false},
  };
  for (bool withTag : {false, true}) {
    for (const Case& c : cases) {
      TLyricDocument doc;
      doc.title = "Song Title";
      doc.artist = "Art\xC3\xADst";
      doc.infoLines = {"Words by somebody"};
      doc.SetLines(c.lines);
      TLrcOptions options;
      options.classic = c.classic;
      options.forceUtf8 = c.forceUtf8;
      options.codePage = kCp1252;
      TLoadedSong back = SaveAndLoad(doc, options, withTag);
      ASSERT_TRUE(back.opened) << c.name;
      EXPECT_EQ(back.source, TLyricsSource::Lrc) << c.name;
      // Compares words, first stamps and repeats together, so the chorus at 2000 and 9000 must
      // come back as one line with two stamps, not as two lines.
      EXPECT_EQ(back.document.Lines(), doc.Lines()) << c.name << (withTag ? " with tag" : "");
      EXPECT_EQ(back.document.title, "Song Title") << c.name;
      EXPECT_EQ(back.document.artist, "Art\xC3\xADst") << c.name;
      EXPECT_EQ(back.document.infoLines, doc.infoLines) << c.name;
    }
  }
}

// Words without a stamp go into the song's .TXT: the reader gives back every
// line as it was, blank ones too, and no stamp, where a .LRC would have given
// each line 00:00.
TEST(TxtRoundTrip, the_reader_gives_back_the_words_alone_line_for_line) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    bool forceUtf8;
  } cases[] = {
      {"plain", {"First", "Second"}, false},
      {"a blank between verses", {"Verse one", "", "Verse two"}, false},
      {"brackets open a line", {"[whispered] softly", "More"}, false},
      {"accents in the code page", {"Caf\xC3\xA9"}, false},
      {"Hebrew needs UTF-8", {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "second"}, false},
      {"UTF-8 asked for", {"na\xC3\xAFve"}, true},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so nothing saved by an earlier one can be loaded.
    TTempDir dir;
    TLyricDocument doc;
    doc.title = "Not written";
    std::vector<TLyricLine> lines;
    for (const std::string& w : c.words) lines.push_back({w, std::nullopt, {}});
    doc.SetLines(lines);
    TLrcOptions options;
    options.forceUtf8 = c.forceUtf8;
    options.codePage = kCp1252;
    const TLrcText txt = BuildTxtText(doc, options);
    // Finds a stamp carried onto unstamped words, which is what the .LRC writer would put there;
    // the next check does the same for the title, which this form leaves out.
    EXPECT_EQ(txt.bytes.find("[00:00"), std::string::npos) << c.name;
    EXPECT_EQ(txt.bytes.find("Not written"), std::string::npos) << c.name;
    const std::string song = dir.Write("Song.mp3", test::FakeAudio(4000));
    dir.Write("Song.TXT", txt.bytes);
    const TLoadedSong back = LoadSongDocument(song, "", kCp1252);
    ASSERT_TRUE(back.opened) << c.name;
    EXPECT_EQ(back.source, TLyricsSource::Txt) << c.name;
    EXPECT_EQ(back.document.Lines(), lines) << c.name;
    // The reader is not told the encoding, so it has to reach the writer's choice from the bytes
    // alone.
    EXPECT_EQ(back.utf8, txt.utf8) << c.name;
  }
}

}  // namespace
