// The track document and its ID3v1 record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"

namespace cantava {
namespace {

using test::ID3v1Bytes;
using test::TID3v1Fields;
using test::TTempDir;

// Builds the string from a pointer and a count of 30, so NUL bytes inside the field are kept.
// ID3Title() stops at the first NUL, so checks of the raw field bytes go through here instead.
std::string TitleBytes(const TMP3TagFile& doc) {
  return std::string(doc.ID3Data().Title, 30);
}

TEST(TrackDocument, starts_without_file_tag_or_search_path_and_with_the_genre_table) {
  TComponent owner;
  TMP3TagFile& doc = MakeComponent<TMP3TagFile>(owner);
  EXPECT_EQ(doc.Owner(), &owner);
  EXPECT_TRUE(doc.FileName().empty());
  EXPECT_EQ(doc.FileHandle(), -1);
  EXPECT_FALSE(doc.ID3TagValid());
  EXPECT_EQ(doc.Lyrics3Ver(), 0);
  EXPECT_TRUE(doc.LRCSearchPath().empty());
  EXPECT_TRUE(doc.ID3Title().empty());
  EXPECT_TRUE(doc.ID3Year().empty());
  // With no tag the genre answers 255, although the genre byte in the zeroed record is 0. Once a
  // setter has started a record the same byte answers 0, which the table calls Blues.
  EXPECT_EQ(doc.ID3Genre(), 255);
  EXPECT_TRUE(doc.ID3GenreText().empty());
  EXPECT_EQ(doc.GenreList().Count(), 142u);
  const TID3v1Record zero{};
  EXPECT_EQ(std::memcmp(&doc.ID3Data(), &zero, sizeof zero), 0);
}

TEST(TrackDocument, genre_table_numbers_every_name_by_its_place) {
  TMP3TagFile doc(nullptr);
  for (std::size_t i = 0; i < doc.GenreList().Count(); ++i)
    EXPECT_EQ(doc.GenreList().Objects(i), static_cast<TStringList::TObject>(i));
  // The picks cover both ends, 0 and 141, and places in between, so a name added or dropped shifts
  // the later ones. Spelling is compared as it stands: 67 and 93 spell their first word
  // differently, and making the two alike in the table fails here.
  struct Case {
    std::size_t number;
    const char* name;
  } cases[] = {{0, "Blues"},
               {9, "Metal"},
               {14, "R&B"},
               {29, "Jazz+Funk"},
               {67, "Psychadelic"},
               {79, "Hard Rock"},
               {80, "Folk"},
               {93, "Psychedelic Rock"},
               {127, "Drum & Bass"},
               {136, "Christian Gangsta Rap"},
               {140, "Contemporary Christian"},
               {141, "Christian Rock"}};
  for (const Case& c : cases) EXPECT_EQ(doc.GenreList()[c.number], c.name) << c.number;
}

TEST(TrackDocument, genre_text_answers_the_table_name_or_empty_past_it) {
  // The table holds numbers 0 to 141, so 142 is the first one past it. The number must be kept
  // even when it has no text, which is why both getters are checked.
  struct Case {
    std::uint8_t genre;
    const char* text;
  } cases[] = {{0, "Blues"}, {17, "Rock"}, {141, "Christian Rock"}, {142, ""}, {254, ""}, {255, ""}};
  for (const Case& c : cases) {
    TMP3TagFile doc(nullptr);
    doc.SetID3Genre(c.genre);
    EXPECT_EQ(doc.ID3Genre(), c.genre);
    EXPECT_EQ(doc.ID3GenreText(), c.text) << int(c.genre);
  }
}

TEST(TrackDocument, reads_the_fields_of_the_last128_bytes) {
  TTempDir dir;
  TID3v1Fields f{"Title", "Artist", "Album", "1999", "A comment", 13};
  // The audio in front puts the record at offset 1000 of a 1128-byte file, so it has to be located
  // from the end.
  std::string path = dir.Write("song.mp3", test::FakeAudio(1000) + ID3v1Bytes(f));
  TMP3TagFile doc(nullptr);
  doc.SetFileName(path);
  ASSERT_TRUE(doc.ReadID3Tag());
  EXPECT_TRUE(doc.ID3TagValid());
  EXPECT_EQ(doc.ID3Title(), "Title");
  EXPECT_EQ(doc.ID3Artist(), "Artist");
  EXPECT_EQ(doc.ID3Album(), "Album");
  EXPECT_EQ(doc.ID3Year(), "1999");
  EXPECT_EQ(doc.ID3Comments(), "A comment");
  EXPECT_EQ(doc.ID3Genre(), 13);
  EXPECT_EQ(doc.ID3GenreText(), "Pop");
  // The read opened the file for itself and closed it again.
  EXPECT_EQ(doc.FileHandle(), -1);
  EXPECT_EQ(doc.FileName(), path);
}

TEST(TrackDocument, field_text_stops_at_nul_and_loses_blanks_and_controls_at_both_ends) {
  struct Case {
    std::string field;
    std::string read;
  } cases[] = {
      {std::string("Hello\0junk here", 15), "Hello"},
      {std::string(30, ' '), ""},
      {std::string("  \t\x01Hi there\r\n  "), "Hi there"},
      {std::string(30, 'x'), std::string(30, 'x')},  // a full field has no terminator
      {std::string("\0Hidden", 7), ""},
      // 8-bit text, read in the system's code page (1252 here), as UTF-8
      {std::string("caf\xE9 \xE0 la carte"), "caf\xC3\xA9 \xC3\xA0 la carte"},
  };
  TTempDir dir;
  for (const Case& c : cases) {
    std::string bytes = ID3v1Bytes({});
    // Offset 3 is where the title begins, after the three-byte marker. As many bytes are replaced
    // as are put in, so the record stays 128 bytes long and the later fields keep their places:
    // the 15-byte case covers bytes 3 to 17.
    bytes.replace(3, c.field.size(), c.field);
    TMP3TagFile doc(nullptr);
    doc.SetFileName(dir.Write("f.mp3", test::FakeAudio(10) + bytes));
    ASSERT_TRUE(doc.ReadID3Tag());
    EXPECT_EQ(doc.ID3Title(), c.read);
  }
}

TEST(TrackDocument, files_without_an_id3v1_marker_have_no_tag) {
  TTempDir dir;
  // Each case misses by one condition. The 127-byte file begins with the marker but is one byte
  // short of a record; with the extra x behind it, the last 128 bytes begin with AG instead of
  // TAG.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"lower-case marker", test::FakeAudio(500) + ID3v1Bytes({"Title"}, "tag")},
      {"127 bytes", ID3v1Bytes({"Title"}).substr(0, 127)},
      {"empty file", ""},
      {"marker one byte early", test::FakeAudio(500) + ID3v1Bytes({"Title"}) + "x"},
  };
  for (const Case& c : cases) {
    TMP3TagFile doc(nullptr);
    doc.SetFileName(dir.Write("f.mp3", c.bytes));
    EXPECT_FALSE(doc.ReadID3Tag()) << c.what;
    EXPECT_FALSE(doc.ID3TagValid()) << c.what;
    EXPECT_TRUE(doc.ID3Title().empty()) << c.what;
    EXPECT_EQ(doc.ID3Genre(), 255) << c.what;
    // The lower-case case has a title in its last 128 bytes, so comparing the whole record shows
    // that bytes read from the file and then rejected do not stay behind in the document.
    const TID3v1Record zero{};
    EXPECT_EQ(std::memcmp(&doc.ID3Data(), &zero, sizeof zero), 0) << c.what;
  }
}

TEST(TrackDocument, a_file_too_short_to_hold_a_tag_leaves_the_record_as_it_was) {
  TTempDir dir;
  TMP3TagFile doc(nullptr);
  doc.SetFileName(dir.Write("short.mp3", "TAG tiny"));
  ASSERT_TRUE(doc.OpenFile(true));
  // The setter makes the tag valid in memory. The failed read then takes the validity away but not
  // the bytes, so the getter below answers empty while ID3Data() still holds these 14 characters.
  doc.SetID3Title("kept in memory");
  EXPECT_FALSE(doc.ReadID3Tag());
  EXPECT_FALSE(doc.ID3TagValid());
  EXPECT_TRUE(doc.ID3Title().empty());
  EXPECT_EQ(std::string(doc.ID3Data().Title, 14), "kept in memory");
  EXPECT_GE(doc.FileHandle(), 0);
}

TEST(TrackDocument, exactly_the_tag_itself_is_a_file_with_a_tag) {
  TTempDir dir;
  TMP3TagFile doc(nullptr);
  // Together with the 127-byte case above this fixes the lower limit: 128 bytes are enough, with
  // no audio in front.
  doc.SetFileName(dir.Write("f.mp3", ID3v1Bytes({"Only"})));
  EXPECT_TRUE(doc.ReadID3Tag());
  EXPECT_EQ(doc.ID3Title(), "Only");
}

TEST(TrackDocument, opening_fails_without_a_name_or_a_file) {
  TTempDir dir;
  TMP3TagFile doc(nullptr);
  EXPECT_FALSE(doc.OpenFile(true));
  EXPECT_FALSE(doc.ReadID3Tag());
  doc.SetFileName(dir.File("missing.mp3"));
  EXPECT_FALSE(doc.OpenFile(true));
  EXPECT_EQ(doc.FileHandle(), -1);
  EXPECT_FALSE(doc.ReadID3Tag());
  doc.SetFileName(dir.Path());  // a folder is not a file
  EXPECT_FALSE(doc.OpenFile(true));
}

TEST(TrackDocument, a_file_the_caller_opened_stays_open_across_reads) {
  TTempDir dir;
  TMP3TagFile doc(nullptr);
  doc.SetFileName(dir.Write("f.mp3", test::FakeAudio(300) + ID3v1Bytes({"T"})));
  ASSERT_TRUE(doc.OpenFile(true));
  // Saved so that the check after the reads can ask for this same handle, not merely for some open
  // one. Reads close a file they opened themselves, but must leave one the caller opened.
  std::int32_t handle = doc.FileHandle();
  EXPECT_GE(handle, 0);
  EXPECT_TRUE(doc.ReadID3Tag());
  // The lists may be null. The answer is false because the file was built without a lyrics tag,
  // and a read that finds nothing must still leave the caller's handle open.
  EXPECT_FALSE(doc.ReadLyrics3Tag(nullptr, nullptr, nullptr));
  EXPECT_EQ(doc.FileHandle(), handle);
  doc.CloseFile();
  EXPECT_EQ(doc.FileHandle(), -1);
  doc.CloseFile();  // closing twice is harmless
  EXPECT_EQ(doc.FileHandle(), -1);
}

TEST(TrackDocument, setting_the_same_name_still_closes_the_file_and_clears_the_tag) {
  TTempDir dir;
  TMP3TagFile doc(nullptr);
  std::string path = dir.Write("f.mp3", test::FakeAudio(300) + ID3v1Bytes({"T"}));
  doc.SetFileName(path);
  ASSERT_TRUE(doc.OpenFile(true));
  ASSERT_TRUE(doc.ReadID3Tag());
  // If FileName() returns a reference, the argument is the very string the setter is about to
  // change, so clearing it before taking the new value would lose the name. The next check guards
  // against that.
  doc.SetFileName(doc.FileName());
  EXPECT_EQ(doc.FileName(), path);
  EXPECT_EQ(doc.FileHandle(), -1);
  EXPECT_FALSE(doc.ID3TagValid());
  EXPECT_TRUE(doc.ID3Title().empty());
}

TEST(TrackDocument, clearing_the_tag_keeps_author_extended_fields_and_search_path) {
  TMP3TagFile doc(nullptr);
  doc.SetLyricsAuthor("Someone");
  doc.SetLRCSearchPath("C:\\Lyrics;D:\\More");
  // Forty characters exceed the 30-byte field, so the whole value is also kept as the extended
  // title. That copy must outlive the change of file name below, though the record itself becomes
  // invalid.
  doc.SetID3Title(std::string(40, 'a'));
  doc.SetFileName("x.mp3");
  EXPECT_EQ(doc.LyricsAuthor(), "Someone");
  EXPECT_EQ(doc.LRCSearchPath(), "C:\\Lyrics;D:\\More");
  EXPECT_EQ(doc.ExtTitle().size(), 40u);
  EXPECT_FALSE(doc.ID3TagValid());
  // This goes further than SetFileName: the file name is emptied as well, while the author still
  // stays.
  doc.ClearTagData();
  EXPECT_TRUE(doc.FileName().empty());
  EXPECT_EQ(doc.LyricsAuthor(), "Someone");
}

TEST(TrackDocument, a_long_title_fills_the_field_without_terminator_and_keeps_the_rest_as_extended_title) {
  TMP3TagFile doc(nullptr);
  std::string forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
  doc.SetID3Title(forty);
  EXPECT_TRUE(doc.ID3TagValid());
  EXPECT_EQ(TitleBytes(doc), forty.substr(0, 30));
  EXPECT_EQ(doc.ExtTitle(), forty);
  EXPECT_EQ(doc.ID3Title(), forty);
  // The short value must also drop the extended title, since the getter prefers that one and would
  // go on answering the old forty characters. The field then holds a, b and NUL, followed by the
  // old bytes from offset 3 on, beginning with 3456.
  doc.SetID3Title("ab");
  EXPECT_TRUE(doc.ExtTitle().empty());
  EXPECT_EQ(doc.ID3Title(), "ab");
  // The bytes after the terminator keep what they held.
  EXPECT_EQ(TitleBytes(doc), std::string("ab\0", 3) + forty.substr(3, 27));
}

TEST(TrackDocument, long_values_are_cut_to_their_fields) {
  TMP3TagFile doc(nullptr);
  doc.SetID3Year("20011");
  EXPECT_EQ(doc.ID3Year(), "2001");
  doc.SetID3Comments(std::string(45, 'c'));
  EXPECT_EQ(doc.ID3Comments(), std::string(30, 'c'));
  // Three lengths meet here: 300 characters go in, the record's field takes 30, and the extended
  // artist keeps 250, which is what the getter answers. Year and comments above have no extended
  // value and are simply cut.
  doc.SetID3Artist(std::string(300, 'r'));
  EXPECT_EQ(doc.ExtArtist().size(), 250u);
  EXPECT_EQ(doc.ID3Artist().size(), 250u);
  doc.SetID3Album(std::string(30, 'l'));  // exactly the width: no extended value
  EXPECT_TRUE(doc.ExtAlbum().empty());
  EXPECT_EQ(doc.ID3Album(), std::string(30, 'l'));
  // The neighbours of every field are untouched by the cut values.
  EXPECT_EQ(doc.ID3Genre(), 0);
  // Setters fill fields without writing the marker, so the three marker bytes of a record that was
  // started in memory remain NUL even though ID3TagValid() answers true.
  EXPECT_EQ(std::string(doc.ID3Data().Tag, 3), std::string(3, '\0'));
}

TEST(TrackDocument, a_setter_on_a_document_without_tag_starts_an_empty_record) {
  TMP3TagFile doc(nullptr);
  doc.SetID3Year("1984");
  EXPECT_TRUE(doc.ID3TagValid());
  // The new record starts as zeros, and genre 0 has a name. A document given nothing but a year
  // therefore reports Blues, not the 255 it answered before the setter ran.
  EXPECT_EQ(doc.ID3Genre(), 0);
  EXPECT_EQ(doc.ID3GenreText(), "Blues");
  EXPECT_TRUE(doc.ID3Title().empty());
  EXPECT_TRUE(doc.ID3Artist().empty());
  EXPECT_TRUE(doc.ID3Comments().empty());
  EXPECT_EQ(std::string(doc.ID3Data().Tag, 3), std::string(3, '\0'));
}

TEST(TrackDocument, setters_on_a_read_tag_keep_the_other_fields) {
  TTempDir dir;
  TMP3TagFile doc(nullptr);
  doc.SetFileName(dir.Write("f.mp3", ID3v1Bytes({"Title", "Artist", "Album", "1999", "C", 8})));
  ASSERT_TRUE(doc.ReadID3Tag());
  // The tag is already valid, so the setter must change its own field in the existing record.
  // Starting a new one, as it does without a tag, would lose the title, album and genre read from
  // the file.
  doc.SetID3Artist("Other");
  EXPECT_EQ(doc.ID3Artist(), "Other");
  EXPECT_EQ(doc.ID3Title(), "Title");
  EXPECT_EQ(doc.ID3Album(), "Album");
  EXPECT_EQ(doc.ID3GenreText(), "Jazz");
}

TEST(TrackDocument, nothing_it_does_writes_to_the_file) {
  TTempDir dir;
  std::string bytes = test::Mp3Bytes(2000, test::Lyrics3v2Tag({test::Lyrics3v2Field("LYR", "a\r\nb")}),
                                     {"Title", "Artist", "Album", "1999", "C", 8});
  std::string path = dir.Write("f.mp3", bytes);
  TMP3TagFile doc(nullptr);
  doc.SetFileName(path);
  ASSERT_TRUE(doc.OpenFile(false));  // even opened for writing
  TStringList lines, info, images;
  ASSERT_TRUE(doc.ReadID3Tag());
  ASSERT_TRUE(doc.ReadLyrics3Tag(&lines, &info, &images));
  // Fifty characters take the path of the extended title too, so both ways of storing a title are
  // exercised.
  doc.SetID3Title(std::string(50, 'n'));
  doc.SetID3Year("2024");
  doc.SetID3Genre(3);
  doc.SetID3Comments("changed");
  doc.CloseFile();
  // The comparison comes after CloseFile(), so that anything written on closing would show as
  // well.
  EXPECT_EQ(test::ReadWholeFile(path), bytes);
}

}  // namespace
}  // namespace cantava
