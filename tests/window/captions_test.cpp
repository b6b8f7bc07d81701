// The window's caption in each situation, and which situation a track is in.
#include <gtest/gtest.h>

#include "window/captions.h"

namespace cantava {
namespace {

// The caption is made in two steps, and a table pins each: TrackCaptionCase turns four facts about
// a track into a case, and CaptionText turns a case and a file name into the text. The first three
// rows are passed a file name too, but their captions leave it out.
TEST(Captions, every_row_of_the_caption_table) {
  struct {
    TCaptionCase which;
    const char* expected;
  } const rows[] = {
      {TCaptionCase::BeforeFirstLoad, "Lyrics"},
      {TCaptionCase::WinampClosed, "Lyrics (Winamp closed)"},
      {TCaptionCase::PlaylistNotFound, "Lyrics (Winamp Playlist not Found)"},
      {TCaptionCase::TagNoLyrics, "Lyrics3 - song.mp3 [no lyrics]"},
      {TCaptionCase::NoTagNoLyrics, "Lyrics3 - song.mp3 [no tag]"},
      {TCaptionCase::TagLyrics, "Lyrics3 - song.mp3"},
      {TCaptionCase::NoTagLyrics, "Lyrics3 - song.mp3 [no tag]"},
      {TCaptionCase::TagTimeStamps, "Lyrics3 - song.mp3 [TS]"},
      {TCaptionCase::NoTagTimeStamps, "Lyrics3 - song.mp3 [TS, no Tag]"},
  };
  for (const auto& row : rows) EXPECT_EQ(CaptionText(row.which, "song.mp3"), row.expected);
}

// Stamps outrank plain words, and the tag then picks the variant. Only when nothing was found does
// a missing tag show without words. Stamps without words are not in the table.
TEST(Captions, a_track_is_placed_by_its_tag_what_was_found_its_words_and_stamps) {
  struct {
    bool tag, found, words, stamps;
    TCaptionCase expected;
  } const rows[] = {
      {true, false, false, false, TCaptionCase::TagNoLyrics},
      {false, false, false, false, TCaptionCase::NoTagNoLyrics},
      // A Lyrics3 tag or lyric file that held no words says so, tag or not.
      {true, true, false, false, TCaptionCase::TagNoLyrics},
      {false, true, false, false, TCaptionCase::TagNoLyrics},
      {true, true, true, false, TCaptionCase::TagLyrics},
      {false, true, true, false, TCaptionCase::NoTagLyrics},
      {true, true, true, true, TCaptionCase::TagTimeStamps},
      {false, true, true, true, TCaptionCase::NoTagTimeStamps},
  };
  // The four flags are printed in a row, so a failure ending in 0110 names the row with found and
  // words set.
  for (const auto& row : rows)
    EXPECT_EQ(TrackCaptionCase(row.tag, row.found, row.words, row.stamps), row.expected)
        << row.tag << row.found << row.words << row.stamps;
}

}  // namespace
}  // namespace cantava
