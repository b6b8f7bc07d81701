/*
 * Turns script text and command-line words into actions and options for the caller to carry out;
 * nothing is run here. ParseScript cuts the text at the separator, has SplitWords break each piece
 * into words, and checks the resulting action against a table of verbs before keeping it. A bad
 * action therefore fails the whole script before any of it can run. ParseOptions joins its --run
 * texts with ";", so they can be parsed later with that separator.
 */
#include "sim_script.h"

#include <cctype>
#include <cstdlib>

namespace cantava::sim {

namespace {

bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  // One leading minus is allowed, but not alone: "-5" passes, "-" and "+5" do not. The size of the
  // number is not checked.
  std::size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// How many arguments each verb takes: at least, at most; numeric first argument.
struct TVerbRule {
  const char* verb;
  std::size_t least, most;
  bool numeric;
};
constexpr TVerbRule kRules[] = {
    {"wait", 1, 1, true},     {"load", 1, 1000, false}, {"clear", 0, 0, false},  {"select", 1, 1, true},
    {"play", 0, 0, false},    {"pause", 0, 0, false},   {"stop", 0, 0, false},   {"next", 0, 0, false},
    {"prev", 0, 0, false},    {"seek", 1, 1, true},     {"plugin", 1, 2, false}, {"config", 1, 1, false},
    {"rewrite", 1, 2, false}, {"away", 1, 1, true},     {"quit", 0, 0, false},
};

std::string CheckAction(const TAction& a) {
  for (const TVerbRule& r : kRules) {
    if (a.verb != r.verb) continue;
    if (a.args.size() < r.least || a.args.size() > r.most) return "wrong number of words";
    // Each numeric rule asks for at least one word, so after the count check args[0] exists.
    if (r.numeric && !IsNumber(a.args[0])) return "not a number: " + a.args[0];
    if (a.verb == "plugin") {
      // The table lets through one or two words for plugin; which count is right depends on the
      // first: start needs a name, stop takes none.
      if (a.args[0] == "start" && a.args.size() == 2) return {};
      if (a.args[0] == "stop" && a.args.size() == 1) return {};
      return "plugin start NAME | plugin stop";
    }
    return {};
  }
  return "unknown action";
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // A quote opens a word even when nothing follows, so "" yields an empty word. Quotes may
      // also sit inside a word: a"b c"d becomes the single word ab cd.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::vector<TAction> ParseScript(std::string_view text, char separator, std::string& error) {
  std::vector<TAction> actions;
  error.clear();
  std::size_t lineNo = 0;
  while (!text.empty()) {
    // The separator ends an action only outside double quotes.
    std::size_t end = std::string_view::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '"') quoted = !quoted;
      // With ";" the text load "a;b.mp3";play gives two actions, as the first ";" is quoted. A
      // line break ends the action even inside quotes, so an unclosed quote cannot swallow the
      // lines after it.
      if (text[i] == separator && (!quoted || separator == '\n')) {
        end = i;
        break;
      }
    }
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNo;
    std::vector<std::string> words = SplitWords(line);
    // Blank and comment pieces are skipped after lineNo has counted them, so in a file the number
    // in an error is the line's own.
    if (words.empty() || words[0][0] == '#') continue;
    TAction a{Lower(words[0]), {words.begin() + 1, words.end()}};
    if (a.verb == "plugin" && !a.args.empty()) a.args[0] = Lower(a.args[0]);
    std::string why = CheckAction(a);
    if (!why.empty()) {
      error = "action " + std::to_string(lineNo) + " (" + std::string(line) + "): " + why;
      return {};
    }
    actions.push_back(std::move(a));
  }
  return actions;
}

bool ParseOptions(const std::vector<std::string>& words, TOptions& o, std::string& error) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= words.size()) {
        error = w + " needs a value";
        return false;
      }
      // Moves the loop's own index on, so the value is not read again as an option or a file.
      into = words[++i];
      return true;
    };
    std::string text;
    if (w == "--trace") {
      if (!value(o.traceFile)) return false;
    } else if (w == "--script") {
      if (!value(o.scriptFile)) return false;
    } else if (w == "--run") {
      if (!value(text)) return false;
      // Repeated --run options add up: "wait 5" and then "play" become "wait 5;play".
      o.run += (o.run.empty() ? "" : ";") + text;
    } else if (w == "--m3u-dir") {
      if (!value(o.m3uDir)) return false;
    } else if (w == "--ini-dir") {
      if (!value(o.iniDir)) return false;
    } else if (w == "--plugin") {
      if (!value(o.plugin)) return false;
    } else if (w == "--version") {
      if (!value(text)) return false;
      char* end = nullptr;
      // Base 0 takes the prefix into account, so 0x5092 and 20626 give the same version.
      o.version = static_cast<std::intptr_t>(std::strtol(text.c_str(), &end, 0));
      if (!end || *end) {
        error = "--version needs a number";
        return false;
      }
    } else if (w == "--tick") {
      // The value is fetched first because the later tests read text; 0 and negative numbers are
      // refused.
      if (!value(text) || !IsNumber(text) || std::atoi(text.c_str()) < 1) {
        error = "--tick needs a number of milliseconds";
        return false;
      }
      o.tickMs = std::atoi(text.c_str());
    } else if (w == "--trace-ipc") {
      o.traceIpc = true;
    } else if (w == "--stopped") {
      o.stopped = true;
    } else if (w.size() > 1 && w[0] == '-' && w[1] == '-') {
      error = "unknown option " + w;
      return false;
    } else {
      o.files.push_back(w);
    }
  }
  return true;
}

}  // namespace cantava::sim
