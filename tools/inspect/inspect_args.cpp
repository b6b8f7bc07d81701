/*
 * Reads the arguments in one pass from left to right, filling the result as it goes and stopping
 * at the first error, so after a false return the result may be partly filled.
 */
#include "inspect/inspect_args.h"

namespace cantava::inspect {

bool ParseInspectArgs(const std::vector<std::string_view>& args, TInspectArgs& out, std::string& error) {
  out = TInspectArgs{};
  bool haveFile = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    // A lone "-" is taken as a FILE, and after "--" so is a name such as "-a.mp3".
    bool isOption = !optionsEnded && a.size() > 1 && a[0] == '-';
    if (isOption) {
      if (a == "--") {
        optionsEnded = true;
      } else if (a == "--json") {
        out.json = true;
      } else if (a == "--show-ts") {
        out.showTimeStamps = true;
      } else if (a == "--search-path") {
        if (i + 1 >= args.size()) {
          error = "--search-path needs a value";
          return false;
        }
        out.hasSearchPath = true;
        // Takes the next argument whatever it looks like, even "--json", and skips it in the loop.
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
