// The plug-in in the stand-in host on songs whose lines have tripped painting
// before: whatever the plug-in's guards caught, and any access violation the
// host swallowed inside the plug-in's window procedures, shows in the host's
// trace and exit code, and fails here.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "e2e_songs.h"
#include "e2e_support_win32.h"

using namespace cantava::test;

namespace {

constexpr LPARAM kIpcJumpToTime = 106;

std::vector<std::string> FaultsIn(const std::vector<cantava::sim::TTraceRecord>& trace) {
  std::vector<std::string> faults;
  for (const auto& r : OfKind(trace, "fault")) faults.push_back(r["what"]);
  return faults;
}

struct TBlankLines {
  const char* name;
  const char* file;  // the lyric file beside blank.mp3
  std::vector<std::string> lines;
};

void PrintTo(const TBlankLines& lines, std::ostream* out) {
  *out << lines.name;
}

class BlankLines : public ::testing::TestWithParam<TBlankLines> {};

TEST_P(BlankLines, a_song_with_them_plays_through_them_without_a_fault_in_the_plugin) {
  TWinampFolder folder;
  folder.AddPluginFile(BuiltPlugin(), "vis_cantava.dll");
  const std::string song = folder.Write("blank.mp3", SongAudio(20));
  folder.Write(GetParam().file, Lines(GetParam().lines));
  TSimProcess sim(folder, "--trace \"" + folder.TracePath() + "\" --plugin vis_cantava \"" + song + "\"");
  ASSERT_TRUE(sim.Started());
  HWND lyrics = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (lyrics = LyricsWindowOf(sim.ProcessId())) != nullptr; }, 10000));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(lyrics).starts_with("Lyrics3 - blank.mp3 ["); }, 8000))
      << WindowText(lyrics);
  // Every row painted, then the highlight moved onto and past the blank ones.
  for (LPARAM ms : {0, 2500, 4500, 6500}) {
    sim.Ipc(kIpcJumpToTime, ms);
    RedrawWindow(lyrics, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);
  }
  sim.Stop();  // which fails on the host's exit code for a fault, too
  EXPECT_EQ(FaultsIn(folder.Trace()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Lyrics, BlankLines,
    ::testing::Values(
        TBlankLines{"an_empty_line_between_verses_of_a_txt",
                    "blank.txt",
                    {"First line of the verse", "Second line", "", "The next verse"}},
        TBlankLines{"a_lone_stamp", "blank.lrc", {"[00:00]First line", "[00:02]", "[00:04]After the pause"}},
        TBlankLines{"a_stamped_line_of_blanks",
                    "blank.lrc",
                    {"[00:00]First line", "[00:02]    ", "[00:04]After the blanks"}},
        TBlankLines{"nothing_but_lone_stamps", "blank.lrc", {"[00:00]", "[00:02]", "[00:05]"}}),
    [](const ::testing::TestParamInfo<TBlankLines>& info) { return std::string(info.param.name); });

}  // namespace
