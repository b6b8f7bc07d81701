// Which names the link hands on for songs whose names the ANSI code page
// cannot hold: Winamp.m3u8 before Winamp.m3u, Winamp's wide answers inside
// its process (each checked before use), the wide settings folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "player/player_link.h"
#include "player/winamp_ipc.h"
#include "support/fake_winamp.h"
#include "support/test_paths.h"

using namespace cantava;
using cantava::test::TFakeWinamp;
using cantava::test::TTempDir;

namespace {

// Copies the list into a vector, so that one comparison checks the count, the order and the text
// of the lines, and a failure prints them.
std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

// Shifts the file's present time back, so repeated calls add up: after 4 seconds and then 1 hour
// the file is 1 hour and 4 seconds older than when it was written.
void MakeOlder(const std::string& path, std::chrono::seconds by) {
  namespace fs = std::filesystem;
  fs::last_write_time(fs::path(path), fs::last_write_time(fs::path(path)) - by);
}

class PlayerLinkNames : public ::testing::Test {
 protected:
  // Must stay ahead of the link, which is constructed with it. The tests go on changing its fields
  // afterwards, and the link sees those changes at its next call.
  TFakeWinamp winamp;
  TPlayerLink link{winamp};
  TTempDir dir;
  void SetUp() override {
    winamp.version = 0x5092;
    winamp.otherAnswer = 1;
    link.SetWinampDir(dir.Path());
  }
};

// The two files spell the last song differently, so the result tells which one was read: the m3u8
// has the whole name, the m3u the short one. The byte order mark must not show up in the first
// line, and the m3u's 0xE9 must come back as é.
TEST_F(PlayerLinkNames, the_utf8_playlist_is_read_unless_the_ansi_one_is_newer) {
  winamp.latin1 = true;
  dir.Write("WINAMP.M3U", "#EXTM3U\r\nC:\\M\\caf\xE9.mp3\r\nC:\\M\\SHIR~1.MP3\r\n");
  const std::string m3u8 =
      dir.Write("Winamp.m3u8", "\xEF\xBB\xBF#EXTM3U\r\nC:\\M\\café.mp3\r\nC:\\M\\שיר.mp3\r\n");
  TStringList list;
  ASSERT_EQ(link.GetPlaylist(&list), 0);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"#EXTM3U", "C:\\M\\café.mp3", "C:\\M\\שיר.mp3"}));

  // Written a moment before the m3u, at the same request: still the one read.
  MakeOlder(m3u8, std::chrono::seconds(4));
  // Being 4 seconds older is still within the tolerance; the hour further down is not, and there
  // the m3u wins.
  ASSERT_EQ(link.GetPlaylist(&list), 0);
  EXPECT_EQ(list[2], "C:\\M\\שיר.mp3");

  // A player that writes only Winamp.m3u, beside an m3u8 an older Winamp left.
  MakeOlder(m3u8, std::chrono::hours(1));
  ASSERT_EQ(link.GetPlaylist(&list), 0);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"#EXTM3U", "C:\\M\\café.mp3", "C:\\M\\SHIR~1.MP3"}));
}

TEST_F(PlayerLinkNames, an_ansi_playlist_line_longer_than_a_classic_path_comes_whole_and_decoded) {
  winamp.latin1 = true;
  // The line is 3 + 300 + 1 + 5 = 309 bytes long, past the classic 260-character limit, so a
  // reader with a buffer of that size would cut it.
  const std::string longLine = "C:\\" + std::string(300, 'd') + "\\\xE9.mp3";
  dir.Write("WINAMP.M3U", longLine + "\r\n");
  TStringList list;
  ASSERT_EQ(link.GetPlaylist(&list), 0);
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list[0], "C:\\" + std::string(300, 'd') + "\\é.mp3");
}

// Entry 1 plays. Winamp.m3u holds short names (or stale ones); Winamp answers
// the whole names in its process.
TEST_F(PlayerLinkNames, inside_winamp_the_playing_entry_and_its_neighbours_take_winamps_checked_answers) {
  winamp.ownProcess = true;
  // The index counts songs, not lines: those starting with # are skipped, so entry 1 is SHIR~1.MP3
  // although it stands on the fourth line.
  winamp.playlistIndex = 1;
  // The files must really exist, because an answer from Winamp is accepted only when it names a
  // file.
  const std::string prev = dir.Write("קודם.mp3", "a"), cur = dir.Write("שיר.mp3", "b"),
                    next = dir.Write("הבא.mp3", "c"), shortCur = dir.Write("SHIR~1.MP3", "b");
  dir.Write("WINAMP.M3U", "#EXTM3U\r\n" + dir.File("KODEM~1.MP3") + "\r\n#EXTINF:1,x\r\n" + shortCur +
                              "\r\n" + dir.File("HABA~1.MP3") + "\r\n" + dir.File("FAR~1.MP3") + "\r\n");
  // Entry 3 has an answer as well, but it is neither the playing song nor a neighbour, so its
  // short name stays in the list.
  winamp.wideNames = {{0, prev}, {1, cur}, {2, next}, {3, dir.File("far.mp3")}};
  TStringList list;
  ASSERT_EQ(link.GetPlaylist(&list), 1);
  EXPECT_EQ(Lines(list),
            (std::vector<std::string>{"#EXTM3U", prev, "#EXTINF:1,x", cur, next, dir.File("FAR~1.MP3")}));
  // Only the three entries shown are asked for.
  EXPECT_EQ(winamp.CountOf(winamp::IpcGetPlaylistFileW), 3u);
}

// The candidates are tried in order: the wide answer, the playlist line, then the narrow answer.
// The first to name an existing file wins, and when none does the line stays as it was.
TEST_F(PlayerLinkNames, a_wide_answer_that_names_no_file_falls_back_to_the_line_then_the_narrow_answer) {
  winamp.ownProcess = true;
  winamp.playlistIndex = 0;
  const std::string song = dir.Write("song.mp3", "a"), other = dir.Write("other.mp3", "b");
  struct Case {
    const char* what;
    std::string line;    // in Winamp.m3u
    const char* wide;    // 214's answer, nullptr: answers 0
    const char* narrow;  // 211's answer, nullptr: answers 0
    std::string expected;
  } cases[] = {
      // XMPlay answers 214 with narrow text: as UTF-16 it names nothing.
      {"garbled wide answer, the line exists", song, "\xE6\xB1\x83\xE6\x90\xBA", nullptr, song},
      {"no wide answer, the line is missing, the narrow one exists", dir.File("gone.mp3"), nullptr,
       "other.mp3", other},
      {"nothing names a file: the line stays", dir.File("gone.mp3"), "nowhere", "nowhere",
       dir.File("gone.mp3")},
      {"a stream stays as listed", "http://radio.example/live", nullptr, "http://radio.example/live",
       "http://radio.example/live"},
  };
  for (const Case& c : cases) {
    // Both maps carry over between cases, so an answer left from the previous one would hide a
    // missing answer in this one.
    winamp.wideNames.clear();
    winamp.narrowNames.clear();
    if (c.wide) winamp.wideNames[0] = c.wide;
    // The table cannot hold the path of a file in the temporary folder as a constant, so
    // "other.mp3" stands for it and is replaced here.
    if (c.narrow) winamp.narrowNames[0] = c.narrow == std::string("other.mp3") ? other : c.narrow;
    dir.Write("WINAMP.M3U", c.line + "\r\n");
    TStringList list;
    ASSERT_EQ(link.GetPlaylist(&list), 0) << c.what;
    EXPECT_EQ(Lines(list), std::vector<std::string>{c.expected}) << c.what;
  }
}

TEST_F(PlayerLinkNames, outside_winamp_its_answers_are_not_asked_for) {
  winamp.ownProcess = false;
  // A good wide name is on offer, so the unchanged short name shows that it was not used. The
  // answers are addresses inside Winamp's process, which mean nothing in another one.
  winamp.wideNames = {{0, dir.Write("שיר.mp3", "a")}};
  dir.Write("WINAMP.M3U", "C:\\SHIR~1.MP3\r\n");
  TStringList list;
  ASSERT_EQ(link.GetPlaylist(&list), 0);
  EXPECT_EQ(Lines(list), std::vector<std::string>{"C:\\SHIR~1.MP3"});
  EXPECT_EQ(winamp.CountOf(winamp::IpcGetPlaylistFileW), 0u);
  EXPECT_EQ(winamp.CountOf(winamp::IpcGetPlaylistFile), 0u);
}

TEST_F(PlayerLinkNames, the_settings_folder_comes_wide_from_5_58_when_it_is_a_folder) {
  winamp.ownProcess = true;
  const std::string wide = dir.Folder("הגדרות");
  // Takes off the trailing separator, since the settings folder is expected without one.
  const std::string wideFolder = wide.substr(0, wide.size() - 1);
  struct Case {
    const char* what;
    std::intptr_t version;
    std::string wideAnswer;
    std::string expected;
    // How often the wide query must be sent: 0x5057 is below the 0x5058 limit and gives 0, while
    // an answer that turns out useless still counts as 1.
    std::size_t asked1335;
  } cases[] = {
      {"5.92", 0x5092, wideFolder, wideFolder, 1},
      {"5.58", 0x5058, wideFolder, wideFolder, 1},
      {"5.57 knows no wide query", 0x5057, wideFolder, "C:\\WINAMP~1", 0},
      {"a wide answer naming no folder", 0x5092, "\xE6\xB1\x83", "C:\\WINAMP~1", 1},
      {"no wide answer", 0x5092, "", "C:\\WINAMP~1", 1},
  };
  for (const Case& c : cases) {
    // The fake keeps adding to its record, so it is emptied for the count to cover this case
    // alone.
    winamp.sent.clear();
    winamp.version = c.version;
    winamp.wideIniDir = c.wideAnswer;
    // The narrow answer is the fallback for each case; it comes back as it is, although no such
    // folder was made.
    winamp.iniDir = "C:\\WINAMP~1";
    EXPECT_EQ(link.SettingsFolder().str(), c.expected) << c.what;
    EXPECT_EQ(winamp.CountOf(winamp::IpcGetIniDirectoryW), c.asked1335) << c.what;
  }
}

TEST_F(PlayerLinkNames, play_file_hands_winamp_the_name_its_narrow_interface_takes) {
  struct TAnsiSeam : TFakeWinamp {
    // Any name but the expected one becomes "?", so the test also fails if the link converts
    // something other than the UTF-8 name it was given.
    std::string ToAnsiName(std::string_view utf8) override {
      return utf8 == "C:\\שיר.mp3" ? "C:\\SHIR~1.MP3" : "?";
    }
  } ansi;
  ansi.otherAnswer = 1;
  // The fixture's link is bound to the plain fake, so the overriding one needs a link of its own.
  TPlayerLink ansiLink{ansi};
  EXPECT_TRUE(ansiLink.PlayFile("C:\\שיר.mp3", false));
  EXPECT_EQ(ansi.PlayedFile(), "C:\\SHIR~1.MP3");
}

}  // namespace
