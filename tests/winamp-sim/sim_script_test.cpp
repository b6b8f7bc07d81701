/*
 * Checks the text side of the simulator: action scripts, command-line options and trace lines.
 * ParseScript takes the separator as a parameter, so the same parser serves script files with
 * newlines and the command line with semicolons. It answers with a list of actions and puts any
 * error into a string, and ParseOptions reports through a result and a string in the same way. The
 * trace test formats a record and parses it back.
 */
#include "sim_script.h"

#include <gtest/gtest.h>

#include "sim_trace.h"

using namespace cantava::sim;

namespace {

// The comment and the blank line yield no action, and the carriage return before a newline is not
// part of the last word. Verbs and the word after "plugin" come out in lower case, while paths
// keep their case.
TEST(SimScript, a_script_file_parses_into_actions_with_quoted_words) {
  std::string error;
  auto actions = ParseScript(
      "# comment\nload \"C:\\My Music\\a.mp3\" b.mp3\r\nwait 500\nPLAY\nplugin Start vis_x\n\nquit\n", '\n',
      error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_EQ(actions[0].verb, "load");
  EXPECT_EQ(actions[0].args, (std::vector<std::string>{"C:\\My Music\\a.mp3", "b.mp3"}));
  EXPECT_EQ(actions[1].args, (std::vector<std::string>{"500"}));
  EXPECT_EQ(actions[2].verb, "play");
  EXPECT_EQ(actions[3].args, (std::vector<std::string>{"start", "vis_x"}));
  EXPECT_EQ(actions[4].verb, "quit");
}

TEST(SimScript, the_command_line_form_separates_actions_by_semicolons) {
  std::string error;
  auto actions = ParseScript("play; wait 100;seek 2000 ; away 1500; rewrite a.mp3 b.mp3", ';', error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_EQ(actions[2].verb, "seek");
  EXPECT_EQ(actions[4].args.size(), 2u);
  // A semicolon inside quotes belongs to the path, so this makes two actions and not three.
  auto quoted = ParseScript("load \"C:\\a;b.mp3\"; play", ';', error);
  ASSERT_EQ(quoted.size(), 2u);
  EXPECT_EQ(quoted[0].args, (std::vector<std::string>{"C:\\a;b.mp3"}));
}

TEST(SimScript, a_bad_action_is_reported_with_its_place_and_nothing_runs) {
  // In order: an unknown verb, a wait that is not a number, an unknown plugin command, a missing
  // argument, and two with one argument too many. The first starts with a valid play, which must
  // be dropped as well.
  for (const char* bad : {"play; jump 3", "wait soon", "plugin run x", "seek", "play now", "plugin stop x"}) {
    std::string error;
    EXPECT_TRUE(ParseScript(bad, ';', error).empty()) << bad;
    EXPECT_NE(error, "") << bad;
  }
  std::string error;
  ParseScript("play;\nwait x", ';', error);
  // Actions are counted from one, so the faulty wait is the second.
  EXPECT_NE(error.find("action 2"), std::string::npos);
}

TEST(SimOptions, options_and_files_are_told_apart) {
  TOptions o;
  std::string error;
  // The version is given in hexadecimal, and the two --run values are joined with a semicolon into
  // one script.
  ASSERT_TRUE(ParseOptions({"--trace", "t.txt", "--m3u-dir", "C:\\u", "--version", "0x2900", "--run", "play",
                            "--run", "quit", "--tick", "20", "--trace-ipc", "--stopped", "a.mp3", "b.mp3"},
                           o, error))
      << error;
  EXPECT_EQ(o.traceFile, "t.txt");
  EXPECT_EQ(o.m3uDir, "C:\\u");
  EXPECT_EQ(o.version, 0x2900);
  EXPECT_EQ(o.run, "play;quit");
  EXPECT_EQ(o.tickMs, 20);
  EXPECT_TRUE(o.traceIpc);
  EXPECT_TRUE(o.stopped);
  EXPECT_EQ(o.files, (std::vector<std::string>{"a.mp3", "b.mp3"}));
  // Refused in turn: an unknown option, an option without its value, and a tick of zero.
  EXPECT_FALSE(ParseOptions({"--bogus"}, o, error));
  EXPECT_FALSE(ParseOptions({"--trace"}, o, error));
  EXPECT_FALSE(ParseOptions({"--tick", "0"}, o, error));
}

TEST(SimTrace, records_keep_their_fields_through_format_and_parse) {
  std::string line = FormatTraceRecord("window", {{"ms", "120"}, {"caption", "Lyrics - A\tB = C"}});
  // Tabs separate the fields, so a tab inside a value becomes a space. An equals sign may stay,
  // because parsing splits a field only at its first one.
  EXPECT_EQ(line, "window\tms=120\tcaption=Lyrics - A B = C");
  // Mixed line endings and an empty last line must still give exactly two records.
  auto records = ParseTrace(line + "\r\ntick\tms=150\tstate=playing\n\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, "window");
  EXPECT_EQ(records[0]["caption"], "Lyrics - A B = C");
  EXPECT_EQ(records[1].Number("ms"), 150);
  // Asking for a field the record lacks gives an empty string.
  EXPECT_EQ(records[1]["missing"], "");
}

}  // namespace
