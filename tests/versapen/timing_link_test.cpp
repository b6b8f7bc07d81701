/*
 * Checks how TTimingLink turns Winamp's answers into line stamps and seeks, with TFakeWinamp in
 * Winamp's place. A test sets the fake's state, calls timing_, and then looks at the document, the
 * reported situation or the jumps the fake received. Stamps and seeks both depend on the playing
 * entry being the song given to SetSong, so the fixture starts with that song current.
 */
#include "versapen/timing_link.h"

#include <gtest/gtest.h>

#include "player/winamp_ipc.h"
#include "support/fake_winamp.h"
#include "support/test_paths.h"

using namespace cantava;
using cantava::test::TFakeWinamp;
using cantava::test::TTempDir;

namespace {

class TimingLink : public ::testing::Test {
 protected:
  // Winamp writes its playlist into its folder when asked, and answers 1 to
  // what it does not know.
  TimingLink() : link_(winamp_), timing_(link_) {
    winamp_.window = 0x77;
    winamp_.otherAnswer = 1;
    winamp_.playlistDir = &dir_;
    link_.SetWinampDir(dir_.Path());
    timing_.SetSong("C:\\Music\\Song.mp3");
    // The current entry, index 1, differs from the SetSong path in letter case and slashes, so the
    // tests that keep it also rely on such names matching.
    winamp_.playlist = {"C:\\Music\\Before.mp3", "c:/music/SONG.MP3"};
    winamp_.playlistIndex = 1;
    doc_.SetLines({{"one", {}, {}}, {"two", {}, {}}});
  }
  TTempDir dir_;
  TFakeWinamp winamp_;
  TPlayerLink link_;
  TTimingLink timing_;
  TLyricDocument doc_;
};

TEST_F(TimingLink, stamps_our_song_with_winamps_position_playing_or_paused) {
  bool stamped = false;
  winamp_.positionMs = 1234;
  TPlayerReading r = timing_.StampNow(doc_, stamped);
  EXPECT_TRUE(stamped);
  EXPECT_EQ(r.situation, TPlayerSituation::Ours);
  winamp_.playState = 3;  // paused
  winamp_.positionMs = 2500;
  // The first stamp moved the document on to its next line, so this one lands on "two" without any
  // step in between.
  timing_.StampNow(doc_, stamped);
  EXPECT_TRUE(stamped);
  EXPECT_EQ(doc_.Lines()[0].ms, 1234);
  EXPECT_EQ(doc_.Lines()[1].ms, 2500);
}

TEST_F(TimingLink, stamps_nothing_while_winamp_is_elsewhere_and_says_why) {
  struct Case {
    const char* name;
    bool running;
    std::intptr_t state;
    int current;
    TPlayerSituation situation;
    // Each case departs from the fixture's playing state in one way only. Index 5 lies outside the
    // two-entry playlist, so there is no name to report.
    const char* says;
  } cases[] = {
      {"closed", false, 1, 1, TPlayerSituation::Closed, "not running"},
      {"stopped", true, 0, 1, TPlayerSituation::Stopped, "stopped"},
      {"another song", true, 1, 0, TPlayerSituation::OtherSong, "another song (Before.mp3)"},
      {"no entry", true, 1, 5, TPlayerSituation::OtherSong, "does not say"},
  };
  for (const Case& c : cases) {
    winamp_.running = c.running;
    winamp_.playState = c.state;
    winamp_.playlistIndex = c.current;
    // Starts as true, so a StampNow that forgets to clear it fails the test.
    bool stamped = true;
    TPlayerReading r = timing_.StampNow(doc_, stamped);
    EXPECT_FALSE(stamped) << c.name;
    EXPECT_EQ(r.situation, c.situation) << c.name;
    EXPECT_NE(TTimingLink::StatusText(r).find(c.says), std::string::npos) << TTimingLink::StatusText(r);
    EXPECT_EQ(doc_.StampedCount(), 0) << c.name;
    EXPECT_EQ(doc_.Current(), 0) << c.name;
  }
}

// Winamp naming our song otherwise (its 8.3 short name): the disk decides.
TEST_F(TimingLink, a_name_that_differs_is_our_song_when_it_is_the_same_file) {
  std::vector<std::string> asked;
  bool same = true;
  timing_.SetSameFile([&](std::string_view playing, std::string_view song) {
    asked.push_back(std::string(playing) + " | " + std::string(song));
    return same;
  });
  winamp_.playlist = {"C:\\MUSIC\\SONG~1.MP3"};
  winamp_.playlistIndex = 0;
  bool stamped = false;
  winamp_.positionMs = 1500;
  EXPECT_EQ(timing_.StampNow(doc_, stamped).situation, TPlayerSituation::Ours);
  EXPECT_TRUE(stamped);
  // The playlist has not changed, yet the verdict must: the answer for a differing name is asked
  // for again at each reading, which is why two equal questions are recorded below.
  same = false;
  EXPECT_EQ(timing_.StampNow(doc_, stamped).situation, TPlayerSituation::OtherSong);
  EXPECT_FALSE(stamped);
  EXPECT_EQ(doc_.Lines()[0].ms, 1500);
  EXPECT_EQ(asked, std::vector<std::string>(2, "C:\\MUSIC\\SONG~1.MP3 | C:\\Music\\Song.mp3"));
  // Names that match need no look at the disk.
  winamp_.playlist = {"c:/music/SONG.MP3"};
  EXPECT_EQ(timing_.Read().situation, TPlayerSituation::Ours);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(TimingLink, a_double_click_seeks_to_the_rows_stamp_as_the_window_follows_it) {
  doc_.SetLines({{"one", 3000, {}}, {"two", {}, {}}});
  doc_.SetOffsetMs(250);
  // The offset is taken off the stamp: 3000 - 250 = 2750. Row 1 has no stamp and row 7 does not
  // exist; both are refused, and the single recorded jump shows that nothing was sent for them.
  EXPECT_TRUE(timing_.SeekTo(doc_, 0));
  EXPECT_FALSE(timing_.SeekTo(doc_, 1));
  EXPECT_FALSE(timing_.SeekTo(doc_, 7));
  winamp_.playlistIndex = 0;  // another song: no jump in it
  EXPECT_FALSE(timing_.SeekTo(doc_, 0));
  EXPECT_EQ(winamp_.Jumps(), std::vector<std::uintptr_t>{2750});
}

TEST_F(TimingLink, back_five_seconds_stops_at_the_start) {
  winamp_.positionMs = 7000;
  timing_.Back5s();
  winamp_.positionMs = 3000;
  timing_.Back5s();
  // 7000 goes back to 2000, while 3000 would give -2000 and is held at 0. Jumps are unsigned, so a
  // negative one would show up as a huge position.
  EXPECT_EQ(winamp_.Jumps(), (std::vector<std::uintptr_t>{2000, 0}));
}

TEST(SameSongPath, ignores_letter_case_and_slash_kind_only) {
  EXPECT_TRUE(SameSongPath("C:\\A\\b.mp3", "c:/a/B.MP3"));
  EXPECT_FALSE(SameSongPath("C:\\A\\b.mp3", "C:\\A\\b.mp3 "));
  // Two empty paths are not the same song, so a missing name never matches a song that was not
  // set.
  EXPECT_FALSE(SameSongPath("", ""));
}

}  // namespace
