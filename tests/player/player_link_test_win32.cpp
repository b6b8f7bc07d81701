// The player link against the stand-in winamp.exe as a real separate process.
#include <windows.h>

#include <gtest/gtest.h>

#include "kit/mp3_frames.h"
#include "kit/sim_process_win32.h"
#include "player/player.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// Wraps a path in quotes so that a blank in it does not split it into two arguments of the
// TSimProcess command line. Nothing is escaped, so s must not hold a quote itself.
std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

class PlayerLinkWinamp : public ::testing::Test {
 protected:
  // Members are built in the order they are declared: first and second write into folder and use
  // kind, so both must stay below them.
  TWinampFolder folder;
  TFrameKind kind;
  std::string first = folder.Write("first.mp3", CbrFrames(kind, 766) + Id3v1Tag("One", "Band"));
  // The info frame declares 1915 frames while only 10 follow. The tests expect the length of 1915,
  // so a player that merely counted frames would fail them.
  std::string second = folder.Write("second.mp3", InfoFrame(kind, 1915) + CbrFrames(kind, 10));
  // Free functions such as GetPlaylist take no folder. They work with the one set here, so it has
  // to be set before the test body runs.
  void SetUp() override { PlayerLink().SetWinampDir(folder.Dir()); }
  // The integer division drops the rest of a second: 20009 ms is written as 20.
  std::string Extinf(std::int64_t frames, const std::string& title) {
    return "#EXTINF:" + std::to_string(FramesMs(kind, frames) / 1000) + "," + title;
  }
};

TEST_F(PlayerLinkWinamp, with_no_winamp_every_function_answers_not_running) {
  // A player already open on the desktop would answer the calls below, so the test stops here if
  // one is found.
  ASSERT_EQ(FindWindowA("Winamp v1.x", nullptr), nullptr);
  int len = 5, pos = 5;
  EXPECT_FALSE(GetTimes(len, pos));
  EXPECT_EQ(len, 0);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(GetPlayState(), -1);
  EXPECT_EQ(JumpToTime(1000), -1);
  TStringList list;
  EXPECT_EQ(GetPlaylist(&list), -1);
  EXPECT_FALSE(PausePlay());
  EXPECT_FALSE(StopPlay());
  EXPECT_FALSE(NextTrack());
  EXPECT_FALSE(PrevTrack());
  EXPECT_FALSE(PlayFile(first, false));
  EXPECT_FALSE(FindPlayer());
  EXPECT_EQ(WaitForWinampWindow(300), nullptr);  // nothing was started either
}

TEST_F(PlayerLinkWinamp, every_function_answers_what_winamp_answers) {
  TSimProcess sim(folder, "--stopped " + Quoted(first) + " " + Quoted(second));
  ASSERT_TRUE(sim.Started());
  EXPECT_TRUE(FindPlayer());
  EXPECT_EQ(PlayerLink().PlayerWnd(), reinterpret_cast<TWindowRef>(sim.Window()));
  EXPECT_EQ(GetPlayState(), 0);
  int len = 0, pos = 0;
  EXPECT_TRUE(GetTimes(len, pos));
  // The length comes in whole seconds, while the position further down is in milliseconds.
  EXPECT_EQ(len, FramesMs(kind, 766) / 1000);
  EXPECT_EQ(pos, -1);              // Winamp has no position while stopped
  EXPECT_EQ(JumpToTime(500), -2);  // Winamp refuses a jump while stopped

  TStringList list;
  EXPECT_EQ(GetPlaylist(&list), 0);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"#EXTM3U", Extinf(766, "Band - One"), first,
                                                   Extinf(1915, "second"), second}));
  EXPECT_TRUE(NextTrack());
  // Without a list GetPlaylist still answers the index of the current entry, here 1 after one step
  // on from 0.
  EXPECT_EQ(GetPlaylist(nullptr), 1);
  EXPECT_TRUE(PrevTrack());
  EXPECT_EQ(GetPlaylist(nullptr), 0);

  EXPECT_TRUE(PlayFile(second, true));  // replaces the playlist and plays
  EXPECT_EQ(GetPlayState(), 1);
  // The list still holds the five lines of the first call. Three lines afterwards show that
  // GetPlaylist replaces the content rather than adding to it.
  EXPECT_EQ(GetPlaylist(&list), 0);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"#EXTM3U", Extinf(1915, "second"), second}));
  EXPECT_EQ(JumpToTime(30000), 0);
  EXPECT_TRUE(GetTimes(len, pos));
  EXPECT_EQ(len, FramesMs(kind, 1915) / 1000);
  EXPECT_GE(pos, 30000);
  EXPECT_LT(pos, 32000);
  EXPECT_TRUE(PausePlay());
  EXPECT_EQ(GetPlayState(), 3);
  EXPECT_TRUE(PausePlay());
  EXPECT_EQ(GetPlayState(), 1);
  EXPECT_EQ(JumpToTime(60000), 1);  // reached the end of the file
  EXPECT_TRUE(StopPlay());
  EXPECT_EQ(GetPlayState(), 0);
}

TEST_F(PlayerLinkWinamp, play_file_sends_43_messages_for_a_path_of_40_characters) {
  std::string name = "C:\\Music\\Artist\\Album\\";
  name += std::string(40 - name.size() - 4, 's') + ".mp3";
  ASSERT_EQ(name.size(), 40u);
  {
    // The inner scope destroys sim before folder.Trace() reads the file that its process writes.
    TSimProcess sim(folder, "--trace-ipc --trace " + Quoted(folder.TracePath()));
    ASSERT_TRUE(sim.Started());
    EXPECT_TRUE(PlayFile(name, false));
  }
  std::vector<sim::TTraceRecord> ipc = OfKind(folder.Trace(), "ipc");
  // 43 is one opening message, 40 characters, the closing zero and one last message.
  ASSERT_EQ(ipc.size(), 43u);
  for (const auto& m : ipc) EXPECT_EQ(m["msg"], "1024");
  EXPECT_EQ(ipc[0]["lparam"], "101");
  for (std::size_t i = 0; i < 40; ++i) {
    EXPECT_EQ(ipc[1 + i]["lparam"], "100");
    EXPECT_EQ(ipc[1 + i].Number("wparam"), static_cast<unsigned char>(name[i]));
  }
  EXPECT_EQ(ipc[41]["lparam"], "100");
  EXPECT_EQ(ipc[41]["wparam"], "0");
  EXPECT_EQ(ipc[42]["lparam"], "102");
}

TEST_F(PlayerLinkWinamp, winamp_pl_is_read_when_winamp_m3u_is_missing) {
  std::string userDir = folder.Folder("user");
  // The "select 1" command makes the second entry the current one. WINAMP.PL below names a single
  // entry, so the index 1 expected with it cannot have been taken from that file.
  TSimProcess sim(folder, "--stopped --m3u-dir " + Quoted(userDir) + " --run \"select 1\" " + Quoted(first) +
                              " " + Quoted(second));
  ASSERT_TRUE(sim.Started());
  TStringList list;
  // Winamp writes into its own playlist folder; from another process the
  // link looks in Winamp's program folder only.
  EXPECT_EQ(GetPlaylist(&list), -2);
  EXPECT_EQ(list.Count(), 0u);
  folder.Write("WINAMP.PL", "[playlist]\r\nFile1=" + first + "\r\nNumberOfEntries=1\r\n");
  EXPECT_EQ(GetPlaylist(&list), 1);  // the index still comes from Winamp
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"[playlist]", "File1=" + first, "NumberOfEntries=1"}));
}

TEST_F(PlayerLinkWinamp, locked_winamp_m3u_and_m3u8_count_as_missing) {
  TSimProcess sim(folder, "--stopped " + Quoted(first));
  ASSERT_TRUE(sim.Started());
  // This call makes the player write both files; without it OPEN_EXISTING below would find nothing
  // to lock.
  ASSERT_EQ(GetPlaylist(nullptr), 0);  // Winamp wrote the files once
  // Share mode 0 refuses any other open while the handle lives, so the link cannot read the file
  // although it exists.
  HANDLE lock =
      CreateFileA(folder.File("Winamp.m3u").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  HANDLE lock8 =
      CreateFileA(folder.File("Winamp.m3u8").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock8, INVALID_HANDLE_VALUE);
  TStringList list;
  EXPECT_EQ(GetPlaylist(&list), -2);
  folder.Write("WINAMP.PL", "[playlist]\r\n");
  EXPECT_EQ(GetPlaylist(&list), 0);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"[playlist]"}));
  CloseHandle(lock8);
  CloseHandle(lock);
}

// Cut, the line would name another file: a name longer than MAX_PATH comes whole.
TEST_F(PlayerLinkWinamp, a_playlist_line_longer_than_a_classic_path_comes_back_whole) {
  // 3 + 290 + 9 characters make 302, past the 260 of MAX_PATH.
  std::string longPath = "C:\\" + std::string(290, 'd') + "\\song.mp3";
  TSimProcess sim(folder, "--stopped " + Quoted(first) + " " + Quoted(longPath));
  ASSERT_TRUE(sim.Started());
  TStringList list;
  ASSERT_EQ(GetPlaylist(&list), 0);
  ASSERT_EQ(list.Count(), 4u);
  EXPECT_EQ(list[3], longPath);
  EXPECT_EQ(list[2], first);
}

TEST_F(PlayerLinkWinamp, play_file_with_winamp_closed_starts_it_from_its_folder_with_the_quoted_path) {
  TWinampFolder upper("WINAMP.EXE");
  PlayerLink().SetWinampDir(upper.Dir());
  std::string song = upper.Write("My Song.mp3", CbrFrames(kind, 400));
  // With a window already there, PlayFile would send the song to it and start nothing.
  ASSERT_EQ(WaitForWinampWindow(0), nullptr);
  EXPECT_TRUE(PlayFile(song, true));
  HWND started = WaitForWinampWindow(10000);
  ASSERT_NE(started, nullptr);
  // The path with its blank arrived as one word: Winamp plays it.
  EXPECT_EQ(GetPlayState(), 1);
  TStringList list;
  EXPECT_EQ(GetPlaylist(&list), 0);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"#EXTM3U", Extinf(400, "My Song"), song}));
  // No TSimProcess owns this player, so the test ends it itself and waits until its window is
  // gone. A window left behind would fail the next test that asserts there is none.
  StopProcessOf(started);
  EXPECT_TRUE(WaitForNoWinampWindow(5000));
}

// From inside Winamp's process, the link also finds the playlist in the
// folder Winamp reports, asking only the versions that know the question.
struct TInProcessCase {
  const char* name;
  const char* version;
  bool m3uDirSet, iniDirSet;
  int expected;
  std::size_t asked337, asked335;
};

// PlayerLinkWinamp already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class PlayerLinkInProcess : public PlayerLinkWinamp, public ::testing::WithParamInterface<TInProcessCase> {};

TEST_P(PlayerLinkInProcess, the_playlist_is_found_in_the_folder_winamp_reports) {
  const TInProcessCase& c = GetParam();
  std::string userDir = folder.Folder("user");
  // Drops the closing separator, so the link has to put one between the folder and the file name
  // itself.
  std::string dirNoSlash = userDir.substr(0, userDir.size() - 1);
  folder.AddPlugin("link_probe.dll", "link");
  std::string args =
      "--stopped --trace-ipc --trace " + Quoted(folder.TracePath()) + " --version " + c.version;
  // Winamp writes its playlist into the m3u folder; the ini folder is the
  // settings folder, which a per-user install moves alongside.
  args += " --m3u-dir " + Quoted(dirNoSlash);
  if (c.iniDirSet) args += " --ini-dir " + Quoted(dirNoSlash);
  // The script gives the plug-in 1500 ms to run and write its log, then quits, which is what lets
  // WaitForExit return.
  args += " " + Quoted(first) + " --run \"plugin start link; wait 1500; quit\"";
  {
    TSimProcess sim(folder, args);
    ASSERT_TRUE(sim.Started());
    ASSERT_TRUE(sim.WaitForExit(15000));
  }
  std::string log = ReadWholeFile(folder.PluginFile("link.dll.log"));
  EXPECT_EQ(log.substr(0, log.find('\r')), "result " + std::to_string(c.expected)) << log;
  if (c.expected == 0) {
    EXPECT_NE(log.find("line " + first + "\r\n"), std::string::npos) << log;
  }
  std::size_t asked337 = 0, asked335 = 0;
  for (const auto& m : OfKind(folder.Trace(), "ipc")) {
    asked337 += m["msg"] == "1024" && m["lparam"] == "337";
    asked335 += m["msg"] == "1024" && m["lparam"] == "335";
  }
  EXPECT_EQ(asked337, c.asked337);
  EXPECT_EQ(asked335, c.asked335);
}

// The playlist is found in all four cases; they differ in the question asked. 0x5092 asks 337 and
// not 335, 0x5010 and 0x2090 ask only 335, and 0x2080 asks neither.
INSTANTIATE_TEST_SUITE_P(
    Versions, PlayerLinkInProcess,
    ::testing::Values(TInProcessCase{"winamp_5_92_m3u_folder", "0x5092", true, false, 0, 1, 0},
                      TInProcessCase{"winamp_5_10_ini_folder", "0x5010", true, true, 0, 0, 1},
                      TInProcessCase{"winamp_2_90_ini_folder", "0x2090", true, true, 0, 0, 1},
                      // Before 2.90 the playlist is always in Winamp's own folder.
                      TInProcessCase{"winamp_2_80_own_folder_only", "0x2080", true, true, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
