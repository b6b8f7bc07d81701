// Loading today's files: stamps with fractions and offsets, UTF-8 and UTF-16
// text, ID3v2 tags at the head of the song; and the same files read the
// classic way, which must stay as it always was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"
#include "util/string_list.h"
#include "window/track_loading.h"

namespace cantava {
namespace {

using namespace std::string_literals;
using test::ID3v2Frame;
using test::ID3v2Tag;
using test::ID3v2TextData;
using test::Lyrics3v2Field;
using test::Lyrics3v2Tag;
using test::TID3v1Fields;
using TStamps = std::vector<std::pair<std::uint32_t, int>>;
using TLines = std::vector<std::string>;

// Writes small songs and lyric files to a temporary folder, loads them through LoadTrackData with
// modern tags on or off, and checks what comes back. A TSongFolder owns the files, the tag
// document and the lists; Load fills these and returns a TTrackLoad, so lists and document are
// read only after it. The helpers turn the project's lists into plain vectors, which lets one
// comparison check content, count and order together.
std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// Keeps the index's own order instead of sorting, so an expected list also checks that entries run
// by time. Each pair is milliseconds, then the zero-based line in the lyrics list.
TStamps Stamps(const TStampIndex& index) {
  TStamps out;
  for (const TStampEntry& e : index) out.emplace_back(e.ms, e.line);
  return out;
}

std::vector<std::string> Texts(const std::vector<ShortString>& lines) {
  std::vector<std::string> out;
  for (const ShortString& l : lines) out.push_back(l.str());
  return out;
}

// Its title is "Song", while TitleFrames gives "Café Song": a title check thus tells which of the
// two tags won.
const TID3v1Fields kV1Tag{"Song", "Band", "Record", "1999", "", 13};

// "Café" in the encodings files come in; the window shows it in code page 1252.
const std::string kCafeUtf8 = "Caf\xC3\xA9";
// A lone E9 would have to open a three-byte sequence in UTF-8, so this text cannot pass as UTF-8
// and must be read in the code page.
const std::string kCafe1252 = "Caf\xE9";
// The s suffix matters in both UTF-16 strings: built from a plain literal, the string would end at
// the first zero byte, leaving this one as just "C".
const std::string kCafeUtf16LE = "C\0a\0f\0\xE9\0"s;
const std::string kCafeUtf16BE = "\0C\0a\0f\0\xE9"s;

// A song and the lyric file beside it in a folder of their own, loaded
// modern or classic into a window's worth of lists.
struct TSongFolder {
  test::TTempDir dir;
  TMP3TagFile doc{nullptr};
  TStringList lyrics, info, images;
  TStampIndex lineTimes;
  std::string song;

  // The head comes first in the file either way. Lyrics3 bytes are written only along with an
  // ID3v1 tag; without v1 the lyrics3 argument is ignored, so a case with Lyrics3 fields must pass
  // both. An empty lrc writes no lyric file.
  TSongFolder(const std::string& head, const std::string& lyrics3, const std::optional<TID3v1Fields>& v1,
              const std::string& lrc = {}, const std::string& lrcName = "song.LRC") {
    std::string bytes = head + test::FakeAudio(600);
    if (v1) bytes = head + test::Mp3Bytes(600, lyrics3, *v1);
    song = dir.Write("song.mp3", bytes);
    if (!lrc.empty()) dir.Write(lrcName, lrc);
  }
  TTrackLoad Load(bool modern) {
    TTrackLoadOptions options;
    options.modernTags = modern;
    // Fixed here so that the expected letters do not depend on the machine's own code page.
    options.systemCodePage = 1252;
    return LoadTrackData(doc, song, {lyrics, info, images, lineTimes}, options);
  }
};

// The lines are expected in UTF-8 whatever the file's encoding; the line numbers in stamps point
// into lines, and empty stamps also mean that hasTimeStamps must be false.
struct TLyricFileCase {
  const char* what;
  std::string lrc;
  const char* lrcName;
  TLines lines;
  TStamps stamps;
  const char* encoding;
  std::int32_t offsetMs;
  TLyricsSource source;
};

TEST(ModernLoading, lyric_files_of_today_show_their_lines_at_their_milliseconds) {
  const TLyricFileCase cases[] = {
      {"fractions of every width, several stamps on one line, out of order",
       "[00:12.50]Twelve and a half\r\n[1:02.125][00:03:50]Twice\r\n[00:01.5]One and a half\r\n",
       "song.LRC",
       {"Twelve and a half", "Twice", "One and a half"},
       {{1500, 2}, {3500, 1}, {12500, 0}, {62125, 1}},
       "ansi",
       0,
       TLyricsSource::Lrc},
      {"an offset shows every line earlier, never before 0; header tags never show",
       "[ar:Band]\n[al:Album]\n[by:Someone]\n[length:03:10]\n[#a comment]\n[offset:+500]\n[00:00.20]Start\n"
       "[00:10.00]Ten\n",
       "song.LRC",
       {"Start", "Ten"},
       {{0, 0}, {9500, 1}},
       "ansi",
       500,
       TLyricsSource::Lrc},
      {"a negative offset shows them later",
       "[offset: -250]\n[00:01.00]One\n",
       "song.LRC",
       {"One"},
       {{1250, 0}},
       "ansi",
       -250,
       TLyricsSource::Lrc},
      {"word stamps are taken out of the text shown",
       "[00:01.00]<00:01.00>Word <00:01.50>by word\n",
       "song.LRC",
       {"Word by word"},
       {{1000, 0}},
       "ansi",
       0,
       TLyricsSource::Lrc},
      {"a UTF-8 byte-order mark never shows and its text is decoded",
       "\xEF\xBB\xBF[00:01.00]" + kCafeUtf8 + "\r\n",
       "song.LRC",
       {kCafeUtf8},
       {{1000, 0}},
       "utf-8-bom",
       0,
       TLyricsSource::Lrc},
      {"UTF-8 without a mark is told by its multi-byte sequences",
       "[00:02]" + kCafeUtf8 + "\n",
       "song.LRC",
       {kCafeUtf8},
       {{2000, 0}},
       "utf-8",
       0,
       TLyricsSource::Lrc},
      {"UTF-16 little-endian",
       "\xFF\xFE"s +
           "[\0"
           "0\0"
           "0\0"
           ":\0"
           "0\0"
           "3\0"
           "]\0"s +
           kCafeUtf16LE + "\r\0\n\0"s,
       "song.LRC",
       {kCafeUtf8},
       {{3000, 0}},
       "utf-16le",
       0,
       TLyricsSource::Lrc},
      {"UTF-16 big-endian, in a text file",
       "\xFE\xFF"s + kCafeUtf16BE + "\0\n"s + "\0O\0k"s,
       "song.TXT",
       {kCafeUtf8, "Ok"},
       {},
       "utf-16be",
       0,
       TLyricsSource::Txt},
      {"8-bit text is read in the system's code page",
       "[00:04]" + kCafe1252 + "\n",
       "song.LRC",
       {kCafeUtf8},
       {{4000, 0}},
       "ansi",
       0,
       TLyricsSource::Lrc},
  };
  for (const TLyricFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSongFolder f("", "", std::nullopt, c.lrc, c.lrcName);
    TTrackLoad load = f.Load(true);
    // Ends the whole test, later cases included, as the loop runs in the test body itself.
    ASSERT_TRUE(load.hasLyrics);
    EXPECT_EQ(Items(f.lyrics), c.lines);
    EXPECT_EQ(Stamps(f.lineTimes), c.stamps);
    EXPECT_EQ(load.encoding, c.encoding);
    // Only 8-bit text was read in a code page: here the system's, plain ASCII too.
    if (load.encoding == "ansi")
      EXPECT_EQ(load.codePage, std::optional<unsigned>(1252));
    else
      EXPECT_FALSE(load.codePage.has_value());
    EXPECT_EQ(load.offsetMs, c.offsetMs);
    EXPECT_EQ(load.lyricsSource, c.source);
    EXPECT_EQ(load.hasTimeStamps, !c.stamps.empty());
  }
}

TEST(ModernLoading, read_the_classic_way_todays_files_show_what_they_always_showed) {
  // Lines stamped with fractions are header lines to the classic reader: only
  // the plain line is kept, among the information lines, and no stamp is found.
  TSongFolder fractions("", "", std::nullopt, "\xEF\xBB\xBF[ti:Title]\r\n[00:12.50]Half\r\nPlain\r\n");
  TTrackLoad load = fractions.Load(false);
  EXPECT_TRUE(load.hasLyrics);
  // hasLyrics does not promise a filled lyrics list: here the text kept sits in the info list.
  EXPECT_TRUE(fractions.lyrics.Empty());
  // The byte-order mark is three letters of the system's code page, as it always was.
  EXPECT_EQ(Items(fractions.info), (TLines{"\xC3\xAF\xC2\xBB\xC2\xBF[ti:Title]", "Plain"}));
  EXPECT_FALSE(load.hasTimeStamps);
  EXPECT_EQ(load.encoding, "ansi");

  // UTF-8 is 8-bit text in the system's code page, two letters for e acute.
  TSongFolder utf8("", "", std::nullopt, "[00:02]" + kCafeUtf8 + "\n");
  utf8.Load(false);
  // Bytes C3 and A9 are each a letter in code page 1252, and each is then stored as two bytes of
  // UTF-8: C3 83 and C2 A9.
  EXPECT_EQ(Items(utf8.lyrics), TLines{"Caf\xC3\x83\xC2\xA9"});
  EXPECT_EQ(Stamps(utf8.lineTimes), (TStamps{{2000, 0}}));
}

TEST(ModernLoading, a_lyrics3_tag_with_fractions_and_utf8_is_read_like_a_lyric_file) {
  const std::string tag =
      Lyrics3v2Tag({Lyrics3v2Field("LYR", "[00:01.25]" + kCafeUtf8 + "\r\n[00:02]Two"),
                    Lyrics3v2Field("AUT", "Jos\xC3\xA9"),
                    Lyrics3v2Field("ETT", "Song of a title longer than thirty characters, " + kCafeUtf8)});
  TSongFolder modern("", tag, kV1Tag);
  TTrackLoad load = modern.Load(true);
  EXPECT_EQ(load.lyricsSource, TLyricsSource::Lyrics3);
  EXPECT_EQ(load.encoding, "utf-8");
  EXPECT_EQ(Items(modern.lyrics), (TLines{kCafeUtf8, "Two"}));
  EXPECT_EQ(Stamps(modern.lineTimes), (TStamps{{1250, 0}, {2000, 1}}));
  EXPECT_EQ(modern.doc.LyricsAuthor().str(), "Jos\xC3\xA9");

  TSongFolder classic("", tag, kV1Tag);
  load = classic.Load(false);
  EXPECT_EQ(load.encoding, "ansi");
  EXPECT_EQ(Items(classic.lyrics), (TLines{"[00:01.25]Caf\xC3\x83\xC2\xA9", "Two"}));
  EXPECT_EQ(Stamps(classic.lineTimes), (TStamps{{2000, 1}}));
  EXPECT_EQ(classic.doc.LyricsAuthor().str(), "Jos\xC3\x83\xC2\xA9");
}

// Mixes text encodings within one tag: the first argument is the ID3v2 encoding byte, 3 for UTF-8,
// 0 for Latin-1 and 1 for UTF-16 with a byte-order mark. The genre is a number in brackets, read
// back as 17.
std::string TitleFrames() {
  return ID3v2Frame("TIT2", ID3v2TextData(3, kCafeUtf8 + " Song")) +
         ID3v2Frame("TPE1", ID3v2TextData(0, "Band")) +
         ID3v2Frame("TALB", ID3v2TextData(1,
                                          "\xFF\xFE"
                                          "A\0l\0b\0u\0m\0"s)) +
         ID3v2Frame("TYER", ID3v2TextData(0, "2004")) + ID3v2Frame("TCON", ID3v2TextData(0, "(17)"));
}

// The newline that opens each SYLT text marks the start of a line and is not part of the line
// shown.
TEST(ModernLoading, an_id3v2_tag_alone_gives_title_lines_and_its_synchronised_lyrics) {
  const std::string head =
      ID3v2Tag({TitleFrames(), ID3v2Frame("SYLT", test::SyltData({{"\nFirst", 500}, {"\nSecond", 10750}}))});
  TSongFolder f(head, "", std::nullopt);
  TTrackLoad load = f.Load(true);
  EXPECT_TRUE(load.hasTag);
  EXPECT_FALSE(load.lyrics3Found);
  EXPECT_EQ(load.lyricsSource, TLyricsSource::ID3v2Sylt);
  EXPECT_EQ(load.encoding, "ansi");
  EXPECT_EQ(Items(f.lyrics), (TLines{"First", "Second"}));
  EXPECT_EQ(Stamps(f.lineTimes), (TStamps{{500, 0}, {10750, 1}}));
  EXPECT_EQ(Texts(load.titleLines), (TLines{"\"" + kCafeUtf8 + " Song\" by Band", "from \"Album\", 2004."}));
  EXPECT_EQ(load.captionCase, TCaptionCase::TagTimeStamps);
  EXPECT_EQ(f.doc.ID3Genre(), 17);
  ASSERT_TRUE(load.id3v2.has_value());
  EXPECT_EQ(load.id3v2->version, "2.3");
  EXPECT_EQ(load.id3v2->frames, (TLines{"TIT2", "TPE1", "TALB", "TYER", "TCON", "SYLT"}));

  // The classic reader knows no ID3v2: no tag, no lyrics, nothing reported.
  TSongFolder classic(head, "", std::nullopt);
  load = classic.Load(false);
  EXPECT_FALSE(load.hasTag);
  EXPECT_FALSE(load.hasLyrics);
  EXPECT_FALSE(load.id3v2.has_value());
  EXPECT_EQ(load.captionCase, TCaptionCase::NoTagNoLyrics);
}

// Pins the order of sources: a lyric file or a Lyrics3 tag goes before ID3v2 lyrics, and within
// ID3v2 SYLT goes before USLT, even where USLT stands first in the tag. The title follows its own
// rule: ID3v1 if present, else ID3v2, else empty.
TEST(ModernLoading, where_lyrics_come_from_when_several_places_have_them) {
  const std::string uslt = ID3v2Frame("USLT", test::UsltData("One\nTwo\rThree\r\nFour"));
  const std::string sylt = ID3v2Frame("SYLT", test::SyltData({{"Synced", 2000}}));
  struct Case {
    const char* what;
    std::string head, lyrics3;
    std::optional<TID3v1Fields> v1;
    std::string lrc;
    TLyricsSource source;
    TLines lines;
    const char* title;
  };
  // In the first case \r\n counts as one line end, which gives four lines, not five. In the last
  // the Lyrics3 lines hold nothing but blanks, so they do not count as lyrics and the SYLT text is
  // used.
  const Case cases[] = {
      {"plain lyrics split at every kind of line end",
       ID3v2Tag({TitleFrames(), uslt}),
       "",
       std::nullopt,
       "",
       TLyricsSource::ID3v2Uslt,
       {"One", "Two", "Three", "Four"},
       "Caf\xC3\xA9 Song"},
      {"synchronised lyrics before plain ones",
       ID3v2Tag({uslt, sylt}),
       "",
       std::nullopt,
       "",
       TLyricsSource::ID3v2Sylt,
       {"Synced"},
       ""},
      {"a lyric file before the ID3v2 tag; its [ti:] does not replace the tag's title",
       ID3v2Tag({TitleFrames(), sylt}),
       "",
       std::nullopt,
       "[ti:Other]\n[00:01.00]From the file\n",
       TLyricsSource::Lrc,
       {"From the file"},
       "Caf\xC3\xA9 Song"},
      {"with an ID3v1 tag its fields hold, and the Lyrics3 tag comes first",
       ID3v2Tag({TitleFrames(), sylt}),
       Lyrics3v2Tag({Lyrics3v2Field("LYR", "[00:03]Tag words")}),
       kV1Tag,
       "",
       TLyricsSource::Lyrics3,
       {"Tag words"},
       "Song"},
      {"with an ID3v1 tag and no other lyrics the ID3v2 lyrics show",
       ID3v2Tag({TitleFrames(), sylt}),
       "",
       kV1Tag,
       "",
       TLyricsSource::ID3v2Sylt,
       {"Synced"},
       "Song"},
      {"a Lyrics3 tag of empty lines does not hide the ID3v2 lyrics",
       ID3v2Tag({sylt}),
       Lyrics3v2Tag({Lyrics3v2Field("LYR", "\r\n  \r\n")}),
       kV1Tag,
       "",
       TLyricsSource::ID3v2Sylt,
       {"Synced"},
       "Song"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSongFolder f(c.head, c.lyrics3, c.v1, c.lrc);
    TTrackLoad load = f.Load(true);
    EXPECT_TRUE(load.hasLyrics);
    EXPECT_EQ(load.lyricsSource, c.source);
    EXPECT_EQ(Items(f.lyrics), c.lines);
    EXPECT_EQ(f.doc.ID3Title().str(), c.title);
  }
}

// The size 7F FF FF FF is 2147483647, with only the four bytes of "Lost" behind the frame header.
// The first frame survives and the tag still counts as found; the artist stays empty and the genre
// is 255, the value when none was read.
TEST(ModernLoading, a_broken_id3v2_tag_gives_what_was_read_before_the_break) {
  // The second frame claims more bytes than the tag holds.
  std::string head =
      ID3v2Tag({ID3v2Frame("TIT2", ID3v2TextData(0, "Kept")), "TPE1\x7F\xFF\xFF\xFF\0\0Lost"s});
  TSongFolder f(head, "", std::nullopt);
  TTrackLoad load = f.Load(true);
  EXPECT_TRUE(load.hasTag);
  EXPECT_EQ(f.doc.ID3Title().str(), "Kept");
  EXPECT_EQ(f.doc.ID3Artist().str(), "");
  EXPECT_EQ(f.doc.ID3Genre(), 255);
  EXPECT_FALSE(load.hasLyrics);
  EXPECT_EQ(load.captionCase, TCaptionCase::TagNoLyrics);
}

}  // namespace
}  // namespace cantava
