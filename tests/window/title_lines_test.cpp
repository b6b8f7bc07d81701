// The title lines above the lyrics, composed from the tag's fields, or for a
// song without a tag from its lyric file's header lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"
#include "util/string_list.h"
#include "window/title_lines.h"
#include "window/track_loading.h"

namespace cantava {
namespace {

// Turns the short strings into plain ones so that a whole list can be compared with the expected
// texts at once.
std::vector<std::string> Texts(const std::vector<ShortString>& lines) {
  std::vector<std::string> out;
  for (const ShortString& l : lines) out.push_back(l.str());
  return out;
}

// The fields stand in the order title, artist, album, year, author. `lyricsFound` decides whether
// the author gets a line, as the first two cases differ in nothing else.
struct TTitleCase {
  const char* what;
  TTitleFields fields;
  bool lyricsFound;
  std::vector<std::string> expected;
};

TEST(TitleLines, compose_each_combination_of_fields_as_the_window_shows_them) {
  // Punctuation depends on which line takes the year: after an album it ends with a full stop,
  // after a title or alone it does not. An artist without a title keeps the space before "by", so
  // " by Band" is meant to start with a blank.
  const TTitleCase cases[] = {
      {"a full tag gives three lines",
       {"Song", "Band", "Record", "1999", "Poet"},
       true,
       {"\"Song\" by Band", "from \"Record\", 1999.", "Words & music by Poet."}},
      {"no author line without lyrics",
       {"Song", "Band", "Record", "1999", "Poet"},
       false,
       {"\"Song\" by Band", "from \"Record\", 1999."}},
      {"an empty title leaves the line beginning with by", {"", "Band", "", "", ""}, true, {" by Band"}},
      {"the year alone when album, title and artist are empty", {"", "", "", "1999", ""}, true, {"1999"}},
      {"the year follows the title when there is no album",
       {"Song", "", "", "1999", ""},
       true,
       {"\"Song\", 1999"}},
      {"an album without a year", {"Song", "", "Record", "", ""}, true, {"\"Song\"", "from \"Record\"."}},
      {"an album alone", {"", "", "Record", "", ""}, true, {"from \"Record\"."}},
      {"the author alone", {"", "", "", "", "Poet"}, true, {"Words & music by Poet."}},
      {"nothing at all", {"", "", "", "", ""}, true, {}},
  };
  for (const TTitleCase& c : cases)
    EXPECT_EQ(Texts(ComposeTitleLines(c.fields, c.lyricsFound)), c.expected) << c.what;
}

TEST(TitleLines, long_values_are_cut_to255_characters_and_the_year_to20) {
  std::string title(250, 't');
  std::string artist(250, 'a');
  std::string year = "1999-2000-2001-2002-2003";
  auto lines = ComposeTitleLines({title, artist, "", year, std::string(250, 'p')}, true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].str(), ("\"" + title + "\" by " + artist).substr(0, 255));
  EXPECT_EQ(lines[1].str(), ("Words & music by " + std::string(250, 'p')).substr(0, 255));

  lines = ComposeTitleLines({"", "", "", year, ""}, true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].str(), year.substr(0, 20));

  lines = ComposeTitleLines({"", "", std::string(253, 'r'), "1999", ""}, true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].str(), ("from \"" + std::string(253, 'r')).substr(0, 255));
}

// A song with or without a tag and the LRC file beside it, loaded as the
// window loads it.
struct TTitleSong {
  std::string what;
  std::string head;                      // an ID3v2 tag at the head of the song, or nothing
  std::optional<test::TID3v1Fields> v1;  // an ID3v1 tag at its end
  std::string lrc;
  bool modern;
  std::vector<std::string> expected;
};

// The lyric file is found because it shares the song's folder and base name. Document and lists
// are local, so the caller sees only what the returned TTrackLoad holds, such as the title lines
// and flags.
TTrackLoad LoadSong(const TTitleSong& c) {
  test::TTempDir dir;
  const std::string song =
      dir.Write("song.mp3", c.head + (c.v1 ? test::Mp3Bytes(600, "", *c.v1) : test::FakeAudio(600)));
  dir.Write("song.LRC", c.lrc);
  TMP3TagFile doc(nullptr);
  TStringList lyrics, info, images;
  TStampIndex lineTimes;
  TTrackLoadOptions options;
  options.modernTags = c.modern;
  return LoadTrackData(doc, song, {lyrics, info, images, lineTimes}, options);
}

TEST(TitleLines, a_lyric_file_names_the_song_only_where_no_tag_does) {
  const std::string header = "[ti:Lantern]\r\n[ar:The Wardens]\r\n[al:Harbour Nights]\r\n[00:01.00]Light\r\n";
  // Carries a title and an artist but no album, which leaves a gap that the lyric file's header
  // can fill.
  const std::string head = test::ID3v2Tag({test::ID3v2Frame("TIT2", test::ID3v2TextData(0, "Tagged")) +
                                           test::ID3v2Frame("TPE1", test::ID3v2TextData(0, "Tag Band"))});
  const test::TID3v1Fields v1{"Song", "Band", "Record", "1999", "", 13};
  // "פנס" (lantern) and "השומרים" (the wardens) as a visual-order file stores them.
  const std::string visual =
      "[ti:\xD7\xA1\xD7\xA0\xD7\xA4]\r\n[ar:\xD7\x9D\xD7\x99\xD7\xA8\xD7\x9E\xD7\x95"
      "\xD7\xA9\xD7\x94]\r\n";
  // The letters of these lyric lines run from last to first. A final mem, which ends a word in
  // reading order, therefore stands at the start of each line.
  std::string visualLines;
  for (const char* line : {"םירבח םכל םולש", "םיה לא ךלוה ינא", "םלוח ינא הלילה לכ"})
    visualLines += std::string("[00:01.00]") + line + "\r\n";
  const TTitleSong cases[] = {
      {"no tag: the lyric file's title, artist and album",
       "",
       std::nullopt,
       header,
       true,
       {"\"Lantern\" by The Wardens", "from \"Harbour Nights\"."}},
      {"no tag, artist alone",
       "",
       std::nullopt,
       "[ar:The Wardens]\r\n[00:01]Light\r\n",
       true,
       {" by The Wardens"}},
      {"no tag, album alone",
       "",
       std::nullopt,
       "[al:Harbour Nights]\r\n[00:01]Light\r\n",
       true,
       {"from \"Harbour Nights\"."}},
      {"no tag and no header lines: no title lines", "", std::nullopt, "[00:01]Light\r\n", true, {}},
      {"an ID3v1 tag wins", "", v1, header, true, {"\"Song\" by Band", "from \"Record\", 1999."}},
      {"an ID3v2 tag wins where it names the song, the file fills the album",
       head,
       std::nullopt,
       header,
       true,
       {"\"Tagged\" by Tag Band", "from \"Harbour Nights\"."}},
      {"read the classic way a song without a tag has no title lines", "", std::nullopt, header, false, {}},
      {"a visual-order file names the song in reading order",
       "",
       std::nullopt,
       visual + visualLines,
       true,
       {"\"\xD7\xA4\xD7\xA0\xD7\xA1\" by \xD7\x94\xD7\xA9\xD7\x95\xD7\x9E\xD7\xA8\xD7\x99\xD7\x9D"}},
  };
  for (const TTitleSong& c : cases) {
    const TTrackLoad load = LoadSong(c);
    EXPECT_EQ(Texts(load.titleLines), c.expected) << c.what;
    // Holds for the cases without title lines too. Their empty result thus comes from the rules
    // for titles and not from a lyric file that was missed.
    EXPECT_TRUE(load.hasLyrics) << c.what;
  }
}

TEST(TitleLines, read_the_classic_way_the_album_header_is_not_taken) {
  // With an ID3v1 tag that has no album the classic reader still takes
  // title and artist from the file only where they are empty, and never the album.
  TTitleSong c{"",
               "",
               test::TID3v1Fields{"", "", "", "", "", 0},
               "[ti:Lantern]\r\n[al:Harbour Nights]\r\n[00:01]Light\r\n",
               false,
               {}};
  EXPECT_EQ(Texts(LoadSong(c).titleLines), (std::vector<std::string>{"\"Lantern\""}));
  // The same song is loaded again with only this flag changed, so the added album line is due to
  // the modern reading alone.
  c.modern = true;
  EXPECT_EQ(Texts(LoadSong(c).titleLines),
            (std::vector<std::string>{"\"Lantern\"", "from \"Harbour Nights\"."}));
}

}  // namespace
}  // namespace cantava
