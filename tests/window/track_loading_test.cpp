// The loading sequence of one track on generated MP3 and lyric files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"
#include "util/paths.h"
#include "util/string_list.h"
#include "util/text.h"
#include "util/text_encoding.h"
#include "window/track_loading.h"

namespace cantava {
namespace {

using test::Lyrics3v2Field;
using test::Lyrics3v2Tag;
using test::TID3v1Fields;

std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// For lyrics without stamps the number beside each text is the offset at which the line ends.
std::vector<std::pair<std::string, TStringList::TObject>> Pairs(const TStringList& list) {
  std::vector<std::pair<std::string, TStringList::TObject>> out;
  for (std::size_t i = 0; i < list.Count(); ++i) out.emplace_back(list[i], list.Objects(i));
  return out;
}

// The index as four-digit seconds with their lines; a stamp that is not a
// whole second shows its milliseconds too, so it cannot pass for one.
std::vector<std::pair<std::string, TStringList::TObject>> Pairs(const TStampIndex& index) {
  std::vector<std::pair<std::string, TStringList::TObject>> out;
  for (const TStampEntry& e : index) {
    std::string text(ZeroPadded(e.ms / 1000, 4).view());
    if (e.ms % 1000 != 0) text += "+" + std::to_string(e.ms % 1000) + "ms";
    out.emplace_back(text, e.line);
  }
  return out;
}

std::vector<std::string> Texts(const std::vector<ShortString>& lines) {
  std::vector<std::string> out;
  for (const ShortString& l : lines) out.push_back(l.str());
  return out;
}

const TID3v1Fields kFullTag{"Song", "Band", "Record", "1999", "", 13};

// A window's worth of lists and a document, in a folder of its own.
struct TLoadBench {
  // Declared first and therefore destroyed last: the document that reads from the folder is gone
  // before the folder is.
  test::TTempDir dir;
  TMP3TagFile doc{nullptr};
  TStringList lyrics, info, images;
  TStampIndex lineTimes;
  // Hands out the bench's own lists, so the results of a load are read from the members. Whatever
  // a test puts there beforehand stands for what an earlier track left behind.
  TTrackLists Lists() { return {lyrics, info, images, lineTimes}; }

  // The classic reading: the files here are the classic forms.
  TTrackLoad Load(const std::string& path, bool showTS = false, const TTrackLoadHooks& hooks = {}) {
    TTrackLoadOptions options;
    options.showTimeStamps = showTS;
    options.modernTags = false;
    return LoadTrackData(doc, path, Lists(), options, hooks);
  }
  std::string Song(const std::string& lyrics3, const TID3v1Fields& id3 = kFullTag) {
    return dir.Write("song.mp3", test::Mp3Bytes(600, lyrics3, id3));
  }
  std::string Caption(const std::string& path, const char* marker) {
    // The marker brings its own leading space, so an empty marker gives the plain caption with
    // nothing after the file name.
    return "Lyrics3 - " + FileNameOf(path).str() + marker;
  }
};

std::string StampedTag() {
  return Lyrics3v2Tag({Lyrics3v2Field("LYR", "[00:20]Second\r\n[00:10]First[00:30] again\r\nNo stamp"),
                       Lyrics3v2Field("INF", "Live"), Lyrics3v2Field("AUT", "Poet"),
                       Lyrics3v2Field("IMG", "a.jpg||Cover||[00:00]")});
}

// The text length is 15 + 27 + 10 = 52: two characters for the line break are added to each line,
// also to the last, which has none in the field. As the tag has words of its own, the lyric file
// is not looked for.
TEST(TrackLoading, a_tag_with_stamped_lyrics_gives_lines_index_title_and_caption) {
  TLoadBench b;
  std::string path = b.Song(StampedTag());
  TTrackLoad load = b.Load(path);
  ASSERT_TRUE(load.opened);
  EXPECT_TRUE(load.hasTag);
  EXPECT_TRUE(load.lyrics3Found);
  EXPECT_FALSE(load.lyricFileCalled);
  EXPECT_TRUE(load.hasLyrics);
  EXPECT_TRUE(load.hasTimeStamps);
  EXPECT_EQ(Items(b.lyrics), (std::vector<std::string>{"Second", "First again", "No stamp"}));
  EXPECT_EQ(Items(b.info), std::vector<std::string>{"Live"});
  // The parts of a picture entry are separated by double bars in the tag and by tabs in the list.
  EXPECT_EQ(Items(b.images), std::vector<std::string>{"a.jpg\tCover\t[00:00]"});
  EXPECT_EQ(Pairs(b.lineTimes), (std::vector<std::pair<std::string, TStringList::TObject>>{
                                    {"0010", 1}, {"0020", 0}, {"0030", 1}}));
  // Counted on the lines as read, stamps included.
  EXPECT_EQ(load.lyricsTextLen, (13 + 2) + (25 + 2) + (8 + 2));
  EXPECT_EQ(Texts(load.titleLines), (std::vector<std::string>{"\"Song\" by Band", "from \"Record\", 1999.",
                                                              "Words & music by Poet."}));
  EXPECT_EQ(load.caption, b.Caption(path, " [TS]"));
  EXPECT_EQ(load.captionCase, TCaptionCase::TagTimeStamps);
  // The file is closed again, its name stays for the pictures page.
  EXPECT_EQ(b.doc.FileHandle(), -1);
  EXPECT_EQ(b.doc.FileName().str(), path);
}

TEST(TrackLoading, with_show_ts_the_stamps_stay_in_the_shown_lines) {
  TLoadBench b;
  TTrackLoad load = b.Load(b.Song(StampedTag()), true);
  EXPECT_EQ(Items(b.lyrics),
            (std::vector<std::string>{"[00:20]Second", "[00:10]First[00:30] again", "No stamp"}));
  // Showing the stamps changes the lines only. The index is still built with all three entries, so
  // the highlight can follow as before.
  EXPECT_EQ(b.lineTimes.size(), 3u);
  EXPECT_TRUE(load.hasTimeStamps);
}

TEST(TrackLoading, lyrics_without_stamps_carry_their_line_end_offsets) {
  TLoadBench b;
  std::string path = b.Song(Lyrics3v2Tag({Lyrics3v2Field("LYR", "One\r\nTwo two\r\n")}));
  TTrackLoad load = b.Load(path);
  EXPECT_FALSE(load.hasTimeStamps);
  EXPECT_EQ(load.caption, b.Caption(path, ""));
  // Each object is the running end of its line: 3 + 2 = 5, then 5 + 7 + 2 = 14. The line break at
  // the end of the field starts no third line, and the text length equals the last offset.
  EXPECT_EQ(Pairs(b.lyrics),
            (std::vector<std::pair<std::string, TStringList::TObject>>{{"One", 5}, {"Two two", 14}}));
  EXPECT_EQ(load.lyricsTextLen, 14);
}

TEST(TrackLoading, a_tag_without_lyric_lines_reads_the_lyric_file_beside_the_song) {
  TLoadBench b;
  std::string path = b.Song(Lyrics3v2Tag({Lyrics3v2Field("INF", "From the tag")}), {"", "", "", "", "", 0});
  b.dir.Write("song.LRC", "[ti:File title]\r\n[00:05]Hello\r\nAbout the file\r\n");
  std::vector<std::string> seenByHook;
  TTrackLoadHooks hooks;
  // The hook runs after the tag has been read and before the lyric file is. It has to copy the
  // information at that moment, because the file's own information replaces it afterwards. If the
  // hook were not called, the copy would stay empty and the check below would fail.
  hooks.afterLyrics3Tag = [&](bool found) {
    EXPECT_TRUE(found);
    seenByHook = Items(b.info);
  };
  TTrackLoad load = b.Load(path, false, hooks);
  EXPECT_EQ(seenByHook, std::vector<std::string>{"From the tag"});
  EXPECT_TRUE(load.lyricFileCalled);
  EXPECT_TRUE(load.lyricFileRead);
  // In a lyric file with stamps, the line that has none is not sung: it goes to the information
  // list, and the title header goes to neither list.
  EXPECT_EQ(Items(b.lyrics), std::vector<std::string>{"Hello"});
  EXPECT_EQ(Items(b.info), std::vector<std::string>{"About the file"});
  // The file's title header fills the empty ID3v1 title.
  EXPECT_EQ(Texts(load.titleLines), std::vector<std::string>{"\"File title\""});
  EXPECT_EQ(load.caption, b.Caption(path, " [TS]"));
}

TEST(TrackLoading, a_tag_whose_lyrics_hold_no_words_still_looks_for_the_lyric_file) {
  // Line breaks alone, lines of spaces and a tab, and a single space without a break all count as
  // no words. Each gets a bench of its own, so no lyrics are left over from the round before.
  for (std::string blank : {std::string("\r\n\r\n"), std::string("   \r\n\t\r\n"), std::string(" ")}) {
    TLoadBench b;
    std::string path =
        b.Song(Lyrics3v2Tag({Lyrics3v2Field("LYR", blank), Lyrics3v2Field("INF", "Tag info")}));
    b.dir.Write("song.LRC", "[00:05]From the file\r\n");
    TTrackLoad load = b.Load(path);
    EXPECT_TRUE(load.lyrics3Found);
    EXPECT_TRUE(load.lyricFileCalled);
    EXPECT_TRUE(load.lyricFileRead);
    EXPECT_EQ(Items(b.lyrics), std::vector<std::string>{"From the file"});
    EXPECT_TRUE(load.hasTimeStamps);
    EXPECT_EQ(load.caption, b.Caption(path, " [TS]"));
  }
}

TEST(TrackLoading, blank_tag_lyrics_stay_when_no_lyric_file_is_found) {
  TLoadBench b;
  std::string path =
      b.Song(Lyrics3v2Tag({Lyrics3v2Field("LYR", "  \r\n\r\n"), Lyrics3v2Field("INF", "Tag info")}));
  TTrackLoad load = b.Load(path);
  EXPECT_TRUE(load.lyricFileCalled);
  EXPECT_FALSE(load.lyricFileRead);
  EXPECT_TRUE(load.hasLyrics);  // the tag was read
  // The two spaces of the first line come back as one. The text length below is counted on that
  // form: 1 + 2 for the first line and 0 + 2 for the empty one, 5 in all.
  EXPECT_EQ(Items(b.lyrics), (std::vector<std::string>{" ", ""}));
  EXPECT_EQ(Items(b.info), std::vector<std::string>{"Tag info"});
  EXPECT_EQ(load.lyricsTextLen, 3 + 2);
}

TEST(TrackLoading, a_tag_with_only_extra_information_keeps_it_when_no_lyric_file_is_found) {
  TLoadBench b;
  std::string path = b.Song(Lyrics3v2Tag({Lyrics3v2Field("INF", "First\r\nSecond")}));
  TTrackLoad load = b.Load(path);
  EXPECT_TRUE(load.lyricFileCalled);
  EXPECT_FALSE(load.lyricFileRead);
  EXPECT_TRUE(load.hasLyrics);  // the tag was read
  EXPECT_EQ(Items(b.info), (std::vector<std::string>{"First", "Second"}));
  // hasLyrics is true here although there are no lines, so it tells that a tag or file was read
  // and not that there are words. The caption below goes by the words.
  EXPECT_TRUE(b.lyrics.Empty());
  EXPECT_EQ(load.lyricsTextLen, 0);
  EXPECT_EQ(load.caption, b.Caption(path, " [no lyrics]"));
}

// Whatever was found, a page without words says so in the caption: the
// user then looks into that tag or file rather than for one.
TEST(TrackLoading, a_tag_or_lyric_file_that_gave_no_words_says_no_lyrics) {
  // For `lrc`, nullptr and "" are different cases: the first writes no file, the second an empty
  // one that is found and read.
  struct {
    const char* what;
    std::string lyrics3;  // empty: no Lyrics3 tag
    bool id3v1;
    const char* lrc;  // nullptr: no lyric file
  } const rows[] = {
      {"blank Lyrics3 lyrics, no file", Lyrics3v2Tag({Lyrics3v2Field("LYR", "  \r\n\r\n")}), true, nullptr},
      {"Lyrics3 with extra information only", Lyrics3v2Tag({Lyrics3v2Field("INF", "Live")}), true, nullptr},
      {"tag, empty lyric file", "", true, ""},
      {"tag, lyric file of header lines", "", true, "[ar:Someone]\r\n[ti:Something]\r\n"},
      {"no tag, empty lyric file", "", false, ""},
      {"no tag, lyric file of blank lines", "", false, "\r\n  \r\n"},
  };
  for (const auto& row : rows) {
    TLoadBench b;
    // Without an ID3v1 tag the song is bare audio and `lyrics3` is not used, which is why those
    // rows leave it empty.
    std::string path = row.id3v1 ? b.Song(row.lyrics3) : b.dir.Write("song.mp3", test::FakeAudio(900));
    if (row.lrc) b.dir.Write("song.LRC", row.lrc);
    TTrackLoad load = b.Load(path);
    // The rows without a tag say "no lyrics" as well, because a lyric file was found. The marker
    // "no tag" on a page without words is left for songs that have neither.
    EXPECT_EQ(load.caption, b.Caption(path, " [no lyrics]")) << row.what;
    EXPECT_FALSE(load.hasTimeStamps) << row.what;
  }
}

TEST(TrackLoading, a_file_without_tag_takes_its_lyrics_from_the_lyric_file) {
  TLoadBench b;
  std::string path = b.dir.Write("song.mp3", test::FakeAudio(900));
  b.dir.Write("song.LRC", "[ar:Someone]\r\n[00:07]Seven\r\n[00:03]Three\r\n");
  // Stands for the picture of an earlier track. A song without a tag never reaches the step that
  // fills the pictures, so the list has to be emptied without it.
  b.images.Add("old.jpg\tFrom the track before\t ");
  bool picturesFilled = false;
  TTrackLoadHooks hooks;
  hooks.afterLyrics3Tag = [&](bool) { ADD_FAILURE() << "no tag, no Lyrics3 reader"; };
  hooks.fillPictureList = [&] { picturesFilled = true; };
  TTrackLoad load = b.Load(path, false, hooks);
  EXPECT_FALSE(load.hasTag);
  EXPECT_TRUE(load.lyricFileRead);
  EXPECT_FALSE(picturesFilled);
  EXPECT_TRUE(b.images.Empty());
  // The classic reading gives no title lines for a song without a tag, even though the artist from
  // the lyric file ends up in the document, as checked below.
  EXPECT_TRUE(load.titleLines.empty());
  EXPECT_EQ(Items(b.lyrics), (std::vector<std::string>{"Seven", "Three"}));
  EXPECT_EQ(Pairs(b.lineTimes),
            (std::vector<std::pair<std::string, TStringList::TObject>>{{"0003", 1}, {"0007", 0}}));
  // The artist header started a record of its own.
  EXPECT_TRUE(b.doc.ID3TagValid());
  EXPECT_EQ(b.doc.ID3Artist().str(), "Someone");
  EXPECT_EQ(load.caption, b.Caption(path, " [TS, no Tag]"));
}

TEST(TrackLoading, tracks_without_lyrics_say_whether_they_had_a_tag) {
  TLoadBench b;
  b.lineTimes.push_back({42'000, 3});  // left by the track before
  std::string path = b.Song("");
  bool picturesFilled = false;
  TTrackLoadHooks hooks;
  // This hook depends on the tag and not on Lyrics3: it runs here, where only an ID3v1 tag is
  // present, and stays silent for a song with no tag at all.
  hooks.fillPictureList = [&] { picturesFilled = true; };
  TTrackLoad load = b.Load(path, false, hooks);
  EXPECT_TRUE(load.hasTag);
  EXPECT_FALSE(load.lyrics3Found);
  EXPECT_TRUE(load.lyricFileCalled);
  EXPECT_FALSE(load.hasLyrics);
  EXPECT_TRUE(picturesFilled);
  EXPECT_TRUE(b.lineTimes.empty());
  EXPECT_EQ(load.lyricsTextLen, 0);
  EXPECT_EQ(Texts(load.titleLines), (std::vector<std::string>{"\"Song\" by Band", "from \"Record\", 1999."}));
  EXPECT_EQ(load.caption, b.Caption(path, " [no lyrics]"));

  // The second song goes through the same document and lists, so the flags and the caption must
  // come from this load and not from the tagged song before it.
  std::string bare = b.dir.Write("bare.mp3", test::FakeAudio(300));
  load = b.Load(bare);
  EXPECT_FALSE(load.hasTag);
  EXPECT_FALSE(load.hasLyrics);
  EXPECT_EQ(load.caption, b.Caption(bare, " [no tag]"));
}

TEST(TrackLoading, a_file_that_cannot_be_opened_changes_nothing) {
  TLoadBench b;
  b.lyrics.Add("kept");
  b.lineTimes.push_back({1'000, 0});
  TTrackLoad load = b.Load(b.dir.File("missing.mp3"));
  EXPECT_FALSE(load.opened);
  EXPECT_TRUE(load.caption.empty());
  // A failed opening leaves the page of the earlier track as it was. The lists are thus cleared
  // only once the file is open.
  EXPECT_EQ(Items(b.lyrics), std::vector<std::string>{"kept"});
  EXPECT_EQ(b.lineTimes.size(), 1u);

  // A path longer than the document holds would, cut, name another file.
  std::string longPath = b.dir.Path() + std::string(300 - b.dir.Path().size(), 'x');
  // The path is filled up to 300 characters however long the temporary folder's own path is. That
  // path must be shorter than 300, since the subtraction is unsigned and would wrap around.
  load = b.Load(longPath);
  EXPECT_FALSE(load.opened);
  // The name is refused whole and not stored in a cut form, which could match some other file.
  EXPECT_TRUE(b.doc.FileName().empty());
}

#ifdef _WIN32
// Search folders are joined with a backslash, so this runs in the Win32 build.
TEST(TrackLoading, the_search_path_of_the_document_finds_the_lyric_file) {
  TLoadBench b;
  std::string path = b.dir.Write("song.mp3", test::FakeAudio(300));
  std::string folder = b.dir.Folder("lyrics");
  b.dir.Write("lyrics/song.TXT", "Plain words\r\n\r\nMore");
  // The folder comes with a separator at its end. It is taken off because the search adds one when
  // it joins folder and file name.
  std::string entry = folder.substr(0, folder.size() - 1);
  // Folders are separated by semicolons. The first one holds no lyric file, so the search has to
  // go on to the second.
  b.doc.SetLRCSearchPath("nowhere;" + entry);
  TTrackLoad load = b.Load(path);
  EXPECT_TRUE(load.lyricFileRead);
  // Plain text without stamps keeps its blank line as a line of its own, and nothing is moved to
  // the information list.
  EXPECT_EQ(Items(b.lyrics), (std::vector<std::string>{"Plain words", "", "More"}));
  // Words were found but have no stamps, so the caption mentions only the missing tag.
  EXPECT_EQ(load.caption, b.Caption(path, " [no tag]"));
}
#endif

}  // namespace
}  // namespace cantava

namespace cantava {
namespace {

// An older Hebrew song, its tags in code page 1255, on a Western system: the
// title lines and the lyrics in Hebrew when the code page is detected, in
// the code page the setting fixes, or in the system's read the classic way.
TEST(TrackLoading, older_8_bit_tags_reach_the_title_lines_and_lyrics_in_the_code_page_chosen) {
  // Gives the bytes an older file would hold, one for each Hebrew letter, in place of the UTF-8 of
  // this source.
  const auto hebrew = [](std::string_view utf8) { return Utf8ToCodePage(utf8, 1255); };
  const std::string tag =
      Lyrics3v2Tag({Lyrics3v2Field("LYR", hebrew("[00:01]אני אוהב אותך\r\n[00:05]כל הלילה"))});
  struct TCase {
    bool modern;
    unsigned olderFiles;
    unsigned codePage;
  };
  // A setting of 0 leaves the code page to be detected, which finds 1255. A fixed 1251 is obeyed
  // even though the bytes are Hebrew. The classic reading passes over the setting of 1255 and
  // takes the system's 1252.
  for (const TCase& c : {TCase{true, 0, 1255}, TCase{true, 1251, 1251}, TCase{false, 1255, 1252}}) {
    SCOPED_TRACE(std::to_string(c.modern) + " " + std::to_string(c.olderFiles));
    TLoadBench b;
    const std::string path = b.Song(tag, {hebrew("שיר אהבה"), hebrew("הלהקה")});
    TTrackLoadOptions options;
    options.modernTags = c.modern;
    // Set here so that the result does not depend on the machine the test runs on.
    options.systemCodePage = 1252;
    options.olderFilesCodePage = c.olderFiles;
    const TTrackLoad load = LoadTrackData(b.doc, path, b.Lists(), options);
    // The expected text is the same bytes read in the code page of the case. For 1251 and 1252
    // that is not readable Hebrew, and the test asks for just that text, since it checks which
    // code page was used.
    const auto read = [&](std::string_view utf8) { return EightBitToUtf8(hebrew(utf8), c.codePage); };
    EXPECT_EQ(load.codePage, std::optional<unsigned>(c.codePage));
    EXPECT_EQ(Items(b.lyrics), (std::vector<std::string>{read("אני אוהב אותך"), read("כל הלילה")}));
    // Stops the test here if there are no title lines, as the next check reads the first one.
    ASSERT_FALSE(load.titleLines.empty());
    EXPECT_EQ(load.titleLines[0].str(), "\"" + read("שיר אהבה") + "\" by " + read("הלהקה"));
  }
}

}  // namespace
}  // namespace cantava
