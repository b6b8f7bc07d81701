// MP3 files with Lyrics3 tags written by other programs.
#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "tags/tags.h"

namespace cantava {
namespace {

// Loads one file the way each test needs it: open, ID3v1 tag, Lyrics3 tag, close. The results stay
// in the members, so the tests read them after the file is closed. The order matters for the text
// fields, since ReadLyrics3Tag can replace a short ID3v1 title or album with its extended form.
struct TRealLoad {
  TMP3TagFile doc{nullptr};
  TStringList lines, info, images;
  bool id3 = false;
  bool lyrics3 = false;

  explicit TRealLoad(const std::string& name) {
    doc.SetFileName(test::RealTestData("lyrics3/" + name));
    // EXPECT and not ASSERT, because a gtest ASSERT returns from the function and does not compile
    // in a constructor. After a failed open the reads below still run, so the tests check the two
    // flags themselves.
    EXPECT_TRUE(doc.OpenFile(true)) << name;
    id3 = doc.ReadID3Tag();
    // The window looks for Lyrics3 only behind an ID3v1 tag; the reader is
    // asked here in any case, to see that it finds nothing it should not.
    lyrics3 = doc.ReadLyrics3Tag(&lines, &info, &images);
    doc.CloseFile();
  }
};

TEST(RealLyrics3Files, a_rip_with_ap_ev2_keeps_the_extended_title_that_continues_the_id3v1_title) {
  TRealLoad t("mm_APEv2+Lyrics3v2.mp3");
  ASSERT_TRUE(t.id3);
  EXPECT_TRUE(t.lyrics3);
  EXPECT_EQ(t.doc.Lyrics3Ver(), 2);
  EXPECT_EQ(t.doc.ExtTitle(), "Secret Laboratory (Rootah Version)");
  // The title has 34 characters and an ID3v1 title field holds 30, so the full text here shows
  // that ID3Title gives the extended title once the Lyrics3 tag is read.
  EXPECT_EQ(t.doc.ID3Title(), "Secret Laboratory (Rootah Version)");
  EXPECT_EQ(t.doc.ID3Artist(), "Dub Syndicate");
  EXPECT_EQ(t.doc.ID3Album(), "Jahtarian Dubbers Vol. 3");
  EXPECT_EQ(t.doc.ID3Year(), "2012");
  EXPECT_EQ(t.doc.ID3GenreText(), "Reggae");
  EXPECT_EQ(t.lines.Count(), 0u);
  EXPECT_EQ(t.images.Count(), 0u);
}

TEST(RealLyrics3Files, an_extended_album_with_blanks_at_both_ends_is_kept_as_it_stands) {
  TRealLoad t("autotag2_id3v1_lyrics3v2_apev2.mp3");
  ASSERT_TRUE(t.id3);
  EXPECT_TRUE(t.lyrics3);  // the CRC field is skipped
  // 52 characters with the blank at each end; trimming either one would break both comparisons.
  const std::string album = " Absolute Power Metal-The Definitive Collection 5CD ";
  EXPECT_EQ(t.doc.ExtAlbum(), album);
  EXPECT_EQ(t.doc.ID3Album(), album);
  EXPECT_EQ(t.doc.ID3Title(), "Avantasia-Breaking Away");
  EXPECT_EQ(t.doc.ID3Artist(), "VA");
  EXPECT_EQ(t.doc.ID3GenreText(), "Metal");
}

TEST(RealLyrics3Files, extended_fields_that_do_not_continue_the_short_ones_are_dropped) {
  TRealLoad t("jmeta_embedded.mp3");
  ASSERT_TRUE(t.id3);
  EXPECT_TRUE(t.lyrics3);
  EXPECT_EQ(t.doc.Lyrics3Ver(), 2);
  // The dropped fields read as empty, and ID3Title and ID3Album then give the short ID3v1 texts.
  EXPECT_TRUE(t.doc.ExtTitle().empty());
  EXPECT_TRUE(t.doc.ExtAlbum().empty());
  EXPECT_EQ(t.doc.ID3Title(), "Short Title");
  EXPECT_EQ(t.doc.ID3Album(), "Short Album");
  EXPECT_EQ(t.doc.ID3Comments(), "a comment");
}

TEST(RealLyrics3Files, tags_without_an_id3v1_tag_behind_them_are_not_found) {
  for (const char* name :
       {"autotag2_lyrics3v2.mp3", "autotag2_lyrics3v1.mp3", "jmeta_Lyrics3v2_FILE_01.bin"}) {
    TRealLoad t(name);
    EXPECT_FALSE(t.id3) << name;
    EXPECT_FALSE(t.lyrics3) << name;
    EXPECT_EQ(t.doc.Lyrics3Ver(), 0) << name;
    EXPECT_EQ(t.lines.Count(), 0u) << name;
  }
}

}  // namespace
}  // namespace cantava
