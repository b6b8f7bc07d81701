#include "versapen/timing_link.h"

#include <gtest/gtest.h>

#include "player/winamp_ipc.h"
#include "support/test_paths.h"

using namespace cantava;
using cantava::test::TTempDir;

namespace {

// Winamp in this process: it writes its playlist into its folder when asked,
// answers its state and position, and records the jumps.
class TFakeWinamp : public TPlayerSeam {
 public:
  explicit TFakeWinamp(const TTempDir& dir) : dir_(dir) {}
  bool running = true;
  std::intptr_t state = 1, positionMs = 0;
  std::vector<std::string> playlist;
  int current = 0;
  std::vector<std::intptr_t> jumps;
  int plays = 0;

  TWindowRef FindPlayerWindow() override { return running ? 0x77 : 0; }
  std::intptr_t Send(TWindowRef, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override {
    if (msg != winamp::kWmUser) return 0;
    switch (lParam) {
      case winamp::IpcWritePlaylist: {
        std::string m3u = "#EXTM3U\r\n";
        for (const std::string& e : playlist) m3u += "#EXTINF:12,x\r\n" + e + "\r\n";
        dir_.Write("WINAMP.M3U", m3u);
        return current;
      }
      case winamp::IpcIsPlaying:
        return state;
      case winamp::IpcGetOutputTime:
        return wParam == 1 ? 200 : positionMs;
      case winamp::IpcJumpToTime:
        jumps.push_back(static_cast<std::intptr_t>(wParam));
        return 0;
      case winamp::IpcStartPlay:
        ++plays;
        return 0;
      default:
        return 1;
    }
  }
  void ShellOpen(std::string_view, std::string_view) override {}
  bool IsOwnProcess(TWindowRef) override { return false; }
  ShortString TextAtAddress(std::intptr_t) override { return {}; }

 private:
  const TTempDir& dir_;
};

class TimingLink : public ::testing::Test {
 protected:
  TimingLink() : winamp_(dir_), link_(winamp_), timing_(link_) {
    link_.SetWinampDir(dir_.Path());
    timing_.SetSong("C:\\Music\\Song.mp3");
    winamp_.playlist = {"C:\\Music\\Before.mp3", "c:/music/SONG.MP3"};
    winamp_.current = 1;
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
  winamp_.state = 3;  // paused
  winamp_.positionMs = 2500;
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
    const char* says;
  } cases[] = {
      {"closed", false, 1, 1, TPlayerSituation::Closed, "not running"},
      {"stopped", true, 0, 1, TPlayerSituation::Stopped, "stopped"},
      {"another song", true, 1, 0, TPlayerSituation::OtherSong, "another song (Before.mp3)"},
      {"no entry", true, 1, 5, TPlayerSituation::OtherSong, "does not say"},
  };
  for (const Case& c : cases) {
    winamp_.running = c.running;
    winamp_.state = c.state;
    winamp_.current = c.current;
    bool stamped = true;
    TPlayerReading r = timing_.StampNow(doc_, stamped);
    EXPECT_FALSE(stamped) << c.name;
    EXPECT_EQ(r.situation, c.situation) << c.name;
    EXPECT_NE(TTimingLink::StatusText(r).find(c.says), std::string::npos) << TTimingLink::StatusText(r);
    EXPECT_EQ(doc_.StampedCount(), 0) << c.name;
    EXPECT_EQ(doc_.Current(), 0) << c.name;
  }
}

TEST_F(TimingLink, a_double_click_seeks_to_the_rows_stamp_as_the_window_follows_it) {
  doc_.SetLines({{"one", 3000, {}}, {"two", {}, {}}});
  doc_.SetOffsetMs(250);
  EXPECT_TRUE(timing_.SeekTo(doc_, 0));
  EXPECT_FALSE(timing_.SeekTo(doc_, 1));
  EXPECT_FALSE(timing_.SeekTo(doc_, 7));
  winamp_.current = 0;  // another song: no jump in it
  EXPECT_FALSE(timing_.SeekTo(doc_, 0));
  EXPECT_EQ(winamp_.jumps, std::vector<std::intptr_t>{2750});
}

TEST_F(TimingLink, back_five_seconds_stops_at_the_start) {
  winamp_.positionMs = 7000;
  timing_.Back5s();
  winamp_.positionMs = 3000;
  timing_.Back5s();
  EXPECT_EQ(winamp_.jumps, (std::vector<std::intptr_t>{2000, 0}));
}

TEST(SameSongPath, ignores_letter_case_and_slash_kind_only) {
  EXPECT_TRUE(SameSongPath("C:\\A\\b.mp3", "c:/a/B.MP3"));
  EXPECT_FALSE(SameSongPath("C:\\A\\b.mp3", "C:\\A\\b.mp3 "));
  EXPECT_FALSE(SameSongPath("", ""));
}

}  // namespace
