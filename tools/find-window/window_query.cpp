#include "find-window/window_query.h"

#include <charconv>

namespace cantava {

namespace {

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool MatchesPattern(std::string_view pattern, std::string_view text) {
  // Greedy matching with one point to come back to: the last "*" seen and
  // the place in text it was last tried to end at.
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && Folded(pattern[p]) == Folded(text[t])) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::optional<TWindowQuery> ParseWindowQuery(const std::vector<std::string>& args, std::string& error) {
  TWindowQuery query;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--wait") {
      const std::string ms = i + 1 < args.size() ? args[++i] : std::string();
      const char* end = ms.data() + ms.size();
      auto [rest, failure] = std::from_chars(ms.data(), end, query.waitMs);
      if (ms.empty() || failure != std::errc() || rest != end || query.waitMs < 0) {
        error = "--wait needs a number of milliseconds";
        return std::nullopt;
      }
      continue;
    }
    if (!query.steps.empty() && query.steps.back().kind == TStepKind::Tab) {
      error = "a tab is not a window: nothing can be looked for inside it (" + a + ")";
      return std::nullopt;
    }
    if (a == "parent") {
      if (query.steps.empty()) {
        error = "parent needs a window found before it";
        return std::nullopt;
      }
      query.steps.push_back({TStepKind::Parent, {}});
    } else if (StartsWith(a, "text=")) {
      query.steps.push_back({TStepKind::Text, a.substr(5)});
    } else if (StartsWith(a, "class=")) {
      query.steps.push_back({TStepKind::Class, a.substr(6)});
    } else if (StartsWith(a, "tab=")) {
      if (query.steps.empty()) {
        error = "tab= needs the tab control found before it";
        return std::nullopt;
      }
      query.steps.push_back({TStepKind::Tab, a.substr(4)});
    } else {
      error = "unknown step: " + a;
      return std::nullopt;
    }
  }
  if (query.steps.empty()) {
    error = "no window named: give text=PATTERN or class=PATTERN";
    return std::nullopt;
  }
  return query;
}

}  // namespace cantava
