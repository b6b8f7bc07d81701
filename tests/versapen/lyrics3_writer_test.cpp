/*
 * Checks the SHA-256 code, then the code that replaces the tags at the end of an MP3. ReadSongTail
 * says how many leading bytes of a song stay, which old Lyrics3 fields are worth keeping and
 * whether an ID3v1 tag stands there. BuildNewTail turns that and a lyric document into the bytes
 * to put after the kept part. The tests join the two into a song file and read it back, through
 * ReadTagLinesBack and through TMP3TagFile, so writer and readers must agree.
 */
#include "versapen/lyrics3_writer.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"
#include "util/string_list.h"
#include "versapen/sha256.h"
#include "versapen/tag_rewrite.h"

using namespace cantava;
using cantava::test::TTempDir;

namespace {

constexpr unsigned kCp1252 = 1252;

TEST(Sha256, gives_the_published_digests_whatever_the_pieces) {
  EXPECT_EQ(DigestHex(Sha256Of("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(DigestHex(Sha256Of("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(DigestHex(Sha256Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million "a" in pieces of 997 bytes: blocks split anywhere.
  TSha256 h;
  // SHA-256 works on 64-byte blocks and 997 leaves 37 over, so the split point moves with every
  // piece. 1003 pieces make 999991 bytes, and the last Add gets the remaining 9.
  const std::string piece(997, 'a');
  std::size_t left = 1000000;
  while (left > 0) {
    const std::size_t n = std::min(left, piece.size());
    h.Add(std::string_view(piece).substr(0, n));
    left -= n;
  }
  EXPECT_EQ(DigestHex(h.Finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// The default title and artist equal those in kID3, so the read-back checks hold whether the old
// ID3v1 tag was kept or a new one was made.
TLyricDocument Doc(std::vector<TLyricLine> lines, std::string title = "Night", std::string artist = "Band") {
  TLyricDocument doc;
  doc.SetLines(std::move(lines));
  doc.title = std::move(title);
  doc.artist = std::move(artist);
  return doc;
}

const test::TID3v1Fields kID3 = {"Night", "Band", "Album", "2001", "", 17};
// An ID3v2 tag stands before the audio, so its size counts toward the bytes to keep.
const std::string kHead = test::ID3v2Tag({test::ID3v2Frame("TIT2", test::ID3v2TextData(0, "Night"))});

struct TTailCase {
  const char* name;
  std::string file;
  std::int64_t keep;  // bytes copied unchanged
  // Version of the Lyrics3 tag found: 1, 2, or 0 for none.
  int oldLyrics3;
  bool id3v1;
  std::vector<TKeptField> kept;
  // The third character of the old IND field; '0' when there was no such field.
  char indRandom = '0';
};

std::vector<TTailCase> TailCases() {
  const std::string audio = test::FakeAudio(6000);
  const std::string id3 = test::ID3v1Bytes(kID3);
  // IND and LYR are built anew, so they are not among the kept fields. XYZ is dropped as unknown,
  // and the lower-case "aut" must come back as AUT. The third flag of "101" is the '1' expected in
  // indRandom.
  const std::string v2 = test::Lyrics3v2Tag(
      {test::Lyrics3v2Field("IND", "101"), test::Lyrics3v2Field("LYR", "[00:01]old words\r\n"),
       test::Lyrics3v2Field("INF", "Recorded live"), test::Lyrics3v2Field("XYZ", "drop"),
       test::Lyrics3v2Field("aut", "A. Writer"), test::Lyrics3v2Field("IMG", "cover.jpg||Cover||[00:00]")});
  const std::string v1 = test::Lyrics3v1Tag("old words\r\nmore\r\n");
  const std::int64_t n = static_cast<std::int64_t>(audio.size());
  const std::int64_t h = static_cast<std::int64_t>(kHead.size());
  const std::vector<TKeptField> kept = {
      {"INF", "Recorded live"}, {"AUT", "A. Writer"}, {"IMG", "cover.jpg||Cover||[00:00]"}};
  // In the last row the whole false tag counts as song: 11 bytes of LYRICSBEGIN, 9 of the LYR
  // field (3 for the name, 5 for the size, 1 of text) and 15 of the footer (6 digits and the 9 of
  // LYRICS200). The real ID3v1 tag after it is still found.
  return {
      {"no tag at all", audio, n, 0, false, {}},
      {"only an ID3v1 tag", audio + id3, n, 0, true, {}},
      {"an ID3v2 head and an ID3v1 tag", kHead + audio + id3, h + n, 0, true, {}},
      {"version 1 with ID3v1", audio + v1 + id3, n, 1, true, {}},
      {"version 1 without ID3v1", audio + v1, n, 1, false, {}},
      {"v2.00 with ID3v1", kHead + audio + v2 + id3, h + n, 2, true, kept, '1'},
      {"v2.00 without ID3v1", audio + v2, n, 2, false, kept, '1'},
      // The size points where no begin marker stands: not a tag, so kept.
      {"a v2.00 footer with a wrong size",
       audio + test::Lyrics3v2TagWith({test::Lyrics3v2Field("LYR", "x")}, "000999") + id3,
       n + 11 + 9 + 15,
       0,
       true,
       {}},
  };
}

TEST(Lyrics3Writer, finds_what_stands_at_the_end_and_rebuilds_a_tail_our_reader_reads_back) {
  for (const TTailCase& c : TailCases()) {
    SCOPED_TRACE(c.name);
    const std::int64_t length = static_cast<std::int64_t>(c.file.size());
    const TSongTail tail = ReadSongTail(c.file, length);
    EXPECT_EQ(tail.keepLength, c.keep);
    EXPECT_EQ(tail.oldLyrics3, c.oldLyrics3);
    EXPECT_EQ(tail.id3v1.has_value(), c.id3v1);
    EXPECT_EQ(tail.keptFields, c.kept);
    EXPECT_EQ(tail.indRandomFlag, c.indRandom);
    // Only the last bytes that can hold a tag: the same answer.
    EXPECT_EQ(ReadSongTail(std::string_view(c.file).substr(c.file.size() - 5300), length).keepLength, c.keep);

    // Stamps go to the nearest second: 1200 comes back as 1000 and 4600 as 5000. The blank line
    // must survive as a line without stamps.
    TLyricDocument doc =
        Doc({{"First", 1200, {}}, {"Chorus", 4600, {12000}}, {"", {}, {}}, {"Last", 20000, {}}});
    const TNewTail built = BuildNewTail(doc, tail, {kCp1252});
    ASSERT_TRUE(built.error.empty()) << built.error;
    EXPECT_EQ(built.madeID3v1, !c.id3v1);
    TTempDir dir;
    // The kept bytes followed by the new tail are the whole rewritten song. The tail ends with an
    // ID3v1 tag, the old one or a new one, so nothing else is appended.
    const std::string song =
        dir.Write("song.mp3", c.file.substr(0, static_cast<std::size_t>(c.keep)) + built.bytes);
    const auto back = ReadTagLinesBack(song, kCp1252);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, (std::vector<TTagLine>{
                         {"First", {1000}}, {"Chorus", {5000, 12000}}, {"", {}}, {"Last", {20000}}}));

    // The same file through the second reader, which also gives the fields that were carried over.
    TMP3TagFile tag(nullptr);
    tag.SetFileName(song);
    ASSERT_TRUE(tag.ReadID3Tag());
    TStringList lines, info, images;
    ASSERT_TRUE(tag.ReadLyrics3Tag(&lines, &info, &images));
    EXPECT_EQ(std::string(tag.ID3Title().view()), "Night");
    EXPECT_EQ(std::string(tag.ID3Artist().view()), "Band");
    if (c.id3v1) {
      EXPECT_EQ(std::string(tag.ID3Album().view()), "Album");  // the old tag, kept whole
    }
    if (!c.kept.empty()) {
      EXPECT_EQ(std::string(tag.LyricsAuthor().view()), "A. Writer");
      ASSERT_EQ(info.Count(), 1u);
      EXPECT_EQ(std::string(info.Strings(0)), "Recorded live");
      ASSERT_EQ(images.Count(), 1u);
      // The reader hands the "||" separators of IMG back as tabs.
      EXPECT_EQ(std::string(images.Strings(0)), "cover.jpg\tCover\t[00:00]");
    }
  }
}

TEST(Lyrics3Writer, writes_whole_second_stamps_with_the_offset_and_the_flags_of_ind) {
  // The offset is taken off before rounding: 1499 - 500 = 999 gives [00:01], 3000 - 500 = 2500
  // gives [00:03] and 61500 - 500 = 61000 gives [01:01]. The stamps of "b" come out in time order
  // though given the other way round.
  TLyricDocument doc = Doc({{"a", 1499, {}}, {"b", 61500, {3000}}, {"c", {}, {}}});
  doc.SetOffsetMs(500);
  const TNewTail built = BuildNewTail(doc, {}, {kCp1252});
  ASSERT_TRUE(built.error.empty());
  // The LYR size counts the line ends: 10 + 17 + 3 = 30.
  EXPECT_NE(built.bytes.find("IND00003110LYR00030[00:01]a\r\n[00:03][01:01]b\r\nc\r\n"), std::string::npos)
      << built.bytes;
  EXPECT_EQ(built.bytes.substr(0, 11), "LYRICSBEGIN");
  // The footer stands before the 128 bytes of ID3v1 and is 15 long, six digits and LYRICS200.
  const std::size_t footer = built.bytes.size() - 128 - 15;
  EXPECT_EQ(built.bytes.substr(footer),
            built.bytes.substr(footer, 6) + "LYRICS200" + built.bytes.substr(footer + 15));
  // The size runs from LYRICSBEGIN up to its own digits. The tail starts with LYRICSBEGIN, so that
  // equals the footer's position.
  EXPECT_EQ(std::stoi(built.bytes.substr(footer, 6)), static_cast<int>(footer));
  // Nothing stamped: the second flag says so.
  const TNewTail plain = BuildNewTail(Doc({{"only words", {}, {}}}), {}, {kCp1252});
  EXPECT_NE(plain.bytes.find("IND00003100"), std::string::npos);
}

// Every text of the tag in one encoding: the system's code page when it holds
// the words, the extra information and (in a new ID3v1 tag) the title and
// artist, else UTF-8 for all of them. Nothing becomes '?'.
TEST(Lyrics3Writer, uses_the_code_page_when_it_holds_every_text_and_utf8_when_not) {
  const std::string shir = "\xD7\xA9\xD7\x99\xD7\xA8";   // Hebrew "shir"
  const std::string tokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";  // "Tokyo" in kanji
  // A title whose thirtieth byte falls inside a character.
  std::string longTitle = "A";
  // Three bytes a character: "A" and nine of them make 28, and a tenth would end at 31, past the
  // 30 bytes of the field.
  for (int i = 0; i < 6; ++i) longTitle += tokyo;
  const std::string tokyo932 = "\x93\x8C\x8B\x9E";
  std::string title932 = "A";
  for (int i = 0; i < 7; ++i) title932 += tokyo932;
  struct Case {
    const char* name;
    std::string words, title;
    unsigned codePage;
    bool utf8;
    std::string lyr;       // the LYR field's first line
    std::string id3Title;  // the new ID3v1 tag's title, NUL padded to 30
  } cases[] = {
      {"accents in 1252", "Caf\xC3\xA9", "Nuit", kCp1252, false, "[00:01]Caf\xE9", "Nuit"},
      {"Cyrillic is not in 1252", "\xD0\x9C\xD0\xB8\xD1\x80", "Night", kCp1252, true,
       "[00:01]\xD0\x9C\xD0\xB8\xD1\x80", "Night"},
      {"Hebrew words in 1255", shir, shir, 1255, false, "[00:01]\xF9\xE9\xF8", "\xF9\xE9\xF8"},
      {"a Hebrew title takes plain words to UTF-8", "plain words", shir, kCp1252, true, "[00:01]plain words",
       shir},
      {"Hebrew and kanji in 1255", shir + " " + tokyo, "Night", 1255, true, "[00:01]" + shir + " " + tokyo,
       "Night"},
      {"a long title is cut between characters", "x", longTitle, kCp1252, true, "[00:01]x",
       longTitle.substr(0, 28)},
      // In two-byte characters too: "A" and fourteen of them, not half of the fifteenth.
      {"a long title in 932 is cut between characters", tokyo, longTitle + tokyo + tokyo, 932, false,
       "[00:01]" + tokyo932, title932},
  };
  TTempDir dir;
  for (const Case& c : cases) {
    // With an empty tail a new ID3v1 tag is made, so the title has a say in the encoding. That is
    // how a Hebrew title takes plain words to UTF-8.
    const TNewTail built = BuildNewTail(Doc({{c.words, 1000, {}}}, c.title, "Band"), {}, {c.codePage});
    ASSERT_TRUE(built.error.empty()) << c.name << ": " << built.error;
    EXPECT_EQ(built.utf8, c.utf8) << c.name;
    EXPECT_NE(built.bytes.find(c.lyr + "\r\n"), std::string::npos) << c.name;
    // Holds because no case has a '?' of its own; keep it so when adding one.
    EXPECT_EQ(built.bytes.find('?'), std::string::npos) << c.name;
    const std::string id3 = built.bytes.substr(built.bytes.size() - 128);
    std::string title = c.id3Title;
    title.resize(30, '\0');
    EXPECT_EQ(id3.substr(3, 30), title) << c.name;
    // Our reader gives back the same lines and stamps.
    const std::string song = dir.Write("s.mp3", test::FakeAudio(500) + built.bytes);
    const auto back = ReadTagLinesBack(song, c.codePage);
    ASSERT_TRUE(back.has_value()) << c.name;
    EXPECT_EQ(*back, built.expected) << c.name;
  }
}

// ID3v1 has room for 30 bytes of title, so the full 45 characters go into an ETT field as well.
TEST(Lyrics3Writer, makes_an_id3v1_tag_from_the_title_and_keeps_a_long_one_in_ett) {
  const std::string longTitle = "A title that is longer than thirty characters";
  const TNewTail built = BuildNewTail(Doc({{"x", {}, {}}}, longTitle, "Band"), {}, {kCp1252});
  const std::string id3 = built.bytes.substr(built.bytes.size() - 128);
  EXPECT_EQ(id3.substr(0, 3), "TAG");
  EXPECT_EQ(id3.substr(3, 30), longTitle.substr(0, 30));
  // The explicit length keeps the NUL, which shows that the artist is padded with NULs.
  EXPECT_EQ(id3.substr(33, 5), std::string("Band\0", 5));
  // The last byte is the genre, and 255 means none. Without the cast a signed char would compare
  // as -1.
  EXPECT_EQ(static_cast<unsigned char>(id3[127]), 255u);
  EXPECT_NE(built.bytes.find("ETT00045" + longTitle), std::string::npos);
  TTempDir dir;
  TMP3TagFile tag(nullptr);
  tag.SetFileName(dir.Write("s.mp3", test::FakeAudio(500) + built.bytes));
  ASSERT_TRUE(tag.ReadID3Tag());
  // Must follow ReadID3Tag here: the long title from ETT takes the place of the cut one. The lists
  // are not wanted, so null is passed for them.
  ASSERT_TRUE(tag.ReadLyrics3Tag(nullptr, nullptr, nullptr));
  EXPECT_EQ(std::string(tag.ID3Title().view()), longTitle);
}

TEST(Lyrics3Writer, refuses_what_a_tag_cannot_hold) {
  EXPECT_FALSE(BuildNewTail(Doc({}), {}, {kCp1252}).error.empty());
  // The stamp counts toward the limit of 500: 7 + 499 = 506. The message numbers lines from 1, and
  // a refusal leaves no bytes behind.
  const TNewTail longLine =
      BuildNewTail(Doc({{"ok", {}, {}}, {std::string(499, 'x'), 1000, {}}}), {}, {kCp1252});
  EXPECT_NE(longLine.error.find("Line 2 "), std::string::npos) << longLine.error;
  EXPECT_TRUE(longLine.bytes.empty());
  // Each line is within its own limit, but 400 lines of 302 bytes with their line ends make
  // 120800, more than the five digits of a field size can say.
  std::vector<TLyricLine> many(400, TLyricLine{std::string(300, 'y'), {}, {}});
  const TNewTail huge = BuildNewTail(Doc(many), {}, {kCp1252});
  EXPECT_NE(huge.error.find("a Lyrics3 tag holds 99999"), std::string::npos) << huge.error;
  // Exactly 500 characters with the stamp still fit.
  EXPECT_TRUE(BuildNewTail(Doc({{std::string(493, 'z'), 1000, {}}}), {}, {kCp1252}).error.empty());
}

}  // namespace
