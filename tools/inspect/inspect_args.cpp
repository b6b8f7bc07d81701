/*
 * Turns the argument list into a TInspectArgs in one pass from left to right. ParseInspectArgs
 * resets out first and stops at the first mistake with a reason in error, so after false out may
 * be half filled; a repeated option simply overwrites the earlier value.
 */
#include "inspect/inspect_args.h"

namespace cantava::inspect {

namespace {

// A code page as the command line gives it: decimal digits only, 1 to
// kMaxCodePage. Anything else (a sign, blanks, 0, too many digits) is refused.
bool ParseCodePage(std::string_view text, unsigned& out) {
  if (text.empty()) return false;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Tested after each digit, so value stays at or below 655359 and cannot overflow.
    if (value > kMaxCodePage) return false;
  }
  if (value == 0) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseInspectArgs(const std::vector<std::string_view>& args, TInspectArgs& out, std::string& error) {
  out = TInspectArgs{};
  bool haveFile = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    // A lone dash is too short to be an option and counts as FILE.
    bool isOption = !optionsEnded && a.size() > 1 && a[0] == '-';
    if (isOption) {
      if (a == "--") {
        optionsEnded = true;
      } else if (a == "--json") {
        out.json = true;
      } else if (a == "--show-ts") {
        out.showTimeStamps = true;
      } else if (a == "--classic") {
        out.modernTags = false;
      } else if (a == "--codepage") {
        if (i + 1 >= args.size()) {
          error = "--codepage needs a value";
          return false;
        }
        // Stepping i consumes the value, so it is not read again as FILE.
        if (!ParseCodePage(args[++i], out.codePage)) {
          error = "--codepage takes a code page number from 1 to " + std::to_string(kMaxCodePage);
          return false;
        }
      } else if (a == "--search-path") {
        if (i + 1 >= args.size()) {
          error = "--search-path needs a value";
          return false;
        }
        // Lets an empty path that was given differ from none given.
        out.hasSearchPath = true;
        out.searchPath = args[++i];
      } else {
        error = "unknown option " + std::string(a);
        return false;
      }
      continue;
    }
    if (haveFile) {
      error = "only one FILE may be given";
      return false;
    }
    out.file = a;
    haveFile = true;
  }
  if (!haveFile || out.file.empty()) {
    error = "no FILE given";
    return false;
  }
  return true;
}

}  // namespace cantava::inspect
