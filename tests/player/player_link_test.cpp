/*
 * Checks the player link against a fake Winamp that records the messages sent to it and the
 * programs opened, and answers from fields the tests set. A test first puts the fake and some
 * temporary folders into a state, then calls the link, and compares the return value, the filled
 * list and the record. The record keeps growing over a test, so it has to be cleared where a later
 * step counts from zero. The second half deals with finding the playlist and settings folders,
 * which depends on Winamp's version and on whether the link runs inside its process.
 */
#include "player/player_link.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player/winamp_ipc.h"
#include "support/fake_winamp.h"
#include "support/test_paths.h"

using namespace cantava;
using cantava::test::TFakeWinamp;
using cantava::test::TSent;
using cantava::test::TTempDir;

namespace {

// A Winamp 5.92 in the same process, at 3 seconds into the song, answering 1
// to what it does not know.
class PlayerLinkTest : public ::testing::Test {
 protected:
  // Declared before the link, which is built on it; the link reads its state at each call, so
  // tests may change the fields at any time.
  TFakeWinamp winamp;
  TPlayerLink link{winamp};
  TTempDir dir;
  void SetUp() override {
    winamp.positionMs = 3000;
    winamp.version = 0x5092;
    winamp.otherAnswer = 1;
    // The folder starts empty, so a playlist or WINAMP.EXE exists there only if the test writes
    // it.
    link.SetWinampDir(dir.Path());
  }
};

TEST_F(PlayerLinkTest, with_no_winamp_window_every_function_answers_not_running_and_sends_nothing) {
  winamp.window = 0;
  // Starting from 7 shows that a failed call sets both values to zero and does not just leave them
  // alone.
  int len = 7, pos = 7;
  TStringList list;
  list.Add("stale");
  EXPECT_FALSE(link.GetTimes(len, pos));
  EXPECT_EQ(len, 0);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(link.GetPlayState(), -1);
  EXPECT_EQ(link.JumpToTime(1000), -1);
  EXPECT_EQ(link.GetPlaylist(&list), -1);
  EXPECT_FALSE(link.PausePlay());
  EXPECT_FALSE(link.StopPlay());
  EXPECT_FALSE(link.NextTrack());
  EXPECT_FALSE(link.PrevTrack());
  // With false as the second argument a closed Winamp is not started, so nothing may be opened;
  // the tests that pass true show the other side.
  EXPECT_FALSE(link.PlayFile("C:\\a.mp3", false));
  EXPECT_FALSE(link.PlayerFound());
  EXPECT_TRUE(winamp.sent.empty());
  EXPECT_TRUE(winamp.opened.empty());
}

TEST_F(PlayerLinkTest, the_commands_send_their_ids_and_the_queries_pass_the_answers_on) {
  EXPECT_TRUE(link.PausePlay());
  EXPECT_TRUE(link.StopPlay());
  EXPECT_TRUE(link.NextTrack());
  EXPECT_TRUE(link.PrevTrack());
  // 0x111 is WM_COMMAND and the second number the menu command: pause, stop, next and previous, in
  // the order of the calls above.
  std::vector<TSent> commands = {{0x111, 40046, 0}, {0x111, 40047, 0}, {0x111, 40048, 0}, {0x111, 40044, 0}};
  EXPECT_EQ(winamp.sent, commands);
  EXPECT_TRUE(link.PlayerFound());
  EXPECT_EQ(link.PlayerWnd(), winamp.window);

  // Drops the four commands, so that the comparison below sees the queries alone.
  winamp.sent.clear();
  winamp.playState = 3;
  EXPECT_EQ(link.GetPlayState(), 3);
  int len = 0, pos = 0;
  EXPECT_TRUE(link.GetTimes(len, pos));
  // The units differ: the length is in seconds, the position in milliseconds.
  EXPECT_EQ(len, 200);
  EXPECT_EQ(pos, 3000);
  // 1024 is WM_USER and the last number selects the query. Query 105 is sent twice, with 1 for the
  // length and with 0 for the position.
  std::vector<TSent> queries = {{1024, 0, 104}, {1024, 1, 105}, {1024, 0, 105}};
  EXPECT_EQ(winamp.sent, queries);
}

// Winamp's refusal is -1, but the link already uses -1 for no running Winamp, so a refusal becomes
// -2. Its other answers, here 1 and 0, are handed on unchanged.
TEST_F(PlayerLinkTest, a_refused_jump_answers_minus_two_and_other_answers_pass) {
  winamp.jumpAnswer = -1;
  EXPECT_EQ(link.JumpToTime(65000), -2);
  winamp.jumpAnswer = 1;
  EXPECT_EQ(link.JumpToTime(65000), 1);
  winamp.jumpAnswer = 0;
  EXPECT_EQ(link.JumpToTime(-5), 0);
  EXPECT_EQ(winamp.sent[0], (TSent{1024, 65000, 106}));
  // wParam is unsigned, so the cast brings the sign back; the negative time went out as given, not
  // clamped to 0.
  EXPECT_EQ(static_cast<std::intptr_t>(winamp.sent[2].wParam), -5);
}

TEST_F(PlayerLinkTest, play_file_replaces_the_playlist_with_one_message_per_character) {
  std::string name = "C:\\Music\\Some Artist\\Some Song Title.mp3";
  // Fixes the length at 40, on which the indexes below rest: 1 message to clear the list, 40
  // characters, 1 terminating zero and 1 to start playing make 43.
  name.resize(40, 'x');
  ASSERT_EQ(name.size(), 40u);
  EXPECT_TRUE(link.PlayFile(name, true));
  ASSERT_EQ(winamp.sent.size(), 43u);
  EXPECT_EQ(winamp.sent.front(), (TSent{1024, 0, 101}));
  for (std::size_t i = 0; i < name.size(); ++i)
    EXPECT_EQ(winamp.sent[1 + i], (TSent{1024, static_cast<unsigned char>(name[i]), 100}));
  // The zero character ends the name. It must come after the last character and before message
  // 102, which starts the playback.
  EXPECT_EQ(winamp.sent[41], (TSent{1024, 0, 100}));
  EXPECT_EQ(winamp.sent[42], (TSent{1024, 0, 102}));
  EXPECT_TRUE(winamp.opened.empty());
}

TEST_F(PlayerLinkTest, play_file_hands_on_at_most_255_characters_of_a_longer_name) {
  std::string name(300, 'n');
  EXPECT_TRUE(link.PlayFile(name, false));
  // The three extra messages are the clearing, the terminating zero and the start, so 258 go out
  // and the last 45 characters are dropped.
  EXPECT_EQ(winamp.sent.size(), 255u + 3u);
}

TEST_F(PlayerLinkTest, play_file_sends_8_bit_characters_as_their_unsigned_codes) {
  EXPECT_TRUE(link.PlayFile("\xE9", false));
  ASSERT_EQ(winamp.sent.size(), 4u);
  // Where char is signed, 0xE9 is -23 and would be widened to a huge wParam; the link has to go
  // through unsigned char to send 233.
  EXPECT_EQ(winamp.sent[1].wParam, 0xE9u);
}

TEST_F(PlayerLinkTest, play_file_with_winamp_closed_starts_winamp_from_its_folder_with_the_quoted_path) {
  winamp.window = 0;
  // The content does not matter here; the file only has to exist for the link to choose it.
  dir.Write("WINAMP.EXE", "MZ");
  EXPECT_TRUE(link.PlayFile("C:\\My Music\\a.mp3", true));
  ASSERT_EQ(winamp.opened.size(), 1u);
  EXPECT_EQ(winamp.opened[0].first, dir.Path() + "WINAMP.EXE");
  // The quotes keep a path with a space together as one argument.
  EXPECT_EQ(winamp.opened[0].second, "\"C:\\My Music\\a.mp3\"");
  EXPECT_TRUE(winamp.sent.empty());
}

TEST_F(PlayerLinkTest, play_file_without_winamp_in_its_folder_opens_the_file_itself) {
  winamp.window = 0;
  EXPECT_TRUE(link.PlayFile("C:\\a.mp3", true));
  ASSERT_EQ(winamp.opened.size(), 1u);
  // Without WINAMP.EXE the quoted song takes the program's place and the arguments stay empty,
  // which leaves the choice of player to the system.
  EXPECT_EQ(winamp.opened[0].first, "\"C:\\a.mp3\"");
  EXPECT_EQ(winamp.opened[0].second, "");
}

TEST_F(PlayerLinkTest, get_playlist_reads_every_line_of_winamp_m3u_and_answers_the_index) {
  dir.Write("WINAMP.M3U", "#EXTM3U\r\n#EXTINF:200,A - B\r\nC:\\a.mp3\r\nC:\\b.mp3\r\n");
  // Both files are present, so the result also shows that WINAMP.M3U is preferred over WINAMP.PL.
  dir.Write("WINAMP.PL", "[playlist]\r\n");
  winamp.playlistIndex = 1;
  TStringList list;
  list.Add("old");
  // The answer is the playing index Winamp gives to message 120, not a line number or a count;
  // "old" must be gone from the list afterwards.
  EXPECT_EQ(link.GetPlaylist(&list), 1);
  ASSERT_EQ(list.Count(), 4u);
  EXPECT_EQ(list[0], "#EXTM3U");
  EXPECT_EQ(list[1], "#EXTINF:200,A - B");
  EXPECT_EQ(list[3], "C:\\b.mp3");
  EXPECT_EQ(winamp.sent, (std::vector<TSent>{{1024, 0, 120}}));
  // A null list is allowed: the caller then gets the index alone.
  EXPECT_EQ(link.GetPlaylist(nullptr), 1);
}

TEST_F(PlayerLinkTest, get_playlist_falls_back_to_winamp_pl) {
  dir.Write("WINAMP.PL", "[playlist]\r\nFile1=C:\\a.mp3\r\n");
  winamp.playlistIndex = 0;
  TStringList list;
  EXPECT_EQ(link.GetPlaylist(&list), 0);
  ASSERT_EQ(list.Count(), 2u);
  // The lines come back raw, so a caller has to deal with the "File1=" prefix of this format
  // itself.
  EXPECT_EQ(list[1], "File1=C:\\a.mp3");
}

TEST_F(PlayerLinkTest, get_playlist_answers_minus_one_for_an_empty_playlist_and_minus_two_without_a_file) {
  dir.Write("WINAMP.M3U", "#EXTM3U\r\n");
  winamp.playlistIndex = -1;
  TStringList list;
  // An index of -1 ends the call before the file's lines reach the list, even though the file
  // exists.
  EXPECT_EQ(link.GetPlaylist(&list), -1);
  EXPECT_EQ(list.Count(), 0u);

  TTempDir empty;
  link.SetWinampDir(empty.Path());
  winamp.playlistIndex = 0;
  // A failed call must not leave old lines behind, so the list gets one that has to disappear.
  list.Add("old");
  EXPECT_EQ(link.GetPlaylist(&list), -2);
  EXPECT_EQ(list.Count(), 0u);
}

TEST_F(PlayerLinkTest, the_folder_is_read_at_every_call_from_the_variable_it_follows) {
  ShortString winampDir;
  // The link keeps following this variable and does not copy its value: the folder is assigned
  // after this call and still found. The variable must therefore outlive the calls that use it.
  link.ReadWinampDirFrom(winampDir);
  EXPECT_EQ(link.GetPlaylist(nullptr), -2);
  dir.Write("WINAMP.M3U", "#EXTM3U\r\n");
  winampDir = dir.Path();
  EXPECT_EQ(link.GetPlaylist(nullptr), 0);
}

// Winamp 5 keeps its playlist in a folder of its own on a per-user install.
struct TFolderCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  bool ownProcess;
  std::intptr_t version;
  bool m3uDirKnown, iniDirKnown;
  int expected;
  // How many times message 337, for the playlist folder, and 335, for the settings folder, must be
  // sent.
  std::size_t asked337, asked335;
};

class PlayerLinkFolderTest : public PlayerLinkTest, public ::testing::WithParamInterface<TFolderCase> {};

TEST_P(PlayerLinkFolderTest, the_playlist_folder_is_asked_only_in_process_and_by_version) {
  const TFolderCase& c = GetParam();
  TTempDir userDir;
  userDir.Write("WINAMP.M3U", "#EXTM3U\r\nC:\\a.mp3\r\n");
  TTempDir otherDir;
  winamp.ownProcess = c.ownProcess;
  winamp.version = c.version;
  // With no folder set the fake answers 1, which the link must treat as no answer.
  winamp.m3uDir = c.m3uDirKnown ? userDir.Path() : "";
  // The unknown case points to a real folder without a playlist, so query 335 is answered and the
  // search still fails.
  winamp.iniDir = c.iniDirKnown ? userDir.Path() : otherDir.Path();
  TStringList list;
  EXPECT_EQ(link.GetPlaylist(&list), c.expected);
  // The playlist has two lines; on failure the list has to be empty.
  EXPECT_EQ(list.Count(), c.expected == 0 ? 2u : 0u);
  EXPECT_EQ(winamp.CountOf(337), c.asked337);
  EXPECT_EQ(winamp.CountOf(335), c.asked335);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerLinkFolderTest,
    ::testing::Values(TFolderCase{"other_process", false, 0x5092, true, true, -2, 0, 0},
                      TFolderCase{"m3u_folder", true, 0x5092, true, false, 0, 1, 0},
                      TFolderCase{"ini_folder_when_m3u_folder_unknown", true, 0x5092, false, true, 0, 1, 1},
                      TFolderCase{"ini_folder_only_before_5_11", true, 0x5010, true, true, 0, 0, 1},
                      TFolderCase{"ini_folder_from_2_90", true, 0x2090, true, true, 0, 0, 1},
                      TFolderCase{"neither_before_2_90", true, 0x2080, true, true, -2, 0, 0},
                      TFolderCase{"neither_file_anywhere", true, 0x5092, false, false, -2, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside Winamp's process the folder pointers cannot be read: a per-user
// Winamp's playlist is found where its paths.ini, or the user's profile, puts it.
TEST_F(PlayerLinkTest, from_another_process_the_playlist_is_found_in_the_folder_paths_ini_names) {
  TTempDir userDir;
  userDir.Write("WINAMP.M3U", "#EXTM3U\r\nC:\\user.mp3\r\n");
  dir.Write("paths.ini", "[Winamp]\r\ninidir=" + userDir.Path() + "\r\n");
  winamp.playlistIndex = 0;
  TStringList list;
  EXPECT_EQ(link.GetPlaylist(&list), 0);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[1], "C:\\user.mp3");
  // Message 0 asks for the version. From outside, the version cannot make the folder pointers
  // readable, so it is not asked for either.
  EXPECT_EQ(winamp.CountOf(335) + winamp.CountOf(337) + winamp.CountOf(0), 0u);
}

TEST_F(PlayerLinkTest,
       from_another_process_the_m3u_folder_comes_before_the_ini_folder_and_a_shell_number_counts) {
  TTempDir lists, settings;
  // The first folder holds only the less preferred WINAMP.PL and the second a WINAMP.M3U. Reading
  // the PL shows that the order of folders counts before the order of file names.
  lists.Write("WINAMP.PL", "[playlist]\r\nFile1=C:\\lists.mp3\r\n");
  settings.Write("WINAMP.M3U", "#EXTM3U\r\nC:\\settings.mp3\r\n");
  // paths.ini may name a folder by a number in braces; the fake resolves {26} through this entry.
  winamp.shellFolders[26] = settings.Path();
  dir.Write("paths.ini", "[Winamp]\r\ninidir={26}\r\nm3udir=" + lists.Path() + "\r\n");
  TStringList list;
  EXPECT_EQ(link.GetPlaylist(&list), 0);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[1], "File1=C:\\lists.mp3");
  // Without the m3u folder's files the ini folder's playlist is read.
  dir.Write("paths.ini", "[Winamp]\r\ninidir={26}\r\n");
  EXPECT_EQ(link.GetPlaylist(&list), 0);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[1], "C:\\settings.mp3");
}

TEST_F(PlayerLinkTest, from_another_process_without_paths_ini_the_playlist_is_found_in_appdata) {
  TTempDir appData;
  // The subfolder has to exist before a file can be written into it.
  appData.Folder("Winamp");
  appData.Write("Winamp\\WINAMP.M3U", "#EXTM3U\r\nC:\\appdata.mp3\r\n");
  winamp.environment["APPDATA"] = appData.Path();
  TStringList list;
  EXPECT_EQ(link.GetPlaylist(&list), 0);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[1], "C:\\appdata.mp3");
  // Winamp's own folder still comes first.
  dir.Write("WINAMP.M3U", "#EXTM3U\r\nC:\\own.mp3\r\n");
  // Now both places hold a playlist, and the one in Winamp's own folder wins over the profile's.
  EXPECT_EQ(link.GetPlaylist(&list), 0);
  EXPECT_EQ(list[1], "C:\\own.mp3");
}

TEST_F(PlayerLinkTest, inside_winamps_process_only_winamps_own_answers_name_its_folders) {
  TTempDir userDir, appData;
  userDir.Write("WINAMP.M3U", "#EXTM3U\r\n");
  appData.Folder("Winamp");
  appData.Write("Winamp\\WINAMP.M3U", "#EXTM3U\r\n");
  dir.Write("paths.ini", "[Winamp]\r\ninidir=" + userDir.Path() + "\r\n");
  winamp.environment["APPDATA"] = appData.Path();
  winamp.ownProcess = true;
  // Version 2.80 is too old for either folder query. Playlists wait in both places an outside link
  // would search, so -2 shows that paths.ini and APPDATA are ignored inside the process.
  winamp.version = 0x2080;
  EXPECT_EQ(link.GetPlaylist(nullptr), -2);
}

TEST_F(PlayerLinkTest, a_folder_answer_of_zero_or_one_means_no_folder) {
  winamp.ownProcess = true;
  winamp.m3uDir = "";  // the fake answers 1
  TStringList list;
  // Reading a string at address 1 would crash, so the link has to test for 0 and 1 before it
  // follows the pointer.
  EXPECT_EQ(link.GetPlaylist(&list), -2);
}

// Where the plug-in may keep its settings when its own folder is read-only.
TEST_F(PlayerLinkTest, the_settings_folder_is_winamps_answer_only_in_process_from_2_90) {
  struct Case {
    const char* what;
    bool running, ownProcess;
    std::intptr_t version;
    // Without a value the fake answers with the folder text below; 0 or 1 replaces that answer,
    // and the query is still counted once.
    std::optional<std::intptr_t> answer;
    const char* folder;
    std::size_t asked335;
  };
  const Case cases[] = {
      {"Winamp 5 in this process", true, true, 0x5092, std::nullopt, "C:\\Users\\Ann\\Winamp", 1},
      {"Winamp 2.90", true, true, 0x2090, std::nullopt, "C:\\Users\\Ann\\Winamp", 1},
      {"Winamp 2.80 knows no such query", true, true, 0x2080, std::nullopt, "", 0},
      {"another process: the address means nothing here", true, false, 0x5092, std::nullopt, "", 0},
      {"an answer of 0", true, true, 0x5092, 0, "", 1},
      {"an answer of 1", true, true, 0x5092, 1, "", 1},
      {"no Winamp", false, true, 0x5092, std::nullopt, "", 0},
  };
  for (const Case& c : cases) {
    winamp.sent.clear();
    winamp.window = c.running ? 0x1234 : 0;
    winamp.ownProcess = c.ownProcess;
    winamp.version = c.version;
    // The folder is set for all cases, so an empty result comes from the link's own checks and not
    // from a missing answer.
    winamp.iniDir = "C:\\Users\\Ann\\Winamp";
    winamp.iniAnswer = c.answer;
    EXPECT_EQ(link.SettingsFolder().str(), c.folder) << c.what;
    EXPECT_EQ(winamp.CountOf(winamp::IpcGetIniDirectory), c.asked335) << c.what;
  }
}

}  // namespace
