/*
 * Drives the player model without a window, real files or a real clock. The fixture hands it a
 * fake entry reader with fixed lengths and a file writer that stores text in a map, and time
 * passes only through Advance, so each position is exact. Tests act through the button methods or
 * through Ipc with Winamp's message numbers, then check state, list index and answers. The last
 * test leaves the fixture and reads real temporary files with ReadEntry.
 */
#include "sim_player.h"

#include <gtest/gtest.h>

#include <map>

#include "kit/mp3_frames.h"
#include "support/test_paths.h"

using namespace cantava::sim;

namespace {

// Entries by name: "a" is 10 s, "b" 20 s, "c" 5 s, "u" of unknown length.
TEntry FakeEntry(const std::string& path) {
  // The lookup uses the whole path, so "a" has a length while "C:\m\a" does not.
  static const std::map<std::string, std::int64_t> lengths = {{"a", 10000}, {"b", 20000}, {"c", 5000}};
  auto it = lengths.find(path);
  return TEntry{path, it == lengths.end() ? -1 : it->second, "Artist - " + path};
}

class SimPlayerTest : public ::testing::Test {
 protected:
  TSimPlayer p{FakeEntry};
  std::map<std::string, std::string> written;
  void SetUp() override {
    p.m3uPath = "C:\\Winamp\\Winamp.m3u";
    // Returns true so the player sees the write as done. A second write to the same path replaces
    // the first in the map.
    p.writeFile = [this](const std::string& path, const std::string& text) {
      written[path] = text;
      return true;
    };
  }
  void Load(std::initializer_list<const char*> names) {
    for (const char* n : names) p.Add(n);
  }
};

// Takes a snapshot of the answers in each state first and compares them afterwards. Code 104 asks
// for the play state, and 105 for the position in ms (0), the length in seconds (1) or the length
// in ms (2).
TEST_F(SimPlayerTest, ipc_answers_in_each_play_state) {
  Load({"a", "b"});
  struct TRow {
    const char* state;
    std::intptr_t isPlaying, position, lengthSec, lengthMs, jump;
  };
  std::vector<TRow> rows;
  auto row = [&](const char* name) {
    rows.push_back({name, p.Ipc(104, 0), p.Ipc(105, 0), p.Ipc(105, 1), p.Ipc(105, 2), 0});
  };
  row("stopped");
  // A jump needs a track that is playing or paused; when stopped it is refused with -1.
  EXPECT_EQ(p.Ipc(106, 1000), -1);
  p.Play();
  p.Advance(1500);
  row("playing");
  p.Pause();
  // Five seconds pass while paused, and the position must still read 1500.
  p.Advance(5000);
  row("paused");
  EXPECT_EQ(rows[0].isPlaying, 0);
  EXPECT_EQ(rows[0].position, -1);
  EXPECT_EQ(rows[0].lengthSec, 10);  // the current entry's known length
  EXPECT_EQ(rows[0].lengthMs, 10000);
  EXPECT_EQ(rows[1].isPlaying, 1);
  EXPECT_EQ(rows[1].position, 1500);
  EXPECT_EQ(rows[1].lengthSec, 10);
  EXPECT_EQ(rows[2].isPlaying, 3);
  EXPECT_EQ(rows[2].position, 1500);  // the clock does not run while paused
  // The version answer reads as 5.92 in hexadecimal digits.
  EXPECT_EQ(p.Ipc(0, 0), 0x5092);
  EXPECT_EQ(p.Ipc(124, 0), 2);
  EXPECT_EQ(p.Ipc(125, 0), 0);
  // A code the player does not handle answers 1, while an unknown mode of a known code, as in the
  // next line, answers -1.
  EXPECT_EQ(p.Ipc(999, 0), 1);
  EXPECT_EQ(p.Ipc(105, 7), -1);
}

TEST_F(SimPlayerTest, an_unknown_length_is_minus_one_when_stopped_and_zero_while_playing) {
  Load({"u"});
  EXPECT_EQ(p.Ipc(105, 1), -1);
  p.Play();
  EXPECT_EQ(p.Ipc(105, 1), 0);
  // Ten minutes pass without a known end to reach, so the track keeps playing.
  p.Advance(600000);  // never ends by itself
  EXPECT_EQ(p.State(), TPlayState::Playing);
  TSimPlayer empty{FakeEntry};
  EXPECT_EQ(empty.Ipc(105, 1), -1);
  EXPECT_EQ(empty.Ipc(105, 2), -1);
}

TEST_F(SimPlayerTest, a_track_end_starts_the_next_and_the_list_end_stops) {
  Load({"a", "c"});
  p.Play();
  // Exactly the length of "a": reaching the end counts as the end, and the next track starts from
  // 0.
  p.Advance(10000);
  EXPECT_EQ(p.Position(), 1u);
  EXPECT_EQ(p.State(), TPlayState::Playing);
  EXPECT_EQ(p.PositionMs(), 0);
  // One millisecond short of the 5000 of "c", so the next step of 1 ms is what ends the list.
  p.Advance(4999);
  EXPECT_EQ(p.State(), TPlayState::Playing);
  p.Advance(1);
  EXPECT_EQ(p.State(), TPlayState::Stopped);
  // The index stays on the last entry and does not return to the first.
  EXPECT_EQ(p.Position(), 1u);
  EXPECT_EQ(p.Ipc(105, 0), -1);
}

TEST_F(SimPlayerTest, jumps_clamp_negative_times_and_report_reaching_the_end) {
  Load({"a", "b"});
  p.Play();
  // The parameter is unsigned, so -500 arrives as a huge number. The player must read it as
  // signed, or it would look like a jump past the end.
  EXPECT_EQ(p.Ipc(106, static_cast<std::uintptr_t>(-500)), 0);
  EXPECT_EQ(p.Ipc(105, 0), 0);
  EXPECT_EQ(p.Ipc(106, 4000), 0);
  EXPECT_EQ(p.Ipc(105, 0), 4000);
  // 10000 is the full length of "a", so the jump ends the track and answers 1 instead of 0.
  EXPECT_EQ(p.Ipc(106, 10000), 1);
  EXPECT_EQ(p.Position(), 1u);  // the end of the track moved on
  p.Pause();
  EXPECT_EQ(p.Ipc(106, 3000), 0);  // paused still seeks
}

TEST_F(SimPlayerTest, the_buttons_follow_winamp) {
  Load({"a", "b", "c"});
  p.Pause();  // only while playing
  EXPECT_EQ(p.State(), TPlayState::Stopped);
  p.Next();  // stopped: moves, does not play
  EXPECT_EQ(p.Position(), 1u);
  EXPECT_EQ(p.State(), TPlayState::Stopped);
  p.Play();
  p.Advance(3000);
  p.Play();  // restarts while playing
  EXPECT_EQ(p.PositionMs(), 0);
  p.Advance(2000);
  p.Pause();
  p.Play();  // unpauses while paused
  EXPECT_EQ(p.State(), TPlayState::Playing);
  EXPECT_EQ(p.PositionMs(), 2000);
  // From index 1 the two calls go to 2 and then wrap to 0.
  p.Next();
  p.Next();  // from the last entry back to the first
  EXPECT_EQ(p.Position(), 0u);
  EXPECT_EQ(p.State(), TPlayState::Playing);
  // Wraps the other way, from 0 to the last index, 2.
  p.Previous();
  EXPECT_EQ(p.Position(), 2u);
  p.Stop();
  EXPECT_EQ(p.State(), TPlayState::Stopped);
  EXPECT_EQ(p.Ipc(102, 0), 1);  // start play: the current entry from its start
  EXPECT_EQ(p.Position(), 2u);
  EXPECT_EQ(p.State(), TPlayState::Playing);
}

TEST_F(SimPlayerTest, play_file_characters_enqueue_a_file_without_playing_it) {
  Load({"a"});
  // One message per character. The cast keeps a byte above 127 from turning into a negative value.
  // Nothing is added until the zero below ends the name.
  for (char c : std::string("b")) p.Ipc(100, static_cast<unsigned char>(c));
  EXPECT_EQ(p.Count(), 1u);
  p.Ipc(100, 0);
  ASSERT_EQ(p.Count(), 2u);
  EXPECT_EQ(p.Entries()[1].path, "b");
  EXPECT_EQ(p.State(), TPlayState::Stopped);
  EXPECT_EQ(p.Position(), 0u);
}

TEST_F(SimPlayerTest, delete_answers_whether_the_list_had_entries_and_the_playing_track_goes_on) {
  EXPECT_EQ(p.Ipc(101, 0), 0);
  Load({"a", "b"});
  p.Play();
  p.Advance(1000);
  EXPECT_EQ(p.Ipc(101, 0), 1);
  EXPECT_EQ(p.Count(), 0u);
  EXPECT_EQ(p.Ipc(104, 0), 1);
  // The list is empty, but the playing track keeps its own data and still knows its 10 seconds.
  EXPECT_EQ(p.Ipc(105, 1), 10);
  // With no entries there is no current position to answer, hence -1.
  EXPECT_EQ(p.Ipc(120, 0), -1);
  // Together with the 1000 ms above this reaches the 10000 of "a"; no next entry exists, so
  // playback stops.
  p.Advance(9000);  // the end of a track no longer listed
  EXPECT_EQ(p.State(), TPlayState::Stopped);
}

TEST_F(SimPlayerTest, write_playlist_writes_extm3u_with_lengths_known_and_answers_the_position) {
  // The fake does not know these full paths, so both lengths are unknown; this part checks only
  // the answered index.
  Load({"C:\\m\\a", "C:\\m\\u"});
  p.Select(1);
  EXPECT_EQ(p.Ipc(120, 0), 1);
  // Lengths and titles come from the fake: only known lengths get an EXTINF line.
  p.Clear();
  Load({"a", "u", "b"});
  p.Select(2);
  EXPECT_EQ(p.Ipc(120, 0), 2);
  // Lines end in CRLF and lengths are in whole seconds, 10000 ms becoming 10. "u" appears as a
  // bare path because its length is unknown.
  EXPECT_EQ(written["C:\\Winamp\\Winamp.m3u"],
            "#EXTM3U\r\n#EXTINF:10,Artist - a\r\na\r\nu\r\n#EXTINF:20,Artist - b\r\nb\r\n");
}

TEST_F(SimPlayerTest, the_caption_names_the_entry_and_the_state) {
  EXPECT_EQ(p.Caption(), "Winamp 5.92");
  Load({"a", "b"});
  p.Select(1);
  // The number shown counts from one, so index 1 reads "2.".
  EXPECT_EQ(p.Caption(), "2. Artist - b - Winamp [Stopped]");
  p.Play();
  EXPECT_EQ(p.Caption(), "2. Artist - b - Winamp");
  p.Pause();
  EXPECT_EQ(p.Caption(), "2. Artist - b - Winamp [Paused]");
}

TEST(SimPlayerEntry, a_file_gives_its_length_and_its_id3v1_title) {
  using namespace cantava::test;
  TTempDir dir;
  TFrameKind s;
  // The tag sits behind 100 frames and must add nothing to the length, which is 100 * 1152 * 1000
  // / 44100 = 2612 ms.
  std::string tagged = dir.Write("song.mp3", CbrFrames(s, 100) + Id3v1Tag("Title", "Artist"));
  std::string plain = dir.Write("plain.mp3", CbrFrames(s, 100));
  std::string text = dir.Write("notes.txt", "not audio");
  TEntry e = ReadEntry(tagged);
  EXPECT_EQ(e.lengthMs, FramesMs(s, 100));
  // The tag stores the title first; the entry puts the artist in front.
  EXPECT_EQ(e.title, "Artist - Title");
  // Without a tag the title falls back to the file name without its extension, which also holds
  // for the missing file below.
  EXPECT_EQ(ReadEntry(plain).title, "plain");
  EXPECT_EQ(ReadEntry(text).lengthMs, -1);
  EXPECT_EQ(ReadEntry(dir.File("missing.mp3")).lengthMs, -1);
  EXPECT_EQ(ReadEntry(dir.File("missing.mp3")).title, "missing");
}

}  // namespace
