#include "find-window/window_query.h"

#include <gtest/gtest.h>

namespace cantava {
namespace {

TEST(WindowPattern, stars_stand_for_any_run_and_letter_case_does_not_count) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  const Case cases[] = {
      {"Images", "Images", true},
      {"images", "IMAGES", true},
      {"Images", "Images ", false},
      {"Images", "Image", false},
      {"", "", true},
      {"", "x", false},
      {"*", "", true},
      {"*", "anything at all", true},
      {"Lyrics3 - *", "Lyrics3 - Postcards [TS]", true},
      {"Lyrics3 - *", "Lyrics (Winamp closed)", false},
      {"*SysTabControl32", "Cantava.SysTabControl32", true},
      {"*.Window.*", "Cantava.Window.8", true},
      // The star must give back what a later part needs: "a*b" over "aXbYb".
      {"a*b", "aXbYb", true},
      {"a*b", "aXbYc", false},
      {"*[TS]", "Lyrics3 - Song [TS, no Tag]", false},
      {"**x**", "x", true},
      // Only a..z fold: bytes above 127 match themselves only.
      {"\xC4", "\xE4", false},
      {"\xC4", "\xC4", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(c.pattern, c.text), c.matches) << c.pattern << " on " << c.text;
}

TEST(WindowQuery, reads_the_steps_in_order_and_the_wait) {
  std::string error;
  const auto q =
      ParseWindowQuery({"text=Lyrics3 - *", "class=*SysTabControl32", "--wait", "250", "tab=Images"}, error);
  ASSERT_TRUE(q) << error;
  ASSERT_EQ(q->steps.size(), 3u);
  EXPECT_EQ(q->steps[0].kind, TStepKind::Text);
  EXPECT_EQ(q->steps[0].pattern, "Lyrics3 - *");
  EXPECT_EQ(q->steps[1].kind, TStepKind::Class);
  EXPECT_EQ(q->steps[1].pattern, "*SysTabControl32");
  EXPECT_EQ(q->steps[2].kind, TStepKind::Tab);
  EXPECT_EQ(q->steps[2].pattern, "Images");
  EXPECT_EQ(q->waitMs, 250);

  const auto up = ParseWindowQuery({"class=X", "text=", "parent"}, error);
  ASSERT_TRUE(up) << error;
  EXPECT_EQ(up->steps[1].pattern, "");  // a window without text
  EXPECT_EQ(up->steps[2].kind, TStepKind::Parent);
  EXPECT_EQ(up->waitMs, 5000);
}

TEST(WindowQuery, refuses_paths_that_lead_nowhere) {
  const std::vector<std::vector<std::string>> wrong = {
      {},                              // nothing to look for
      {"--wait", "100"},               // a wait, but no window
      {"parent"},                      // a parent of nothing
      {"tab=Images"},                  // a tab outside any tab control
      {"class=X", "tab=A", "text=B"},  // a tab holds no windows
      {"class=X", "tab=A", "parent"},
      {"name=Images"},  // no such step
      {"Images"},
      {"class=X", "--wait"},  // a wait without its number
      {"class=X", "--wait", "soon"},
      {"class=X", "--wait", "-1"},
      {"class=X", "--wait", "10ms"},
  };
  for (const auto& args : wrong) {
    std::string error;
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_FALSE(ParseWindowQuery(args, error)) << joined;
    EXPECT_FALSE(error.empty()) << joined;
  }
}

}  // namespace
}  // namespace cantava
