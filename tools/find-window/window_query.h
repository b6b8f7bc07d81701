#pragma once
// What cantava-find-window looks for, read from its command line: a path of
// steps from a top-level window down to one of its controls, or to a tab of
// a tab control, so that scripts can click a control wherever it is drawn.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantava {

enum class TStepKind {
  Text,    // a shown window whose text matches
  Class,   // a shown window whose class name matches
  Tab,     // the tab whose label matches, on the tab control reached so far
  Parent,  // the parent of the window reached so far
};

struct TWindowStep {
  TStepKind kind;
  std::string pattern;  // empty for Parent
};

struct TWindowQuery {
  std::vector<TWindowStep> steps;
  int waitMs = 5000;  // how long the window may take to appear
};

// The query of the arguments after the program's name: steps "text=PATTERN",
// "class=PATTERN", "tab=PATTERN" and "parent", and "--wait MS". The first
// step finds a top-level window by text or class, each later one a window
// inside the one before; a tab is no window, so it can only come last.
// nullopt, with the reason in error, when the arguments say no such path.
std::optional<TWindowQuery> ParseWindowQuery(const std::vector<std::string>& args, std::string& error);

// Whether text matches pattern, where "*" stands for any run of characters
// (none included) and letters a..z match in either case, as window class
// names do.
bool MatchesPattern(std::string_view pattern, std::string_view text);

}  // namespace cantava
