/*
 * Tests the rules that turn raw mouse messages into clicks, double clicks and capture changes,
 * without a window. A table of event sequences is replayed through a fresh TClickLogic each time,
 * and what the returned steps ask for is added up and compared as a whole. The logic remembers a
 * press between calls, so the order of events matters: a click is reported on the release, a
 * double click already on the second press. A last test looks at that remembered press directly.
 */
#include "ui/click_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cantava;

namespace {

// One raw mouse event: a press ('P'), the second press of a double click
// ('D') or a release inside ('U') or outside ('O') the control.
struct TEvent {
  char kind;
  TMouseButton button = mbLeft;
};

// What a sequence of events did: clicks, double clicks, captures taken and let go.
struct TTally {
  // The rows of the table fill these by position, so a new counter belongs at the end. The
  // defaulted comparison is what EXPECT_EQ uses.
  int clicks = 0, dbl_clicks = 0, takes = 0, let_goes = 0, double_downs = 0;
  friend bool operator==(const TTally&, const TTally&) = default;
};

TTally Replay(TControlStyle style, const std::vector<TEvent>& events) {
  TClickLogic logic;
  TTally t;
  for (const TEvent& e : events) {
    // The last argument means something different in each call: for a press, that it is the second
    // of a double click; for a release, that it happened inside the control.
    const TMouseSteps s = e.kind == 'P' || e.kind == 'D' ? logic.Press(e.button, style, e.kind == 'D')
                                                         : logic.Release(e.button, style, e.kind == 'U');
    t.clicks += s.Click;
    t.dbl_clicks += s.DblClick;
    t.takes += s.Capture == TMouseSteps::Take;
    t.let_goes += s.Capture == TMouseSteps::LetGo;
    t.double_downs += (s.ExtraShift & ssDouble) != 0;
  }
  return t;
}

constexpr TControlStyle kDefault = csCaptureMouse | csClickEvents | csDoubleClicks;

// The double click row, step by step: the press takes the capture, the release clicks and lets go,
// the second press takes it again and reports the double click, and its release only lets go. That
// gives {1, 1, 2, 2, 1}. A left release lets go of the capture even without a press before it. A
// right button never clicks or captures, but its second press still carries ssDouble when the
// style has csDoubleClicks.
TEST(ClickLogic, turns_presses_and_releases_into_clicks_as_the_style_asks) {
  struct Case {
    const char* what;
    TControlStyle style;
    std::vector<TEvent> events;
    TTally want;
  } cases[] = {
      {"press and release inside", kDefault, {{'P'}, {'U'}}, {1, 0, 1, 1, 0}},
      {"released outside: no click", kDefault, {{'P'}, {'O'}}, {0, 0, 1, 1, 0}},
      {"a release without a press", kDefault, {{'U'}}, {0, 0, 0, 1, 0}},
      {"no click events", csCaptureMouse | csDoubleClicks, {{'P'}, {'U'}}, {0, 0, 1, 1, 0}},
      {"no capture", csClickEvents, {{'P'}, {'U'}}, {1, 0, 0, 0, 0}},
      {"right button: neither click nor capture",
       kDefault,
       {{'P', mbRight}, {'U', mbRight}},
       {0, 0, 0, 0, 0}},
      {"a right release does not finish a left press",
       kDefault,
       {{'P'}, {'U', mbRight}, {'U'}},
       {1, 0, 1, 1, 0}},
      {"double click: one click, one double click, no click after it",
       kDefault,
       {{'P'}, {'U'}, {'D'}, {'U'}},
       {1, 1, 2, 2, 1}},
      {"without csDoubleClicks the second press is a plain one",
       csCaptureMouse | csClickEvents,
       {{'P'}, {'U'}, {'D'}, {'U'}},
       {2, 0, 2, 2, 0}},
      {"double clicks without click events: the press says so, no double click",
       csDoubleClicks,
       {{'P'}, {'U'}, {'D'}, {'U'}},
       {0, 0, 0, 0, 1}},
      {"a right double click", kDefault, {{'D', mbRight}, {'U', mbRight}}, {0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(Replay(c.style, c.events), c.want) << c.what;
}

TEST(ClickLogic, a_press_waits_for_its_release_and_a_release_ends_it_inside_or_not) {
  TClickLogic logic;
  logic.Press(mbLeft, kDefault, false);
  EXPECT_TRUE(logic.Pressed());
  // A release outside gives no click but still clears the press; otherwise the next release inside
  // would count as a click.
  EXPECT_FALSE(logic.Release(mbLeft, kDefault, false).Click);
  EXPECT_FALSE(logic.Pressed());
  // A later release inside belongs to no press.
  EXPECT_FALSE(logic.Release(mbLeft, kDefault, true).Click);
}

}  // namespace
