// winamp.exe as a separate process, driven as a plug-in or another program
// drives Winamp: by messages to its window.
#include <windows.h>

#include <gtest/gtest.h>

#include "kit/mp3_frames.h"
#include "kit/sim_process_win32.h"

using namespace cantava::test;
using cantava::sim::TTraceRecord;

namespace {

class StandIn : public ::testing::Test {
 protected:
  TWinampFolder folder;
  TFrameKind kind;
  // A 20-second and a 5-second MP3 (CBR, no Info header), and a text file.
  std::string song = folder.Write("song.mp3", CbrFrames(kind, 766) + Id3v1Tag("Song", "Band"));
  // This file gets no tag, so its title in the playlist falls back to the file name, "short". The
  // tests expect the length of 191 frames, a little under 5 seconds.
  std::string shortSong = folder.Write("short.mp3", InfoFrame(kind, 191) + CbrFrames(kind, 190));
  std::string notes = folder.Write("notes.txt", "just words");

  std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
};

TEST_F(StandIn, answers_the_ipc_codes_in_each_play_state) {
  TSimProcess sim(folder, "--stopped " + Quoted(song) + " " + Quoted(shortSong));
  ASSERT_TRUE(sim.Started());
  EXPECT_EQ(sim.Ipc(0), 0x5092);
  EXPECT_EQ(sim.Ipc(124), 2);
  EXPECT_EQ(sim.Ipc(125), 0);
  // Stopped: no position, the current entry's length.
  EXPECT_EQ(sim.Ipc(104), 0);
  // The second argument picks the answer: 0 the position in milliseconds, 1 the length in whole
  // seconds, 2 the length in milliseconds.
  EXPECT_EQ(sim.Ipc(105, 0), -1);
  EXPECT_EQ(sim.Ipc(105, 1), FramesMs(kind, 766) / 1000);
  EXPECT_EQ(sim.Ipc(105, 2), FramesMs(kind, 766));
  // A seek answers -1 when nothing plays, 0 when it was carried out and 1 when it went past the
  // end.
  EXPECT_EQ(sim.Ipc(106, 1000), -1);
  // Playing.
  EXPECT_EQ(sim.Ipc(102), 1);
  EXPECT_EQ(sim.Ipc(104), 1);
  EXPECT_EQ(sim.Ipc(106, 12000), 0);
  LRESULT pos = sim.Ipc(105, 0);
  // The clock only moves on from the 12000 just set, so that is the lower bound; the upper one
  // allows two seconds for the messages in between.
  EXPECT_GE(pos, 12000);
  EXPECT_LT(pos, 14000);
  // Paused: the clock stands.
  sim.Command(40046);
  EXPECT_EQ(sim.Ipc(104), 3);
  LRESULT paused = sim.Ipc(105, 0);
  Sleep(300);
  EXPECT_EQ(sim.Ipc(105, 0), paused);
  // The same command pauses and resumes, so a second one brings the state from 3 back to 1.
  sim.Command(40046);
  EXPECT_EQ(sim.Ipc(104), 1);
  // A jump past the end moves on to the next entry.
  EXPECT_EQ(sim.Ipc(106, 25000), 1);
  EXPECT_EQ(sim.Ipc(125), 1);
  EXPECT_EQ(sim.Ipc(105, 1), FramesMs(kind, 191) / 1000);
  sim.Command(40047);
  EXPECT_EQ(sim.Ipc(104), 0);
  // An unknown code is answered with 1. That is why the folder queries below count as answered
  // only above 1.
  EXPECT_EQ(sim.Ipc(4242), 1);
  // 101 empties the list and answers 1; with nothing left it answers 0, and 120 then has no
  // current entry to name and answers -1.
  EXPECT_EQ(sim.Ipc(101), 1);
  EXPECT_EQ(sim.Ipc(101), 0);
  EXPECT_EQ(sim.Ipc(120), -1);
}

TEST_F(StandIn, writes_its_playlist_file_as_winamp_does) {
  std::string userDir = folder.Folder("user");
  // Folder paths end in a backslash, which right before the closing quote would escape it under
  // the usual Windows command-line rules, so the last character is cut.
  TSimProcess sim(folder, "--stopped --m3u-dir " + Quoted(userDir.substr(0, userDir.size() - 1)) + " " +
                              Quoted(song) + " " + Quoted(notes) + " " + Quoted(shortSong));
  ASSERT_TRUE(sim.Started());
  // Two steps forward from entry 0 make entry 2 the current one, the index 120 answers.
  sim.Command(40048);
  sim.Command(40048);
  EXPECT_EQ(sim.Ipc(120), 2);
  // Lengths are cut to whole seconds, so the short song of just under 5 seconds is listed with 4.
  // The text file has no length and gets its path without an #EXTINF line.
  std::string expected = "#EXTM3U\r\n#EXTINF:" + std::to_string(FramesMs(kind, 766) / 1000) +
                         ",Band - Song\r\n" + song + "\r\n" + notes +
                         "\r\n#EXTINF:" + std::to_string(FramesMs(kind, 191) / 1000) + ",short\r\n" +
                         shortSong + "\r\n";
  EXPECT_EQ(ReadWholeFile(userDir + "Winamp.m3u"), expected);
  EXPECT_EQ(ReadWholeFile(folder.File("Winamp.m3u")), "");  // not in the program folder
  // The folder queries answer pointers into the stand-in's memory: not zero, not one.
  EXPECT_GT(sim.Ipc(337), 1);
  EXPECT_GT(sim.Ipc(335), 1);
}

// What each version answers to the folder queries, and where it writes its
// playlist when a settings folder and a playlist folder of its own are named.
enum class TPlaylistPlace { Program, Settings, Playlist };
struct TVersionCase {
  const char* name;
  int version;
  bool answers335, answers337;
  TPlaylistPlace writesInto;
};

// StandIn already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in Test a second time.
class StandInVersion : public StandIn, public ::testing::WithParamInterface<TVersionCase> {};

TEST_P(StandInVersion, answers_the_folder_queries_only_from_the_versions_that_know_them) {
  const TVersionCase& c = GetParam();
  std::string settingsDir = folder.Folder("settings");
  std::string playlistDir = folder.Folder("playlists");
  auto arg = [&](const std::string& dir) { return Quoted(dir.substr(0, dir.size() - 1)); };
  TSimProcess sim(folder, "--stopped --version " + std::to_string(c.version) + " --ini-dir " +
                              arg(settingsDir) + " --m3u-dir " + arg(playlistDir) + " " + Quoted(song));
  ASSERT_TRUE(sim.Started());
  EXPECT_EQ(sim.Ipc(0), c.version);
  EXPECT_EQ(sim.Ipc(335) > 1, c.answers335);
  EXPECT_EQ(sim.Ipc(337) > 1, c.answers337);
  // This call writes the playlist, so it has to come before the files are read.
  EXPECT_EQ(sim.Ipc(120), 0);
  // In the order of TPlaylistPlace, whose values serve as indexes. For winamp_5_11 writesInto is
  // Playlist, 2, so files[2] must hold the song and the other two must read as empty.
  const std::string files[] = {folder.File("Winamp.m3u"), settingsDir + "Winamp.m3u",
                               playlistDir + "Winamp.m3u"};
  for (int place = 0; place < 3; ++place) {
    std::string text = ReadWholeFile(files[place]);
    if (place == static_cast<int>(c.writesInto))
      EXPECT_NE(text.find(song + "\r\n"), std::string::npos) << files[place];
    else
      EXPECT_EQ(text, "") << files[place];
  }
}

// The cases sit on both sides of each change: 335 is answered from 2.90 on, 337 from 5.11 on, and
// the playlist moves from the program folder to the settings folder and then to the playlist
// folder at the same versions.
INSTANTIATE_TEST_SUITE_P(
    Versions, StandInVersion,
    ::testing::Values(TVersionCase{"winamp_2_80", 0x2080, false, false, TPlaylistPlace::Program},
                      TVersionCase{"winamp_2_90", 0x2090, true, false, TPlaylistPlace::Settings},
                      TVersionCase{"winamp_5_10", 0x5010, true, false, TPlaylistPlace::Settings},
                      TVersionCase{"winamp_5_11", 0x5011, true, true, TPlaylistPlace::Playlist}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandIn, started_from_another_folder_it_keeps_its_playlist_in_its_own) {
  TTempDir elsewhere;
  TSimProcess sim(folder, "--stopped " + Quoted(song), elsewhere.Path());
  ASSERT_TRUE(sim.Started());
  EXPECT_EQ(sim.Ipc(120), 0);
  EXPECT_NE(ReadWholeFile(folder.File("Winamp.m3u")).find(song + "\r\n"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(elsewhere.File("Winamp.m3u")), "");
}

TEST_F(StandIn, play_file_in_both_forms_enqueues_without_playing) {
  TSimProcess sim(folder, "--trace-ipc --trace " + Quoted(folder.TracePath()));
  ASSERT_TRUE(sim.Started());
  // One message per character, ended by a zero. The cast keeps a byte above 0x7F from being
  // sign-extended: 0xE9 has to arrive as 0xE9, not as 0xFFFFFFE9.
  for (char c : song) sim.Ipc(100, static_cast<unsigned char>(c));
  sim.Ipc(100, 0);
  // The size counts the terminating zero. The data has to be valid only during the send, which
  // waits for the receiver.
  COPYDATASTRUCT data{100, static_cast<DWORD>(shortSong.size() + 1), shortSong.data()};
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(sim.Window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 5000,
                      &answer);
  EXPECT_EQ(sim.Ipc(124), 2);
  EXPECT_EQ(sim.Ipc(104), 0);
  EXPECT_EQ(sim.Ipc(125), 0);
  EXPECT_EQ(sim.Ipc(120), 0);
  std::string m3u = ReadWholeFile(folder.File("Winamp.m3u"));
  EXPECT_NE(m3u.find(song + "\r\n"), std::string::npos) << m3u;
  EXPECT_NE(m3u.find(shortSong + "\r\n"), std::string::npos) << m3u;
}

TEST_F(StandIn, an_m3u_on_the_command_line_adds_its_entries_relative_to_its_folder) {
  std::string sub = folder.Folder("lists");
  folder.Write("lists\\a.mp3", CbrFrames(kind, 100));
  // Mixes a relative and an absolute entry, CRLF and bare LF, comment lines and a blank line; only
  // the two paths may become entries.
  folder.Write("lists\\mix.m3u", "#EXTM3U\r\n#EXTINF:2,whatever\r\na.mp3\r\n\r\n" + song + "\n");
  TSimProcess sim(folder, "--stopped " + Quoted(sub + "mix.m3u"));
  ASSERT_TRUE(sim.Started());
  EXPECT_EQ(sim.Ipc(124), 2);
  EXPECT_EQ(sim.Ipc(120), 0);
  std::string m3u = ReadWholeFile(folder.File("Winamp.m3u"));
  // The line break in front makes sure the whole line is the resolved path, not just its end.
  EXPECT_NE(m3u.find("\r\n" + sub + "a.mp3\r\n"), std::string::npos) << m3u;
  EXPECT_NE(m3u.find("\r\n" + song + "\r\n"), std::string::npos) << m3u;
}

TEST_F(StandIn, its_caption_follows_the_track_and_the_state) {
  TSimProcess sim(folder, "--stopped " + Quoted(song));
  ASSERT_TRUE(sim.Started());
  char caption[256] = {};
  GetWindowTextA(sim.Window(), caption, sizeof caption);
  EXPECT_STREQ(caption, "1. Band - Song - Winamp [Stopped]");
  sim.Command(40045);
  // Read straight after the command, so the caption has to change while the command is handled.
  GetWindowTextA(sim.Window(), caption, sizeof caption);
  EXPECT_STREQ(caption, "1. Band - Song - Winamp");
  sim.Ipc(101);
  sim.Command(40047);
  GetWindowTextA(sim.Window(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Winamp 5.92");
}

TEST_F(StandIn, a_script_drives_playback_and_the_trace_shows_each_tick) {
  // The seek to 4900 leaves under 100 ms of the short song, so the 400 ms wait after it is enough
  // for the track to run out.
  TSimProcess sim(folder, "--stopped --tick 20 --trace " + Quoted(folder.TracePath()) + " --run \"load " +
                              Quoted(shortSong) +
                              "; play; wait 300; pause; wait 300; play; seek 4900; wait 400; quit\"");
  ASSERT_TRUE(sim.Started());
  ASSERT_TRUE(sim.WaitForExit(10000));
  EXPECT_EQ(sim.ExitCode(), 0u);
  auto ticks = OfKind(folder.Trace(), "tick");
  ASSERT_GT(ticks.size(), 10u);
  bool sawPlaying = false, sawPaused = false;
  long long pausedAt = -1;
  for (const TTraceRecord& t : ticks) {
    if (t["state"] == "playing") {
      sawPlaying = true;
      EXPECT_EQ(t["file"], shortSong);
      EXPECT_EQ(t.Number("len"), FramesMs(kind, 191));
    }
    if (t["state"] == "paused") {
      // -1 means no paused tick yet. The first one sets the position that every later one must
      // repeat.
      if (pausedAt < 0) pausedAt = t.Number("pos");
      EXPECT_EQ(t.Number("pos"), pausedAt);  // the clock stands while paused
      sawPaused = true;
    }
  }
  EXPECT_TRUE(sawPlaying);
  EXPECT_TRUE(sawPaused);
  // The script plays for 300 ms before it pauses; 200 leaves a margin for a slow start.
  EXPECT_GE(pausedAt, 200);
  // The seek near the end let the only track run out: stopped at the end.
  EXPECT_EQ(ticks.back()["state"], "stopped");
  auto events = OfKind(folder.Trace(), "event");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front()["what"], "started");
}

TEST_F(StandIn, away_closes_the_window_and_brings_it_back) {
  TSimProcess sim(folder, Quoted(song) + " --run \"wait 100; away 700\"");
  ASSERT_TRUE(sim.Started());
  // The old window has to be gone first, or the next wait would find it instead of the new one.
  EXPECT_TRUE(WaitForNoWinampWindow(3000));
  HWND back = WaitForWinampWindow(5000);
  ASSERT_NE(back, nullptr);
  DWORD pid = 0;
  GetWindowThreadProcessId(back, &pid);
  EXPECT_EQ(pid, sim.ProcessId());
  // Sent to the new handle, because sim.Window() still holds the one found at the start.
  EXPECT_EQ(SendMessageA(back, WM_USER, 0, 104), 0);  // Winamp comes back stopped
  EXPECT_EQ(SendMessageA(back, WM_USER, 0, 124), 1);
}

TEST_F(StandIn, wm_close_ends_it_like_winamps_exit) {
  TSimProcess sim(folder, "");
  ASSERT_TRUE(sim.Started());
  // Posted, not sent, so the test does not hang on the closing window; the wait below sees the
  // process end.
  PostMessageA(sim.Window(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(sim.WaitForExit(5000));
  EXPECT_EQ(sim.ExitCode(), 0u);
}

TEST_F(StandIn, rewrite_gives_a_file_new_content_and_a_later_time) {
  std::string target = folder.Write("target.mp3", "old");
  std::string source = folder.Write("source.mp3", "new bytes");
  WIN32_FILE_ATTRIBUTE_DATA before{}, after{};
  GetFileAttributesExA(target.c_str(), GetFileExInfoStandard, &before);
  TSimProcess sim(folder, "--run \"rewrite " + Quoted(target) + " " + Quoted(source) + "; quit\"");
  ASSERT_TRUE(sim.WaitForExit(10000));
  EXPECT_EQ(ReadWholeFile(target), "new bytes");
  GetFileAttributesExA(target.c_str(), GetFileExInfoStandard, &after);
  ULARGE_INTEGER b{{before.ftLastWriteTime.dwLowDateTime, before.ftLastWriteTime.dwHighDateTime}};
  ULARGE_INTEGER a{{after.ftLastWriteTime.dwLowDateTime, after.ftLastWriteTime.dwHighDateTime}};
  // File times count units of 100 ns, so 2 * 10000000 is two seconds.
  EXPECT_GE(a.QuadPart, b.QuadPart + 2ull * 10000000ull);
}

TEST_F(StandIn, a_bad_script_ends_it_with_an_error_before_any_window) {
  TSimProcess sim(folder, "--run \"jump 3\"");
  EXPECT_FALSE(sim.Started());
  ASSERT_TRUE(sim.WaitForExit(5000));
  EXPECT_EQ(sim.ExitCode(), 2u);
}

}  // namespace
