// The Lyrics3 tag reader, version 1 and v2.00, on generated files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tag_text.h"
#include "tags/tags.h"

namespace cantava {
namespace {

using test::Lyrics3v1Tag;
using test::Lyrics3v2Field;
using test::Lyrics3v2Header;
using test::Lyrics3v2Tag;
using test::Lyrics3v2TagWith;
using test::TID3v1Fields;

// Copies the list into a vector so that one EXPECT_EQ checks the number, order and text of the
// lines, and a failure prints both sides whole.
std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// A song with the given Lyrics3 bytes, loaded the way the lyrics window does.
struct TLoaded {
  // Members are destroyed in reverse order, so the document goes before the folder that its file
  // lies in.
  test::TTempDir dir;
  TMP3TagFile doc{nullptr};
  TStringList lines, info, images;
  bool found = false;

  // The ID3v1 fields matter to the Lyrics3 read: an extended title, artist or album is kept or
  // dropped by comparing it with them. Tests of those fields pass their own 30-character values
  // instead of the short defaults.
  explicit TLoaded(std::string_view lyrics3, const TID3v1Fields& id3 = {"Title", "Artist", "Album"},
                   std::size_t audio = 400) {
    doc.SetFileName(dir.Write("song.mp3", test::Mp3Bytes(audio, lyrics3, id3)));
    // These are EXPECTs because the ASSERT macros return from the function they stand in, which a
    // constructor cannot do. After a failure here the remaining calls still run.
    EXPECT_TRUE(doc.OpenFile(true));
    // The ID3v1 tag has to be read before the Lyrics3 tag, whose extended fields are measured
    // against the text it supplies.
    EXPECT_TRUE(doc.ReadID3Tag());
    found = doc.ReadLyrics3Tag(&lines, &info, &images);
    doc.CloseFile();
  }
};

// One field of each handled kind except the extended ones. In IMG the pair of bars becomes a tab,
// and an empty description becomes one blank: "band.jpg||||[01:10]" ends as name, tab, blank, tab,
// time stamp.
TEST(Lyrics3Tag, v200_fields_fill_the_lists_and_the_document) {
  TLoaded t(Lyrics3v2Tag({
      Lyrics3v2Field("IND", "111"),
      Lyrics3v2Field("LYR", "[00:05]First line\r\n[00:09]Second line\r\n"),
      Lyrics3v2Field("INF", "Recorded in one take"),
      Lyrics3v2Field("AUT", "The Writer"),
      Lyrics3v2Field("IMG", "cover.jpg||The cover||[00:00]\r\nband.jpg||||[01:10]\r\n"),
  }));
  EXPECT_TRUE(t.found);
  EXPECT_EQ(t.doc.Lyrics3Ver(), 2);
  EXPECT_EQ(Items(t.lines), (std::vector<std::string>{"[00:05]First line", "[00:09]Second line"}));
  EXPECT_EQ(Items(t.info), (std::vector<std::string>{"Recorded in one take"}));
  EXPECT_EQ(t.doc.LyricsAuthor(), "The Writer");
  EXPECT_EQ(Items(t.images),
            (std::vector<std::string>{"cover.jpg\tThe cover\t[00:00]", "band.jpg\t \t[01:10]"}));
  // With no ETT field in the tag, the title is the plain ID3v1 text.
  EXPECT_EQ(t.doc.ID3Title(), "Title");
}

// The end marker is judged first and by exact case: once LYRICS200 is seen the version is 2, even
// if the size or the begin marker then fails and the read returns false. With the end marker in
// lower case the version stays 0. The begin marker may be in mixed case.
TEST(Lyrics3Tag, markers_and_size_decide_whether_there_is_a_tag) {
  std::vector<std::string> fields = {Lyrics3v2Field("LYR", "words")};
  // The size counts the begin marker (11), the field header of id and length (3 + 5) and the data
  // "words" (5), but neither itself nor the end marker. So 000025 points one byte too early, and
  // 099999 reaches far beyond the 400 audio bytes in front.
  std::string size = "000024";  // 11 + 8 + 5
  struct Case {
    const char* what;
    std::string tag;
    bool found;
    int version;
  } cases[] = {
      {"well formed", Lyrics3v2TagWith(fields, size), true, 2},
      {"begin marker in mixed case", Lyrics3v2TagWith(fields, size, "LyricsBegin"), true, 2},
      {"size with blanks around it", Lyrics3v2TagWith(fields, " 0024 "), true, 2},
      {"end marker in lower case", Lyrics3v2TagWith(fields, size, "LYRICSBEGIN", "lyrics200"), false, 0},
      {"no tag at all", "", false, 0},
      {"size below 9", Lyrics3v2TagWith(fields, "000005"), false, 2},
      {"size not a number", Lyrics3v2TagWith(fields, "00x024"), false, 2},
      {"size before the file's start", Lyrics3v2TagWith(fields, "099999"), false, 2},
      {"begin marker not where the size points", Lyrics3v2TagWith(fields, "000025"), false, 2},
      {"begin marker misspelt", Lyrics3v2TagWith(fields, size, "LYRICSBEGUN"), false, 2},
      {"version 1 end marker in lower case", Lyrics3v2TagWith(fields, "", "LYRICSBEGIN", "lyricsend"), false,
       0},
  };
  for (const Case& c : cases) {
    TLoaded t(c.tag);
    EXPECT_EQ(t.found, c.found) << c.what;
    EXPECT_EQ(t.doc.Lyrics3Ver(), c.version) << c.what;
    // A rejected tag must leave no partial text in the list, whichever check turned it down.
    if (!c.found) {
      EXPECT_EQ(t.lines.Count(), 0u) << c.what;
    }
  }
}

TEST(Lyrics3Tag, field_ids_are_compared_without_regard_to_case) {
  TLoaded t(Lyrics3v2Tag({Lyrics3v2Field("lyr", "twelve chars")}));
  EXPECT_TRUE(t.found);
  EXPECT_EQ(Items(t.lines), (std::vector<std::string>{"twelve chars"}));
}

// The skipped data itself begins with a known id. A reader that passed over only the 8 header
// bytes, or searched for the next id, would take "LYR0" for the start of a lyrics field.
TEST(Lyrics3Tag, unknown_fields_are_skipped_with_their_data) {
  TLoaded t(Lyrics3v2Tag({Lyrics3v2Field("CRC", "LYR0"), Lyrics3v2Field("LYR", "after")}));
  EXPECT_TRUE(t.found);
  EXPECT_EQ(Items(t.lines), (std::vector<std::string>{"after"}));
}

TEST(Lyrics3Tag, a_header_without_a_length_reads_no_data_and_the_next_header_follows_it) {
  // Zero, letters, a negative number and blanks all count as a length of 0. The reader then moves
  // on by just the 8 header bytes, so the LYR header must be found directly behind them.
  for (std::string length : {"00000", "abcde", "-0005", "     "}) {
    TLoaded t(Lyrics3v2Tag({Lyrics3v2Header("INF", length), Lyrics3v2Field("LYR", "still read")}));
    EXPECT_TRUE(t.found) << length;
    EXPECT_EQ(Items(t.lines), (std::vector<std::string>{"still read"})) << length;
    EXPECT_EQ(t.info.Count(), 0u) << length;
  }
}

TEST(Lyrics3Tag, a_tag_ending_inside_a_field_fails_but_keeps_what_was_read_before) {
  // The last field claims more bytes than the file holds.
  TLoaded t(Lyrics3v2Tag({Lyrics3v2Field("LYR", "kept line"), Lyrics3v2Header("INF", "99999") + "short"}));
  EXPECT_FALSE(t.found);
  EXPECT_EQ(t.doc.Lyrics3Ver(), 2);
  EXPECT_EQ(Items(t.lines), (std::vector<std::string>{"kept line"}));
  EXPECT_EQ(t.info.Count(), 0u);
}

// The limit is the tag body, not the end of the file. In the first case 5 of the 60 claimed bytes
// are real; the size field and end marker would supply 15 and the ID3v1 tag the other 40, so a
// plain file read would succeed. In the last case only 3 bytes of an 8-byte header are left in the
// body.
TEST(Lyrics3Tag, a_field_running_past_the_tag_body_ends_the_tag_and_keeps_what_was_read_before) {
  // Each tag's size counts only the bytes of its fields: whatever a field
  // claims beyond them would be the size field, the end marker and the ID3v1 tag.
  struct Case {
    const char* what;
    std::vector<std::string> fields;
  } cases[] = {
      {"data past the body", {Lyrics3v2Field("LYR", "kept line"), Lyrics3v2Header("INF", "00060") + "short"}},
      {"lyrics past the body", {Lyrics3v2Field("INF", "kept info"), Lyrics3v2Header("LYR", "00040")}},
      {"a header past the body", {Lyrics3v2Field("LYR", "kept line"), "INF"}},
  };
  for (const Case& c : cases) {
    TLoaded t(Lyrics3v2Tag(c.fields));
    EXPECT_FALSE(t.found) << c.what;
    EXPECT_EQ(t.doc.Lyrics3Ver(), 2) << c.what;
    // Both lists are joined because the cases keep their good field in different ones. The checks
    // below then ask for exactly one line, starting with "kept", and no trace of the end marker or
    // of the ID3v1 tag.
    std::string all = t.lines.Text() + t.info.Text();
    EXPECT_EQ(all.find("LYRICS200"), std::string::npos) << c.what;
    EXPECT_EQ(all.find("TAG"), std::string::npos) << c.what;
    EXPECT_EQ(all.find("kept"), 0u) << c.what;
    EXPECT_EQ(t.lines.Count() + t.info.Count(), 1u) << c.what;
  }
}

TEST(Lyrics3Tag, lyrics_with_lf_or_cr_only_line_ends_are_split_into_lines) {
  // The doubled line end must give one empty line, while the one that closes the text must not add
  // another. CR LF counts as a single end; taken as two, it would put an empty line after each
  // real one.
  for (std::string eol : {"\n", "\r", "\r\n"}) {
    TLoaded t(
        Lyrics3v2Tag({Lyrics3v2Field("LYR", "[00:01]one" + eol + "[00:02]two  " + eol + eol + "three" + eol),
                      Lyrics3v2Field("INF", "first" + eol + "second")}));
    EXPECT_TRUE(t.found);
    EXPECT_EQ(Items(t.lines), (std::vector<std::string>{"[00:01]one", "[00:02]two", "", "three"}))
        << int(eol.back());
    EXPECT_EQ(Items(t.info), (std::vector<std::string>{"first", "second"})) << int(eol.back());
  }
}

TEST(Lyrics3Tag, single_values_end_at_their_first_nul) {
  std::string title30 = "A title that is thirty chars..";
  // The NUL is built by count and character, since a literal "\0" turned into a string would end
  // at once and add nothing.
  auto nulThen = [](std::string value, std::string after) { return value + std::string(1, '\0') + after; };
  // The cut comes before the comparison with the 30-character ID3v1 text. The title keeps 38
  // characters and counts as an extension; the artist shrinks to exactly 30 and the album to none,
  // so neither is kept and the ID3v1 album still shows.
  TLoaded t(Lyrics3v2Tag({Lyrics3v2Field("AUT", nulThen("The Writer", "and what followed")),
                          Lyrics3v2Field("ETT", nulThen(title30 + " goes on", "hidden")),
                          Lyrics3v2Field("EAR", nulThen(title30, " and more that is hidden")),
                          Lyrics3v2Field("EAL", nulThen("", title30 + " hidden"))}),
            {title30, title30, title30});
  EXPECT_TRUE(t.found);
  EXPECT_EQ(t.doc.LyricsAuthor(), "The Writer");
  EXPECT_EQ(t.doc.ExtTitle(), title30 + " goes on");
  EXPECT_EQ(t.doc.ID3Title(), title30 + " goes on");
  // Cut at the NUL, neither is longer than the ID3v1 field any more.
  EXPECT_TRUE(t.doc.ExtArtist().empty());
  EXPECT_TRUE(t.doc.ExtAlbum().empty());
  EXPECT_EQ(t.doc.ID3Album(), title30);
}

// A repeated field starts its list afresh instead of adding to it, so the last one in the tag
// wins.
TEST(Lyrics3Tag, a_later_field_of_the_same_id_replaces_the_earlier_lines) {
  TLoaded t(Lyrics3v2Tag({Lyrics3v2Field("LYR", "old\r\nlines"), Lyrics3v2Field("LYR", "new")}));
  EXPECT_EQ(Items(t.lines), (std::vector<std::string>{"new"}));
}

TEST(Lyrics3Tag, text_fields_end_at_their_first_nul_and_the_author_keeps250_bytes) {
  // The explicit length 12 (5 + 1 + 6) carries the NUL and the text after it into the field;
  // without it the string would end at "shown" and test nothing.
  TLoaded t(Lyrics3v2Tag({Lyrics3v2Field("LYR", std::string("shown\0hidden", 12)),
                          Lyrics3v2Field("AUT", std::string(300, 'w'))}));
  EXPECT_EQ(Items(t.lines), (std::vector<std::string>{"shown"}));
  EXPECT_EQ(t.doc.LyricsAuthor(), std::string(250, 'w'));
}

// An extended value is kept only if it is longer than the ID3v1 text and begins with it. The
// 20-character case fails on length, the third on its wording although it is long enough. The
// artist gets an "x" in front, so it fails in each case and shows that the three fields are judged
// separately.
TEST(Lyrics3Tag, extended_fields_survive_only_where_they_continue_the_id3v1_text) {
  std::string title30 = "A title that is thirty chars..";
  std::string ett45 = title30 + "and fifteen more";
  // The joined text has 46 characters; cutting it to 45 gives the length that the name promises.
  ett45.resize(45);
  struct Case {
    const char* what;
    std::string field;
    std::string ext;
    std::string shown;
  } cases[] = {
      {"continues the field", ett45, ett45, ett45},
      {"only twenty characters", title30.substr(0, 20), "", title30},
      {"begins otherwise", "Another title, which also runs on for long", "", title30},
  };
  for (const Case& c : cases) {
    TLoaded t(Lyrics3v2Tag({Lyrics3v2Field("ETT", c.field), Lyrics3v2Field("EAR", "x" + c.field),
                            Lyrics3v2Field("EAL", c.field)}),
              {title30, title30, title30});
    EXPECT_EQ(t.doc.ExtTitle(), c.ext) << c.what;
    EXPECT_EQ(t.doc.ID3Title(), c.shown) << c.what;
    EXPECT_EQ(t.doc.ExtAlbum(), c.ext) << c.what;
    EXPECT_TRUE(t.doc.ExtArtist().empty()) << c.what;  // its text begins with another letter
    EXPECT_EQ(t.doc.ID3Artist(), title30) << c.what;
  }
}

// One document reads two files in turn. The second has no Lyrics3 tag, so its read returns false,
// yet it must still clear the author and the extended title, or the first song's values would show
// for the second.
TEST(Lyrics3Tag, each_read_starts_from_empty_extended_fields_and_author) {
  test::TTempDir dir;
  std::string title30(30, 't');
  TMP3TagFile doc(nullptr);
  doc.SetFileName(dir.Write("a.mp3", test::Mp3Bytes(100,
                                                    Lyrics3v2Tag({Lyrics3v2Field("AUT", "Writer"),
                                                                  Lyrics3v2Field("ETT", title30 + "more")}),
                                                    {title30})));
  // There is no OpenFile call here: both reads also work on a document that has only been given a
  // file name.
  ASSERT_TRUE(doc.ReadID3Tag());
  ASSERT_TRUE(doc.ReadLyrics3Tag(nullptr, nullptr, nullptr));  // no lists: only the document changes
  EXPECT_EQ(doc.LyricsAuthor(), "Writer");
  EXPECT_EQ(doc.ExtTitle(), title30 + "more");
  doc.SetFileName(dir.Write("b.mp3", test::Mp3Bytes(100, "", {title30})));
  EXPECT_EQ(doc.LyricsAuthor(), "Writer");  // a new name alone keeps them
  ASSERT_TRUE(doc.ReadID3Tag());
  EXPECT_FALSE(doc.ReadLyrics3Tag(nullptr, nullptr, nullptr));
  EXPECT_TRUE(doc.LyricsAuthor().empty());
  EXPECT_TRUE(doc.ExtTitle().empty());
  EXPECT_EQ(doc.ID3Title(), title30);
}

// The window includes both markers: 5080 bytes of text plus 11 for LYRICSBEGIN and 9 for LYRICSEND
// make exactly 5100, and one byte more pushes the start of the begin marker outside. With no audio
// the file is shorter than the window, which must then start at the file's first byte. An empty
// text is still a tag.
TEST(Lyrics3Tag, version1_text_is_found_only_within_the_last5100_bytes_before_the_id3v1_tag) {
  struct Case {
    std::size_t textBytes;
    std::size_t audio;
    bool found;
  } cases[] = {{5080, 1000, true}, {5081, 1000, false}, {10, 0, true}, {0, 0, true}};
  for (const Case& c : cases) {
    std::string text(c.textBytes, 'v');
    // A CR at offsets 70, 141 and so on makes lines of 70 characters, so the first line can be
    // checked where the text is longer than 70 bytes.
    for (std::size_t i = 70; i < text.size(); i += 71) text[i] = '\r';
    TLoaded t(Lyrics3v1Tag(text), {"T"}, c.audio);
    EXPECT_EQ(t.found, c.found) << c.textBytes << " after " << c.audio;
    // Unlike version 2, the end marker alone does not set the version: without a begin marker in
    // reach it stays 0.
    EXPECT_EQ(t.doc.Lyrics3Ver(), c.found ? 1 : 0) << c.textBytes;
    if (c.found && c.textBytes > 70) {
      EXPECT_EQ(t.lines[0], std::string(70, 'v'));
    }
  }
}

// Text that no line end closes is taken over unchanged: the tab, the control character and the
// trailing blank all stay, though a line with an end would have them cleaned.
TEST(Lyrics3Tag, version1_text_without_line_end_is_one_line_of_the_whole_text) {
  TLoaded t(Lyrics3v1Tag("one\ttwo\x01three "));
  EXPECT_TRUE(t.found);
  EXPECT_EQ(t.doc.Lyrics3Ver(), 1);
  EXPECT_EQ(Items(t.lines), (std::vector<std::string>{"one\ttwo\x01three "}));
  EXPECT_EQ(t.info.Count(), 0u);
}

TEST(Lyrics3Tag, version1_without_begin_marker_is_no_tag) {
  TLoaded t("lyrics without a beginningLYRICSEND");
  EXPECT_FALSE(t.found);
  EXPECT_EQ(t.doc.Lyrics3Ver(), 0);
}

TEST(Lyrics3Tag, a_file_too_short_for_a_footer_has_no_tag) {
  test::TTempDir dir;
  TMP3TagFile doc(nullptr);
  // The 9-byte marker and the 128-byte ID3v1 tag fill the file. The marker is recognised, so the
  // version becomes 2, but the read fails for want of the six size digits.
  doc.SetFileName(dir.Write("s.mp3", "LYRICS200" + test::ID3v1Bytes({"T"})));  // 137 bytes exactly
  ASSERT_TRUE(doc.ReadID3Tag());
  EXPECT_FALSE(doc.ReadLyrics3Tag(nullptr, nullptr, nullptr));  // no size field in front
  EXPECT_EQ(doc.Lyrics3Ver(), 2);
  // One byte less leaves no room for a whole marker. The same document goes back from version 2 to
  // 0, so the version is set anew by each read.
  doc.SetFileName(dir.Write("t.mp3", "YRICS200" + test::ID3v1Bytes({"T"})));
  ASSERT_TRUE(doc.ReadID3Tag());
  EXPECT_FALSE(doc.ReadLyrics3Tag(nullptr, nullptr, nullptr));
  EXPECT_EQ(doc.Lyrics3Ver(), 0);
}

// Cleaning applies to lines that have an end: tabs and control characters become blanks, and
// blanks at the end are trimmed. A line of nothing but blanks keeps one, while an empty line stays
// empty. A last line without an end is left as it is. LF followed by CR is two ends, and empty
// text still gives one empty line.
TEST(SplitTagText, ends_lines_at_crlf_or_crlf_and_cleans_them) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\r\ntwo  \r\nthree", {"one", "two", "three"}},
      {"tab\there\r\n", {"tab here"}},
      {"   \r\nx", {" ", "x"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"lone\nLF\r\n", {"lone", "LF"}},
      {"LF only\nnext\n", {"LF only", "next"}},
      {"CR only\rnext\r", {"CR only", "next"}},
      {"a\n\nb\r\rc\n\rd", {"a", "", "b", "", "c", "", "d"}},
      {"two  \n\x01\t\nlast\tone", {"two", " ", "last\tone"}},
      {"\t\x01\r\n", {" "}},
      {"last\tline kept\x01 ", {"last\tline kept\x01 "}},
      {std::string("before\0after\r\n", 14), {"before"}},
      {"", {""}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) {
    TStringList lines;
    // The leftover line shows that the split replaces the contents of the list.
    lines.Add("left over");
    SplitTagText(c.text, lines);
    EXPECT_EQ(Items(lines), c.lines) << c.text;
  }
}

// The 99 characters past the limit are dropped, not wrapped onto a further line, and reading goes
// on after the line end.
TEST(SplitTagText, a_line_longer_than500_characters_keeps501) {
  TStringList lines;
  SplitTagText(std::string(600, 'a') + "\r\nnext\r\n", lines);
  ASSERT_EQ(lines.Count(), 2u);
  EXPECT_EQ(lines[0], std::string(501, 'a'));
  EXPECT_EQ(lines[1], "next");
  // Blanks at the cut are trimmed like those at a line end.
  SplitTagText(std::string(498, 'b') + "    " + std::string(100, 'c') + "\r\n", lines);
  EXPECT_EQ(lines[0], std::string(498, 'b'));
  // A line ended by a lone LF is held to the same limit.
  SplitTagText(std::string(600, 'e') + "\nnext", lines);
  ASSERT_EQ(lines.Count(), 2u);
  EXPECT_EQ(lines[0], std::string(501, 'e'));
  EXPECT_EQ(lines[1], "next");
  // A last line without CR has no limit.
  SplitTagText(std::string(700, 'd'), lines);
  EXPECT_EQ(lines[0].size(), 700u);
}

// The limit of 501 counts characters, not bytes: 501 two-byte letters keep 1002 bytes. With an
// ASCII letter in front, 500 of them remain, 1001 bytes in all.
TEST(SplitTagText, counts_the_characters_of_utf8_and_keeps_each_whole) {
  std::string alef600, alef501;
  for (int i = 0; i < 600; ++i) alef600 += "\xD7\x90";
  for (int i = 0; i < 501; ++i) alef501 += "\xD7\x90";
  TStringList lines;
  SplitTagText(alef600 + "\r\nnext", lines);
  ASSERT_EQ(lines.Count(), 2u);
  EXPECT_EQ(lines[0], alef501);
  // One ASCII letter first: the cut falls in the middle of the bytes, between characters.
  SplitTagText("a" + alef600 + "\r\n", lines);
  EXPECT_EQ(lines[0], "a" + alef501.substr(2));
  // The 501st character is a musical note of four bytes: all four stay.
  SplitTagText(std::string(500, 'x') + "\xF0\x9F\x8E\xB5" + std::string(50, 'y') + "\r\n", lines);
  EXPECT_EQ(lines[0], std::string(500, 'x') + "\xF0\x9F\x8E\xB5");
}

// Only the first two pairs of bars separate columns; later ones stay in the third. An empty column
// in front of a separator becomes a blank, but an empty last one stays empty. The entry is cut to
// 255 bytes beforehand: 250 + 2 + 1 + 2 uses them up, so the time stamp of the last case is lost.
TEST(PictureEntries, are_rewritten_into_three_tab_separated_columns) {
  struct Case {
    std::string entry;
    std::string result;
  } cases[] = {
      {"pic.jpg||A picture||[01:05]", "pic.jpg\tA picture\t[01:05]"},
      {"||A picture", " \tA picture"},
      {"pic.jpg||||[00:10]", "pic.jpg\t \t[00:10]"},
      {"no bars here", "no bars here"},
      {"a||b||c||d", "a\tb\tc||d"},
      {"||", " \t"},
      {std::string(300, 'n'), std::string(255, 'n')},
      {std::string(254, 'n') + "||desc", std::string(254, 'n') + "|"},  // cut before the bars are seen
      {std::string(250, 'n') + "||d||[00:01]", std::string(250, 'n') + "\td\t"},
  };
  TStringList images;
  for (const Case& c : cases) images.Add(c.entry);
  NormalizeImageEntries(images);
  // Entries are rewritten in place, one for one, which lets the index pair each with its case.
  for (std::size_t i = 0; i < images.Count(); ++i) EXPECT_EQ(images[i], cases[i].result) << i;
}

// The helpers themselves are strict about case: "lyr" gives 0 and "lyricsbegin" gives -1, though
// the tag reader accepts a lower-case id and a mixed-case begin marker. Of two begin markers the
// first is reported, and -1 means none, since 0 is a valid position.
TEST(Lyrics3Helpers, field_ids_and_the_begin_marker) {
  const char* ids[] = {"IND", "LYR", "INF", "AUT", "EAL", "EAR", "ETT", "IMG"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Lyrics3FieldIndex(ids[i]), i + 1);
  for (const char* other : {"CRC", "lyr", "", "LY", "LYRX"}) EXPECT_EQ(Lyrics3FieldIndex(other), 0) << other;
  EXPECT_EQ(FindLyricsBegin("xxLYRICSBEGINyyLYRICSBEGIN"), 2);
  EXPECT_EQ(FindLyricsBegin("LYRICSBEGIN"), 0);
  EXPECT_EQ(FindLyricsBegin("xxLYRICSBEGI"), -1);
  EXPECT_EQ(FindLyricsBegin("lyricsbegin"), -1);
  EXPECT_EQ(FindLyricsBegin(""), -1);
}

}  // namespace
}  // namespace cantava
