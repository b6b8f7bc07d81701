// Older 8-bit tags and lyric files, read as the words they hold: in the
// system's code page with today's files off, and with them on in the code page
// the user fixed or the one the text reads best in. The ID3v1 and Lyrics3
// fields of one song share one code page.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "tags/id3v2_lyrics.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"
#include "util/text_encoding.h"

namespace cantava {
namespace {

using test::Lyrics3v2Field;
using test::Lyrics3v2Tag;

std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// Gives the bytes an older program would have stored, one per Hebrew letter where UTF-8 takes two,
// so field lengths in these tags count letters.
std::string Hebrew(std::string_view utf8) {
  return Utf8ToCodePage(utf8, 1255);
}

const std::string kTitle = "שיר";  // three letters: nothing to tell a code page by alone
const std::string kLyrics = "אני אוהב אותך\r\nכל הלילה ועד הבוקר\r\nשלום לך ילדה";
const std::string kLongTitle = "שיר ארוך מאוד על אהבה ועל הים הכחול";  // 35 letters

// The defaults mean today's reading with detection, so a test that writes {} gets both. A fixed
// code page takes effect only while modern is true.
struct TReadOptions {
  bool modern = true;
  unsigned olderFiles = 0;  // detect
};

// A song with an 8-bit ID3v1 tag and Lyrics3 tag, read as the lyrics window
// reads it on a Western system.
struct THebrewSong {
  test::TTempDir dir;
  TMP3TagFile doc{nullptr};
  TStringList lines, info, images;
  unsigned codePageAfterID3v1 = 0;

  // The lyrics are the only field a test can replace; the author, extended title and ID3v1 fields
  // stay Hebrew in code page 1255. This allows lyrics in one encoding beside 8-bit fields in
  // another.
  explicit THebrewSong(TReadOptions o, const std::string& lyrics = Hebrew(kLyrics)) {
    const std::string tag =
        Lyrics3v2Tag({Lyrics3v2Field("LYR", lyrics), Lyrics3v2Field("AUT", Hebrew("משורר")),
                      Lyrics3v2Field("ETT", Hebrew(kLongTitle))});
    // The cut is made on the 8-bit form, where 30 bytes are 30 characters. ETT carries the whole
    // title and begins with the same bytes, which is what lets it count as the continuation of the
    // ID3v1 field.
    const std::string longTitle = Hebrew(kLongTitle);
    doc.SetFileName(
        dir.Write("song.mp3", test::Mp3Bytes(300, tag, {longTitle.substr(0, 30), Hebrew("להקה")})));
    doc.SetModernTags(o.modern);
    // Setting the system code page by hand makes the results independent of the machine the tests
    // run on. All three settings are in place before the first read.
    doc.SetSystemCodePage(1252);
    doc.SetOlderFilesCodePage(o.olderFiles);
    EXPECT_TRUE(doc.OpenFile(true));
    EXPECT_TRUE(doc.ReadID3Tag());
    // Noted between the two reads, because the Lyrics3 fields add text to judge by and may change
    // the answer that ID3v1 alone gave.
    codePageAfterID3v1 = doc.TagCodePage();
    EXPECT_TRUE(doc.ReadLyrics3Tag(&lines, &info, &images));
    doc.CloseFile();
  }
};

TEST(OlderCodePages, the_id3v1_and_lyrics3_fields_of_a_song_are_read_in_the_code_page_they_share) {
  THebrewSong song({});
  EXPECT_EQ(song.doc.TagCodePage(), 1255u);
  EXPECT_EQ(song.doc.LyricsCodePage(), 1255u);
  EXPECT_EQ(song.doc.LyricsEncoding(), TTextEncoding::Ansi);
  EXPECT_EQ(Items(song.lines),
            (std::vector<std::string>{"אני אוהב אותך", "כל הלילה ועד הבוקר", "שלום לך ילדה"}));
  EXPECT_EQ(song.doc.LyricsAuthor(), "משורר");
  EXPECT_EQ(song.doc.ID3Artist(), "להקה");
  // The extended title continues the 30 bytes of the ID3v1 field: it shows
  // whole, 35 Hebrew letters in 66 bytes of UTF-8.
  EXPECT_EQ(song.doc.ExtTitle(), kLongTitle);
  EXPECT_EQ(song.doc.ID3Title(), kLongTitle);
}

// Detection needs enough text. Three letters are too few, so the title is shown in the system code
// page 1252 instead of a guess.
TEST(OlderCodePages, a_few_letters_of_id3v1_alone_stay_in_the_system_code_page_until_the_lyrics3_tag_tells) {
  test::TTempDir dir;
  TMP3TagFile doc(nullptr);
  doc.SetModernTags(true);
  doc.SetSystemCodePage(1252);
  doc.SetFileName(dir.Write("song.mp3", test::Mp3Bytes(300, "", {Hebrew(kTitle)})));
  ASSERT_TRUE(doc.ReadID3Tag());
  EXPECT_EQ(doc.TagCodePage(), 1252u);
  EXPECT_EQ(doc.ID3Title(), EightBitToUtf8(Hebrew(kTitle), 1252));

  THebrewSong song({});
  EXPECT_EQ(song.codePageAfterID3v1, 1255u);  // 30 Hebrew letters and an artist are enough
}

// A fixed code page is obeyed even where it is wrong for the text: the Hebrew bytes come out as
// Cyrillic letters, and detection does not step in.
TEST(OlderCodePages, a_fixed_code_page_reads_every_8_bit_field_in_it) {
  THebrewSong song({true, 1251});
  EXPECT_EQ(song.doc.TagCodePage(), 1251u);
  EXPECT_EQ(Items(song.lines)[0], EightBitToUtf8(Hebrew("אני אוהב אותך"), 1251));
  EXPECT_EQ(song.doc.ID3Artist(), EightBitToUtf8(Hebrew("להקה"), 1251));
}

// With modern off, neither detection nor the fixed 1255 has a say. The title still shows in full,
// since the extended field and the ID3v1 field are compared in the same code page, whichever it
// is.
TEST(OlderCodePages, read_the_classic_way_8_bit_fields_are_in_the_system_code_page_as_they_always_were) {
  THebrewSong song({false, 1255});  // the fixed code page is for today's reading only
  EXPECT_EQ(song.doc.TagCodePage(), 1252u);
  EXPECT_EQ(song.doc.LyricsCodePage(), 1252u);
  EXPECT_EQ(Items(song.lines)[2], EightBitToUtf8(Hebrew("שלום לך ילדה"), 1252));
  EXPECT_EQ(song.doc.LyricsAuthor(), EightBitToUtf8(Hebrew("משורר"), 1252));
  EXPECT_EQ(song.doc.ID3Title(), EightBitToUtf8(Hebrew(kLongTitle), 1252));
}

// The encoding is decided for the lyrics apart from the other fields. Valid UTF-8 lyrics are
// reported with code page 0, while the author, title and artist are still detected as 1255.
TEST(OlderCodePages, utf8_lyrics_in_a_tag_are_utf8_and_leave_the_8_bit_fields_to_their_own_code_page) {
  THebrewSong song({}, "[00:01]Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC");
  EXPECT_EQ(song.doc.LyricsEncoding(), TTextEncoding::Utf8);
  EXPECT_EQ(song.doc.LyricsCodePage(), 0u);
  EXPECT_EQ(Items(song.lines), std::vector<std::string>{"[00:01]Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC"});
  EXPECT_EQ(song.doc.TagCodePage(), 1255u);
  EXPECT_EQ(song.doc.ID3Artist(), "להקה");
}

TEST(OlderCodePages, a_tag_without_lyric_lines_is_8_bit_text_of_its_code_page_all_the_same) {
  test::TTempDir dir;
  TMP3TagFile doc(nullptr);
  doc.SetModernTags(true);
  doc.SetSystemCodePage(1252);
  // INF is the only text here that can tell a code page, as the ID3v1 title is plain ASCII and
  // reads the same in each. The lyrics encoding and code page must be set although no LYR field is
  // present.
  const std::string tag = Lyrics3v2Tag({Lyrics3v2Field("INF", Hebrew("הוקלט בבית בלילה אחד של חורף"))});
  doc.SetFileName(dir.Write("song.mp3", test::Mp3Bytes(300, tag, {"Title"})));
  ASSERT_TRUE(doc.ReadID3Tag());
  TStringList lines, info;
  ASSERT_TRUE(doc.ReadLyrics3Tag(&lines, &info, nullptr));
  EXPECT_EQ(doc.LyricsEncoding(), TTextEncoding::Ansi);
  EXPECT_EQ(doc.LyricsCodePage(), 1255u);
  EXPECT_EQ(Items(info), std::vector<std::string>{"הוקלט בבית בלילה אחד של חורף"});
}

struct TLyricFileCase {
  const char* what;
  std::string bytes;
  TReadOptions options;
  std::string firstLine, title;
  unsigned codePage;  // 0: Unicode
};

// Each case checks the first lyric line and the title from the [ti:] line, which does not appear
// among the lyric lines. Detection, a rightly or wrongly fixed code page and the classic way each
// lead to the stated page; UTF-8 text is recognised before a fixed page is applied.
TEST(OlderCodePages, a_lyric_file_is_read_in_its_own_code_page) {
  const std::string russian = Utf8ToCodePage(
      "[ti:Мгновенье]\r\n[00:01]Я помню чудное мгновенье\r\n"
      "[00:05]Передо мной явилась ты\r\n",
      1251);
  // The first lyric line and the title as a code page reads them.
  const std::string line = Utf8ToCodePage("[00:01]Я помню чудное мгновенье", 1251);
  const std::string title = Utf8ToCodePage("Мгновенье", 1251);
  const std::string gbk = Utf8ToCodePage("[ti:月亮]\n[00:02]月亮代表我的心\n[00:04]你问我爱你有多深\n", 936);
  const TLyricFileCase cases[] = {
      {"Russian, detected", russian, {}, "[00:01]Я помню чудное мгновенье", "Мгновенье", 1251},
      {"GBK, detected", gbk, {}, "[00:02]月亮代表我的心", "月亮", 936},
      {"Russian, in the code page the user fixed",
       russian,
       {true, 1251},
       "[00:01]Я помню чудное мгновенье",
       "Мгновенье",
       1251},
      {"Russian in a wrongly fixed code page",
       russian,
       {true, 1253},
       EightBitToUtf8(line, 1253),
       EightBitToUtf8(title, 1253),
       1253},
      {"Russian read the classic way",
       russian,
       {false, 0},
       EightBitToUtf8(line, 1252),
       EightBitToUtf8(title, 1252),
       1252},
      {"UTF-8, whatever is fixed",
       "[ti:\xD7\xA9]\n[00:01]\xD7\x90\n",
       {true, 1251},
       "[00:01]\xD7\x90",
       "\xD7\xA9",
       0},
  };
  for (const TLyricFileCase& c : cases) {
    // Names the case in a failure message. That matters most for the ASSERTs below, which end the
    // whole test and leave the later cases unrun.
    SCOPED_TRACE(c.what);
    // A new folder and document for each case keep the title and code page of one from reaching
    // the next.
    test::TTempDir dir;
    dir.Write("song.LRC", c.bytes);
    TMP3TagFile doc(nullptr);
    doc.SetModernTags(c.options.modern);
    doc.SetSystemCodePage(1252);
    doc.SetOlderFilesCodePage(c.options.olderFiles);
    doc.SetFileName(dir.File("song.mp3"));
    TStringList lines, info;
    ASSERT_TRUE(doc.ReadLyricFile("", lines, &info));
    // Checked before the list is indexed, so that an empty result is a reported failure and not a
    // read past the end.
    ASSERT_FALSE(lines.Empty());
    EXPECT_EQ(lines[0], c.firstLine);
    EXPECT_EQ(doc.ID3Title(), c.title);
    EXPECT_EQ(doc.LyricsCodePage(), c.codePage);
  }
}

TEST(OlderCodePages, id3v2_text_of_encoding_0_is_read_in_the_code_page_its_frames_share) {
  // In ID3v2 the encoding byte 0 means 8-bit text and 3 means UTF-8. The two Hebrew frames are
  // judged together, while the album states its own encoding and must come through unchanged.
  const std::string tagBytes =
      test::ID3v2Tag({test::ID3v2Frame("TIT2", test::ID3v2TextData(0, Hebrew("שיר אהבה ישן"))),
                      test::ID3v2Frame("TPE1", test::ID3v2TextData(0, Hebrew("הלהקה הישנה"))),
                      test::ID3v2Frame("TALB", test::ID3v2TextData(3, "Caf\xC3\xA9"))});
  test::TTempDir dir;
  TMP3TagFile doc(nullptr);
  doc.SetModernTags(true);
  doc.SetSystemCodePage(1252);
  doc.SetFileName(dir.Write("song.mp3", tagBytes + test::FakeAudio(200)));
  std::optional<TID3v2Tag> tag = doc.ReadID3v2();
  ASSERT_TRUE(tag.has_value());
  EXPECT_EQ(doc.ID3v2CodePage(*tag), 1255u);
  ASSERT_TRUE(doc.FillFromID3v2(*tag));
  EXPECT_EQ(doc.ID3Title(), "שיר אהבה ישן");
  EXPECT_EQ(doc.ID3Artist(), "הלהקה הישנה");
  EXPECT_EQ(doc.ID3Album(), "Caf\xC3\xA9");
  // The same parsed tag gives another answer once the setting changes, without being read again:
  // the code page is worked out at the time of the call.
  doc.SetOlderFilesCodePage(1252);
  EXPECT_EQ(doc.ID3v2CodePage(*tag), 1252u);
}

// A long value is stored twice: whole as the extended title, and as a shortened copy in the fixed
// ID3v1 field. The short artist fits its field, so no extended value is made for it.
TEST(OlderCodePages, a_setter_keeps_whole_utf8_characters_in_the_30_byte_field) {
  TMP3TagFile doc(nullptr);
  doc.SetID3Title(kLongTitle);  // 66 bytes: 15 letters and their blanks fit in 30
  EXPECT_EQ(doc.ID3Title(), kLongTitle);
  EXPECT_EQ(doc.ExtTitle(), kLongTitle);
  // A full field has no NUL at its end, so its 30 bytes are copied by length and only then cut at
  // a NUL, if there is one.
  std::string field(doc.ID3Data().Title, 30);
  field = field.substr(0, field.find('\0'));
  EXPECT_TRUE(IsValidUtf8(field));
  // The thirtieth byte of the title is a blank between words, so a field of 29 bytes with that
  // blank trimmed is as right as a full one.
  EXPECT_GE(field.size(), 29u);
  EXPECT_EQ(kLongTitle.substr(0, field.size()), field);
  doc.SetID3Artist("להקה");
  EXPECT_EQ(doc.ID3Artist(), "להקה");
  EXPECT_TRUE(doc.ExtArtist().empty());
  doc.SetID3Comments("הערה ארוכה מאוד על השיר");  // 41 bytes: cut between letters
  EXPECT_TRUE(IsValidUtf8(doc.ID3Comments().view()));
  EXPECT_EQ(doc.ID3Comments(), "הערה ארוכה מאוד");  // 29 bytes, the blank after them trimmed
}

}  // namespace
}  // namespace cantava
