// Following the time stamps: the highlight, the centring, the scroll estimate
// and the line a double click jumps to.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "util/string_list.h"
#include "util/text.h"
#include "window/lyric_offsets.h"
#include "window/stamp_follower.h"

namespace cantava {
namespace {

// A list of n lines showing `page` rows, recording every highlight.
class TFakeList : public TStampListView {
 public:
  // The page size is fixed when the list is made, while `lines` stays open: a test can start with
  // no lines and add its own, as EstimateScrollTest does, or set the objects of lines already
  // there.
  TFakeList(int n, int page) : page_(page) {
    for (int i = 0; i < n; ++i) lines.Add("line " + std::to_string(i));
  }
  int ItemCount() const override { return static_cast<int>(lines.Count()); }
  int ItemsPerPage() const override { return page_; }
  int TopIndex() const override { return top; }
  // Counts every call, even one that sets the same value, so `topSets` at 0 proves that the
  // followed code left the scrolling alone. A test that assigns `top` itself plays the user or an
  // earlier track and is not counted. The value is stored unclamped, so a top below 0 would show
  // in the checks.
  void SetTopIndex(int t) override {
    top = t;
    ++topSets;
  }
  int ItemIndex() const override { return index; }
  // A repeated highlight of the same line is recorded again, which lets a test see needless calls
  // as well as the order. The group in `together` is left as it is: only HighlightTogether, or a
  // test clearing it, ends a group.
  void SetItemIndex(int line) override {
    index = line;
    highlights.push_back(line);
  }
  // In the scroll tests the object is the offset at which the line ends in the whole text. The
  // cast takes no negative line: -1 would turn into a huge index.
  std::intptr_t LineObject(int line) const override { return lines.Objects(static_cast<std::size_t>(line)); }
  // A group of one line, or of none, is stored as empty so that Shown falls back to the current
  // line. After the pair {0, 1}, a call with {2} therefore ends the pair, and Shown gives {2} once
  // the index is 2.
  void HighlightTogether(const std::vector<int>& group) override {
    together = group.size() > 1 ? group : std::vector<int>{};
  }
  // The lines that show highlighted: the group, or else the current line.
  std::vector<int> Shown() const {
    if (!together.empty()) return together;
    return index >= 0 ? std::vector<int>{index} : std::vector<int>{};
  }

  TStringList lines;
  int top = 0, index = -1, topSets = 0;
  std::vector<int> highlights;
  std::vector<int> together;

 private:
  int page_;
};

// Keeps the position and length as they arrive, which is in whole seconds: a step sent at 15'000
// ms is recorded as (15, 200).
class TSlideRecorder : public TSlideStepper {
 public:
  void SlideStep(int pos, int len) override { steps.emplace_back(pos, len); }
  std::vector<std::pair<int, int>> steps;
};

// The stamp index as the track load builds it, from lines that carry classic
// "[mm:ss]" stamps: (seconds, line) pairs.
TStampIndex Stamps(const std::vector<std::pair<int, int>>& stamps) {
  TStringList lines;
  for (auto [sec, line] : stamps) {
    while (static_cast<int>(lines.Count()) <= line) lines.Add("words");
    // The stamp goes in front of what the line already holds, so a line named twice carries both
    // stamps: {10, 3} and later {40, 3} give "[00:40][00:10]words". The padding keeps the
    // two-digit form, 75 seconds becoming "[01:15]".
    const std::string stamp = "[" + std::string(ZeroPadded(sec / 60, 2).view()) + ":" +
                              std::string(ZeroPadded(sec % 60, 2).view()) + "]";
    lines.SetString(static_cast<std::size_t>(line), stamp + lines[static_cast<std::size_t>(line)]);
  }
  TStampIndex times;
  // These lines are dropped on return and only the index is handed out. Its line numbers are meant
  // for the separate TFakeList of the test.
  BuildStampIndex(lines, &times, true, TStampRules{});
  return times;
}

// The player reports milliseconds: a step at `seconds`, plus `extraMs` within
// that second.
void Step(TStampFollower& f, const TStampIndex& times, TStampListView& list, const TStampOptions& options,
          TSlideStepper& slides, int seconds, int len, int extraMs = 0) {
  // Only the position changes its unit. The length stays in whole seconds, so second 15 of a
  // 200-second song is sent as 15'000 and 200.
  TimeStampStep(f, times, list, options, slides, seconds * 1000 + extraMs, len);
}

struct TStampCase {
  const char* what;
  std::vector<int> positions;  // whole seconds, one step each
  int highlightedAfter;        // ItemIndex after the last step
  int nextDue;                 // NextStampTime after the last step
};

class TimeStampStepCases : public ::testing::TestWithParam<TStampCase> {};

// Stamps at 10, 20 and 30 seconds on lines 2, 5 and 8. Whole-second stamps
// are reached at the same moments wherever in a second the position stands.
TEST_P(TimeStampStepCases, highlight_follows_the_position) {
  const TStampCase& c = GetParam();
  // These are the first and the last millisecond of a second: a step at 10'999 must leave the same
  // highlight and the same next stamp as one at 10'000. Index, list and follower are made anew in
  // each round, so the second does not start from where the first ended.
  for (int extraMs : {0, 999}) {
    TStampIndex times = Stamps({{10, 2}, {20, 5}, {30, 8}});
    TFakeList list(12, 4);
    TSlideRecorder slides;
    TStampFollower f;
    f.NextSlideTime = kNeverDue;
    StartFollowing(f, times);
    for (int pos : c.positions) Step(f, times, list, {}, slides, pos, 200, extraMs);
    EXPECT_EQ(list.index, c.highlightedAfter) << c.what << " (+" << extraMs << " ms)";
    EXPECT_EQ(f.NextStampTime, c.nextDue * 1000) << c.what << " (+" << extraMs << " ms)";
    // LastPos keeps the milliseconds as given and is not rounded to the second: after position 9
    // with 999 ms it is 9'999.
    EXPECT_EQ(f.LastPos, c.positions.back() * 1000 + extraMs) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stamps10_20_30, TimeStampStepCases,
    ::testing::Values(
        TStampCase{"before the first stamp nothing is highlighted", {0, 5, 9}, -1, 10},
        TStampCase{"a position exactly on a stamp counts as reached", {0, 10}, 2, 20},
        TStampCase{"a jump from 5 to 25 highlights the line of 20 in the same step", {5, 25}, 5, 30},
        TStampCase{"after the last stamp the highlight stays and nothing more is due",
                   {10, 20, 30, 31},
                   8,
                   kNeverDue},
        TStampCase{"a jump past every stamp highlights the last line one step later", {5, 40}, 2, 30},
        TStampCase{"one step after the jump past the end", {5, 40, 41}, 8, kNeverDue},
        TStampCase{"seeking back from 100 to 15 shows the line stamped 10", {10, 20, 30, 100, 15}, 2, 20},
        TStampCase{"seeking back before the first stamp returns to line 0", {10, 20, 5}, 0, 10}));

TEST(TimeStampStep, seeking_back_goes_to_line_zero_then_at_once_to_the_passed_stamp) {
  TStampIndex times = Stamps({{10, 2}, {20, 5}, {30, 8}});
  TFakeList list(12, 4);
  TSlideRecorder slides;
  TStampFollower f;
  // With the slide show never due by time, a recorded slide step can come only from the move back,
  // which is what the count of 1 below relies on.
  f.NextSlideTime = kNeverDue;
  StartFollowing(f, times);
  for (int pos : {10, 20, 30, 31, 100}) Step(f, times, list, {}, slides, pos, 200);
  list.highlights.clear();
  Step(f, times, list, {}, slides, 15, 200);
  EXPECT_EQ(list.highlights, (std::vector<int>{0, 2}));
  // The slide show is told about the move back, with its state reset.
  ASSERT_EQ(slides.steps.size(), 1u);
  // The position is the new one, in seconds, and not the 100 that playback came from.
  EXPECT_EQ(slides.steps[0], std::make_pair(15, 200));
  EXPECT_EQ(f.NextSlide, -1);
}

TEST(TimeStampStep, a_line_stamped_twice_is_highlighted_at_both_times) {
  // The chorus on line 3 at 10 and 40 seconds, a verse on line 6 at 25.
  TStampIndex times = Stamps({{10, 3}, {25, 6}, {40, 3}});
  TFakeList list(10, 4);
  TSlideRecorder slides;
  TStampFollower f;
  f.NextSlideTime = kNeverDue;
  StartFollowing(f, times);
  // Takes 46 steps, one for each second. Since every call is recorded, three highlights at the end
  // also show that the steps between two stamps do not highlight the current line again.
  for (int pos = 0; pos <= 45; ++pos) Step(f, times, list, {}, slides, pos, 200);
  EXPECT_EQ(list.highlights, (std::vector<int>{3, 6, 3}));
  EXPECT_EQ(StampForLine(times, 3), 10'000) << "a double click jumps to the earlier time";
}

TEST(TimeStampStep, centering_puts_the_line_in_the_middle_row_only_when_asked) {
  TStampIndex times = Stamps({{10, 7}});
  for (bool centerV : {true, false}) {
    TFakeList list(20, 5);
    TSlideRecorder slides;
    TStampFollower f;
    f.NextSlideTime = kNeverDue;
    StartFollowing(f, times);
    TStampOptions options;
    options.centerV = centerV;
    Step(f, times, list, options, slides, 10, 200);
    EXPECT_EQ(list.index, 7);
    EXPECT_EQ(list.top, centerV ? 5 : 0) << "centerV " << centerV;
    EXPECT_EQ(list.topSets, centerV ? 1 : 0);
  }
}

TEST(SelectLine, near_the_top_the_list_stays_at_its_first_line_and_is_not_scrolled_again) {
  TFakeList list(20, 6);
  SelectLine(list, true, 2);
  EXPECT_EQ(list.top, 0);
  EXPECT_EQ(list.topSets, 0);
  EXPECT_EQ(list.index, 2);
}

TEST(TimeStampStep, the_slide_show_steps_when_its_time_is_due) {
  TStampIndex times;  // no stamps
  TFakeList list(5, 5);
  TSlideRecorder slides;
  TStampFollower f;
  StartFollowing(f, times);
  // Set after StartFollowing and counted in whole seconds, unlike NextStampTime. Were it in
  // milliseconds, the first step at 10'000 would already be due; here 10 and 29 pass silently and
  // 30 counts as reached.
  f.NextSlideTime = 30;
  TStampOptions options;
  // With no stamps the estimate could scroll the list. Turning it off lets the check of `topSets`
  // below expect 0.
  options.tsEst = false;
  for (int pos : {10, 29, 30}) Step(f, times, list, options, slides, pos, 100);
  ASSERT_EQ(slides.steps.size(), 1u);
  EXPECT_EQ(slides.steps[0], std::make_pair(30, 100));
  EXPECT_EQ(list.topSets, 0);
  EXPECT_TRUE(list.highlights.empty()) << "without stamps no line is highlighted";
}

// Ten lines of 8 characters: line ends at 10, 20, ... 100.
class EstimateScrollTest : public ::testing::Test {
 protected:
  // The list starts empty because TFakeList would fill it with texts of its own. The offsets can
  // be set only after the lines are in: each line counts its 8 characters and 2 for the line
  // break.
  EstimateScrollTest() : list(0, 4) {
    for (int i = 0; i < 10; ++i) list.lines.Add("abcdefgh");
    SetLineEndOffsets(list.lines);
    options.lyricsTextLen = LyricsTextLength(list.lines);
    f.NextSlideTime = kNeverDue;
    StartFollowing(f, none);
  }
  // The name of this member hides the free function, so the call has to be qualified or it would
  // look only at this class. It passes the empty index, which is what makes a step use the
  // estimate.
  void Step(int pos, int len) { cantava::Step(f, none, list, options, slides, pos, len); }
  TStampIndex none;
  TFakeList list;
  TSlideRecorder slides;
  TStampFollower f;
  TStampOptions options;
};

TEST_F(EstimateScrollTest, the_first_estimate_shows_the_share_played_from_the_top) {
  ASSERT_EQ(options.lyricsTextLen, 100);
  Step(70, 100);  // target 70: line 6, top 6 - 2 = 4
  EXPECT_EQ(f.EstTopLine, 4);
  EXPECT_EQ(list.top, 4);
  EXPECT_TRUE(list.highlights.empty());
}

// The first estimate sets the top outright. Adding the difference from the starting EstTopLine of
// -1 would give 3 + (0 - -1) = 4 and keep the scroll position of the earlier track.
TEST_F(EstimateScrollTest, at_second_zero_the_first_line_is_in_view) {
  list.top = 3;  // left by the track before
  Step(0, 100);
  EXPECT_EQ(f.EstTopLine, 0);
  EXPECT_EQ(list.top, 0);
}

TEST_F(EstimateScrollTest, a_scroll_of_the_users_own_survives_as_an_offset) {
  Step(50, 100);  // top 2
  ASSERT_EQ(list.top, 2);
  list.top = 0;   // the user scrolls back to the start
  Step(70, 100);  // top 4: moved on by 2
  EXPECT_EQ(list.top, 2);
  Step(140, 200);  // the same share, the same estimated top: the list is left alone
  EXPECT_EQ(list.top, 2);
}

// Without a length there is no share to work out, and dividing by it would fail. The second step
// has a usable length, so there it is the option alone that keeps the list still.
TEST_F(EstimateScrollTest, nothing_moves_without_a_song_length_or_with_the_estimate_off) {
  Step(50, 0);
  EXPECT_EQ(list.topSets, 0);
  options.tsEst = false;
  Step(60, 100);
  EXPECT_EQ(list.topSets, 0);
}

TEST_F(EstimateScrollTest, playback_going_back_starts_the_estimate_afresh_from_the_top) {
  Step(90, 100);
  ASSERT_EQ(list.top, 6);
  Step(10, 100);  // target 10: line 0, top 0
  EXPECT_EQ(f.EstTopLine, 0);
  EXPECT_EQ(list.top, 0) << "not 6 + (0 - -1): the view shows the share played";
  ASSERT_EQ(slides.steps.size(), 1u);
}

TEST(EstimateScroll, a120_line_text_seeked_from45s_back_to15s_shows_the_share_of_a60s_song) {
  TFakeList list(120, 10);
  SetLineEndOffsets(list.lines);
  TStampOptions options;
  options.lyricsTextLen = LyricsTextLength(list.lines);
  TStampIndex none;
  TSlideRecorder slides;
  TStampFollower f;
  f.NextSlideTime = kNeverDue;
  StartFollowing(f, none);
  for (int s = 0; s <= 45; ++s) Step(f, none, list, options, slides, s, 60);
  Step(f, none, list, options, slides, 15, 60);
  // A quarter played: around line 30 in the middle of the ten rows shown.
  EXPECT_GE(list.top, 20);
  EXPECT_LE(list.top, 30);
}

TEST(EstimateScroll, a_long_text_late_in_a_long_song_does_not_overflow) {
  // 3 000 000 characters, 2000 seconds into a 2400-second song: the product
  // is 6e9, past 32 bits; the target is 2 500 000 characters.
  TFakeList list(3, 2);
  list.lines.SetObject(0, 1'000'000);
  list.lines.SetObject(1, 2'000'000);
  list.lines.SetObject(2, 3'000'000);
  TStampFollower f;
  // Called without TimeStampStep, the function takes position and length both in whole seconds.
  EstimateScroll(f, list, 3'000'000, 2000, 2400);
  EXPECT_EQ(f.EstTopLine, 1);  // line 2 - 1
  EXPECT_EQ(list.top, 1);
}

// The four lines end at 8, 16, 24 and 32, so a target of 1000 is past them all. The last line, 3,
// is used, and 3 - 1 gives the top of 2. With no lines there is none to choose: EstTopLine keeps
// its starting value of -1 and the list is not touched.
TEST(EstimateScroll, a_target_past_every_line_uses_the_last_and_an_empty_list_stays) {
  TFakeList list(4, 2);
  SetLineEndOffsets(list.lines);
  TStampFollower f;
  EstimateScroll(f, list, 1000, 100, 100);
  EXPECT_EQ(f.EstTopLine, 2);
  TFakeList empty(0, 2);
  TStampFollower g;
  EstimateScroll(g, empty, 1000, 50, 100);
  EXPECT_EQ(g.EstTopLine, -1);
  EXPECT_EQ(empty.topSets, 0);
}

TEST(TimeStampStep, a_stamp_with_a_fraction_is_reached_at_its_millisecond) {
  // "[00:12.50]" on line 1, "[00:12]" on line 0.
  TStampIndex times = {{12'000, 0}, {12'500, 1}};
  TFakeList list(4, 4);
  TSlideRecorder slides;
  TStampFollower f;
  f.NextSlideTime = kNeverDue;
  StartFollowing(f, times);
  std::vector<std::pair<int, int>> seen;  // position, highlighted line
  for (int ms : {11'999, 12'000, 12'499, 12'500, 13'000}) {
    TimeStampStep(f, times, list, {}, slides, ms, 200);
    seen.emplace_back(ms, list.index);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{
                      {11'999, -1}, {12'000, 0}, {12'499, 0}, {12'500, 1}, {13'000, 1}}));
}

// Lines sung together: translation pairs and lines split in two share one stamp.
struct TGroupCase {
  const char* what;
  std::vector<std::pair<int, int>> stamps;  // (seconds, line)
  std::vector<int> positions;               // whole seconds, one step each
  std::vector<int> shown;                   // lines highlighted after the last step
  int current;                              // ItemIndex after the last step
};

class LinesSungTogether : public ::testing::TestWithParam<TGroupCase> {};

TEST_P(LinesSungTogether, are_highlighted_as_one) {
  const TGroupCase& c = GetParam();
  const TStampIndex times = Stamps(c.stamps);
  TFakeList list(12, 6);
  TSlideRecorder slides;
  TStampFollower f;
  f.NextSlideTime = kNeverDue;
  StartFollowing(f, times);
  for (int pos : c.positions) Step(f, times, list, {}, slides, pos, 200);
  // Shown gives the group or else the single current line, so pairs and lone lines are checked the
  // same way. The index is checked apart from it, since a correct group could hide a wrong current
  // line.
  EXPECT_EQ(list.Shown(), c.shown) << c.what;
  EXPECT_EQ(list.index, c.current) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, LinesSungTogether,
    ::testing::Values(
        TGroupCase{"an original and its translation light up together",
                   {{10, 0}, {10, 1}, {20, 2}, {20, 3}},
                   {10},
                   {0, 1},
                   0},
        TGroupCase{
            "the next pair replaces the first", {{10, 0}, {10, 1}, {20, 2}, {20, 3}}, {10, 20}, {2, 3}, 2},
        TGroupCase{"a jump forward shows the whole pair passed last",
                   {{10, 0}, {10, 1}, {20, 2}, {20, 3}, {30, 4}, {30, 5}},
                   {5, 25},
                   {2, 3},
                   2},
        TGroupCase{"the last pair stays lit after the end",
                   {{10, 0}, {10, 1}, {20, 2}, {20, 3}},
                   {10, 20, 21, 50},
                   {2, 3},
                   2},
        TGroupCase{"three lines of one stamp", {{10, 4}, {10, 5}, {10, 6}, {20, 7}}, {12}, {4, 5, 6}, 4},
        TGroupCase{"a single line after a pair is lit alone", {{10, 0}, {10, 1}, {20, 2}}, {10, 20}, {2}, 2},
        TGroupCase{"seeking back before the first stamp ends the group on line 0",
                   {{10, 0}, {10, 1}, {20, 2}, {20, 3}},
                   {20, 5},
                   {0},
                   0},
        TGroupCase{"a chorus stamped twice joins the line that shares its second time",
                   {{10, 1}, {30, 1}, {30, 4}, {20, 3}},
                   {10, 20, 30},
                   {1, 4},
                   1},
        TGroupCase{"one line per stamp is followed as ever", {{10, 2}, {20, 5}}, {10, 20}, {5}, 5}));

TEST(LinesSharingStamp, gives_each_line_of_a_time_once_in_line_order) {
  const TStampIndex times = {{10'000, 3}, {10'000, 1}, {10'000, 3}, {20'000, 2}};
  EXPECT_EQ(LinesSharingStamp(times, 0), (std::vector<int>{1, 3}));
  EXPECT_EQ(LinesSharingStamp(times, 2), (std::vector<int>{1, 3}));
  EXPECT_EQ(LinesSharingStamp(times, 3), (std::vector<int>{2}));
  EXPECT_TRUE(LinesSharingStamp(times, 4).empty());
  EXPECT_TRUE(LinesSharingStamp(times, -1).empty());
}

// `lines` must be ascending and not empty, since the checks take its front and back as the ends of
// the group.
struct TGroupViewCase {
  const char* what;
  bool centerV;
  int page, startTop;
  std::vector<int> lines;
  int top;  // TopIndex afterwards
};

TEST(SelectLines, keep_the_whole_group_in_view_when_it_fits) {
  const TGroupViewCase cases[] = {
      {"one line is centred as ever (page 6)", true, 6, 0, {10}, 7},
      {"one line is centred as ever (page 5)", true, 5, 0, {10}, 8},
      {"a pair stands in the middle of an even page", true, 6, 0, {10, 11}, 8},
      {"a pair in an odd page has the extra row above", true, 5, 0, {10, 11}, 8},
      {"three lines in a page of six", true, 6, 0, {10, 11, 12}, 8},
      {"a group as tall as the page fills it", true, 3, 0, {10, 11, 12}, 10},
      {"a group taller than the page starts at its top", true, 2, 0, {10, 11, 12}, 10},
      {"near the start the list stays at its first line", true, 6, 0, {1, 2}, 0},
      {"a non-adjacent pair keeps both ends in view", true, 6, 0, {10, 13}, 9},
      {"without centring the list scrolls until the last line shows", false, 4, 7, {9, 11}, 8},
      {"without centring a group in view stays put", false, 4, 7, {8, 9}, 7},
      {"without centring a group taller than the page is left to the list", false, 2, 7, {8, 9, 10}, 7},
  };
  for (const TGroupViewCase& c : cases) {
    TFakeList list(20, c.page);
    list.top = c.startTop;
    SelectLines(list, c.centerV, c.lines);
    EXPECT_EQ(list.top, c.top) << c.what;
    EXPECT_EQ(list.index, c.lines.front()) << c.what;
    EXPECT_EQ(list.Shown(), c.lines) << c.what;
    // Worked out from the list's final top and not from the expected one, so a wrong number in the
    // table would be noticed too. A group taller than the page passes by the first half, as no top
    // could show all of it.
    const bool allInView = c.lines.back() - c.lines.front() + 1 > c.page ||
                           (c.lines.front() >= list.top && c.lines.back() < list.top + c.page);
    EXPECT_TRUE(allInView) << c.what;
  }
}

TEST(SelectCurrentAgain, recentres_the_whole_group_or_the_line_the_user_chose) {
  const TStampIndex times = {{10'000, 8}, {10'000, 9}, {20'000, 14}};
  TFakeList list(20, 4);
  TSlideRecorder slides;
  TStampFollower f;
  f.NextSlideTime = kNeverDue;
  StartFollowing(f, times);
  Step(f, times, list, {}, slides, 10, 200);
  ASSERT_EQ(list.Shown(), (std::vector<int>{8, 9}));
  list.top = 0;  // the page grew and was laid out anew
  // The pair takes two of the four rows and leaves one above it: 8 - 1 = 7.
  SelectCurrentAgain(f, times, list, true);
  EXPECT_EQ(list.top, 7);
  EXPECT_EQ(list.Shown(), (std::vector<int>{8, 9}));

  list.SetItemIndex(3);  // the user picked another line
  // SetItemIndex does not end a group in this fake. Without clearing it, Shown would still give
  // {8, 9} and not the line the user picked.
  list.together.clear();
  SelectCurrentAgain(f, times, list, true);
  EXPECT_EQ(list.top, 1);
  EXPECT_EQ(list.Shown(), (std::vector<int>{3}));
}

TEST(StampForLine, a_double_click_on_any_line_of_a_group_jumps_to_its_stamp) {
  const TStampIndex times = {{10'000, 2}, {10'000, 3}, {20'000, 4}};
  EXPECT_EQ(StampForLine(times, 2), 10'000);
  EXPECT_EQ(StampForLine(times, 3), 10'000);
}

TEST(StampForLine, an_unstamped_line_jumps_to_the_nearest_stamped_line_above) {
  TStampIndex times = Stamps({{10, 1}, {20, 4}});
  EXPECT_EQ(StampForLine(times, 6), 20'000);
  EXPECT_EQ(StampForLine(times, 4), 20'000);
  EXPECT_EQ(StampForLine(times, 3), 10'000);
  EXPECT_EQ(StampForLine(times, 0), -1);
  EXPECT_EQ(StampForLine(times, -1), -1) << "nothing highlighted";
}

}  // namespace
}  // namespace cantava
