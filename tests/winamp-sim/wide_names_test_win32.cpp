// The stand-in's answers for file names outside the ANSI code page, as
// Winamp gives them: the narrow ones (211, 335, Winamp.m3u) in ANSI without
// best fit, a name that does not fit as its 8.3 short name; the wide ones
// (214, 1335, Winamp.m3u8) whole.
#include <windows.h>

#include <gtest/gtest.h>

#include "kit/mp3_frames.h"
#include "kit/sim_process_win32.h"
#include "util/wide_text_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// The tests write sound files with awkward names into a folder of their own, start the simulated
// player on them as a separate process and question it by message number through Ipc. A text
// answer comes back as a number, which TextAt or WideTextAt turns into the string itself. Narrow
// answers are compared as raw 1252 bytes, wide ones after Narrow has made them UTF-8 like the
// literals here. Where a name does not fit the code page, the expected answer is asked of Windows
// through ShortNameOf, so the file must exist before that call.
std::string ShortNameOf(const std::string& path) {
  wchar_t buffer[MAX_PATH] = {};
  // On success the length comes without the terminator. With a buffer too small it is the size
  // needed, hence the second test beside 0.
  DWORD n = GetShortPathNameW(Widen(path).c_str(), buffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  std::string ansi(MAX_PATH * 2, '\0');
  int bytes = WideCharToMultiByte(CP_ACP, 0, buffer, static_cast<int>(n), ansi.data(),
                                  static_cast<int>(ansi.size()), nullptr, nullptr);
  ansi.resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
  return ansi;
}

// A conversion with '?' in it fails here, since '?' cannot be part of a file name.
bool AnsiNameOpens(const std::string& ansi) {
  DWORD attributes = GetFileAttributesA(ansi.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES;
}

// The folder is declared before the names because their initialisers write into it; moving it
// below them would use it before it is made.
class StandInWideNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // The narrow answers below are written for the Western code page.
    ASSERT_EQ(GetACP(), 1252u);
  }
  // The quotes keep a path with spaces together as one argument of the command line.
  std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

  TWinampFolder folder;
  TFrameKind kind;
  // Hebrew and Japanese have no 1252 codes; the en dash and "é" have.
  std::string hebrew = folder.Write("שיר – 東京.mp3", CbrFrames(kind, 200));
  // In 1252 these two characters are the bytes E9 and 96, as the tests spell them in narrow text.
  std::string western = folder.Write("café – x.mp3", CbrFrames(kind, 200));
  // "ā" best-fits to "a" in 1252: Winamp must not answer "Maori.mp3", which
  // would be another file.
  std::string bestFit = folder.Write("Māori.mp3", CbrFrames(kind, 200));
};

TEST_F(StandInWideNames, playlist_file_answers_ansi_or_the_short_name_and_the_wide_answer_keeps_the_name) {
  TSimProcess sim(folder, "--stopped " + Quoted(hebrew) + " " + Quoted(western) + " " + Quoted(bestFit));
  ASSERT_TRUE(sim.Started());
  ASSERT_EQ(sim.Ipc(124), 3);
  // The look-alike makes the wrong best-fit answer a file that opens, so AnsiNameOpens alone would
  // not notice it. The comparison after the loop does.
  folder.Write("Maori.mp3", "a look-alike");

  struct {
    const std::string& path;
    std::string ansi;  // the expected 211 answer
  } cases[] = {{hebrew, ShortNameOf(hebrew)},
               {western, folder.Dir() + "caf\xE9 \x96 x.mp3"},
               {bestFit, ShortNameOf(bestFit)}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].path);
    ASSERT_FALSE(cases[i].ansi.empty());
    LRESULT narrow = sim.Ipc(211, i);
    // Neither 0 nor 1 is a text to read: 0 answers an index past the end, 1 a message the version
    // does not know.
    ASSERT_GT(narrow, 1);
    const std::string answered = sim.TextAt(narrow);
    EXPECT_EQ(answered, cases[i].ansi);
    EXPECT_EQ(answered.find('?'), std::string::npos);
    EXPECT_TRUE(AnsiNameOpens(answered));
    LRESULT wide = sim.Ipc(214, i);
    ASSERT_GT(wide, 1);
    EXPECT_EQ(Narrow(sim.WideTextAt(wide)), cases[i].path);
  }
  EXPECT_NE(sim.TextAt(sim.Ipc(211, 2)), folder.File("Maori.mp3"));
  // Past the end: 0, both forms.
  EXPECT_EQ(sim.Ipc(211, 3), 0);
  EXPECT_EQ(sim.Ipc(214, 3), 0);
}

TEST_F(StandInWideNames, write_playlist_writes_an_ansi_m3u_and_a_utf8_m3u8) {
  TSimProcess sim(folder, "--stopped " + Quoted(hebrew) + " " + Quoted(western));
  ASSERT_TRUE(sim.Started());
  ASSERT_EQ(sim.Ipc(120), 0);
  const std::string m3u = ReadWholeFile(folder.File("Winamp.m3u"));
  EXPECT_EQ(m3u, "#EXTM3U\r\n#EXTINF:5,??? \x96 ??\r\n" + ShortNameOf(hebrew) +
                     "\r\n#EXTINF:5,caf\xE9 \x96 x\r\n" + folder.Dir() + "caf\xE9 \x96 x.mp3\r\n");
  const std::string m3u8 = ReadWholeFile(folder.File("Winamp.m3u8"));
  EXPECT_EQ(m3u8, "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:5,שיר – 東京\r\n" + hebrew + "\r\n#EXTINF:5,café – x\r\n" +
                      western + "\r\n");
}

TEST_F(StandInWideNames, settings_folder_wide_from_5_58_and_narrow_as_ansi) {
  const std::string settings = folder.Folder("הגדרות 設定");
  // The last character is cut for the command line and the expected answer alike. A backslash
  // there would escape the closing quote that Quoted adds.
  const std::string asGiven = settings.substr(0, settings.size() - 1);
  struct {
    const char* version;
    bool wide;
  } cases[] = {{"0x5092", true}, {"0x5058", true}, {"0x5057", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    TSimProcess sim(folder,
                    std::string("--stopped --version ") + c.version + " --ini-dir " + Quoted(asGiven));
    ASSERT_TRUE(sim.Started());
    LRESULT wide = sim.Ipc(1335);
    if (c.wide) {
      ASSERT_GT(wide, 1);
      EXPECT_EQ(Narrow(sim.WideTextAt(wide)), asGiven);
    } else {
      // An older version answers 1 to the unknown message, so a caller must not take just any
      // nonzero answer for a text.
      EXPECT_EQ(wide, 1);
    }
    LRESULT narrow = sim.Ipc(335);
    ASSERT_GT(narrow, 1);
    const std::string ansi = sim.TextAt(narrow);
    EXPECT_EQ(ansi, ShortNameOf(asGiven));
    EXPECT_TRUE(AnsiNameOpens(ansi));
    sim.Stop();
  }
}

TEST_F(StandInWideNames, loads_unicode_names_from_an_m3u8_a_script_and_an_ansi_m3u) {
  folder.Write("list.m3u8", "\xEF\xBB\xBF#EXTM3U\r\n" + hebrew + "\r\n");
  // This entry has no folder, so it is found only if names are resolved against the place of the
  // list.
  folder.Write("list.m3u", "#EXTM3U\r\ncaf\xE9 \x96 x.mp3\r\n");
  folder.Write("run.txt", "\xEF\xBB\xBFload " + Quoted(bestFit) + "\n");
  TSimProcess sim(folder, "--stopped --script " + Quoted(folder.File("run.txt")) + " " +
                              Quoted(folder.File("list.m3u8")) + " " + Quoted(folder.File("list.m3u")));
  ASSERT_TRUE(sim.Started());
  // The script's track may arrive after the start, so the count is polled for up to 50 x 20 ms,
  // one second.
  for (int i = 0; i < 50 && sim.Ipc(124) < 3; ++i) Sleep(20);
  ASSERT_EQ(sim.Ipc(124), 3);
  const std::string expected[] = {hebrew, western, bestFit};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Narrow(sim.WideTextAt(sim.Ipc(214, i))), expected[i]) << i;
}

TEST_F(StandInWideNames, play_file_takes_an_ansi_name) {
  TSimProcess sim(folder, "--stopped");
  ASSERT_TRUE(sim.Started());
  // The name goes over one byte per message, and the 0 after the loop ends it. Without the cast a
  // signed E9 would be sent as a huge number.
  for (char c : folder.Dir() + "caf\xE9 \x96 x.mp3") sim.Ipc(100, static_cast<unsigned char>(c));
  sim.Ipc(100, 0);
  ASSERT_EQ(sim.Ipc(124), 1);
  EXPECT_EQ(Narrow(sim.WideTextAt(sim.Ipc(214, 0))), western);
}

TEST_F(StandInWideNames, its_caption_and_its_trace_keep_the_name) {
  TSimProcess sim(folder, "--stopped --tick 20 --trace \"" + folder.TracePath() + "\" \"" + hebrew + "\"");
  ASSERT_TRUE(sim.Started());
  wchar_t caption[256] = {};
  GetWindowTextW(sim.Window(), caption, 256);
  EXPECT_EQ(Narrow(caption), "1. שיר – 東京 - Winamp [Stopped]");
  // At a tick of 20 ms this leaves room for about ten, of which the test needs one.
  Sleep(200);
  sim.Stop();
  const auto ticks = OfKind(folder.Trace(), "tick");
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.back()["file"], hebrew);
  EXPECT_EQ(ticks.back()["title"], "1. שיר – 東京 - Winamp [Stopped]");
}

}  // namespace
