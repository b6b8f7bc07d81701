#pragma once
// The inspector's command line:
// [--json] [--show-ts] [--classic] [--codepage N] [--search-path "D1;D2"] FILE.
#include <string>
#include <string_view>
#include <vector>

namespace cantava::inspect {

struct TInspectArgs {
  bool json = false;
  bool showTimeStamps = false;
  // On unless --classic: read today's files too, as the window does by default.
  bool modernTags = true;
  // The system's ANSI code page, which 8-bit text is read in unless another
  // reads clearly better; 0 (no --codepage) for the user's.
  unsigned codePage = 0;
  bool hasSearchPath = false;
  std::string searchPath;
  std::string file;
};

inline constexpr const char* kUsage =
    "usage: cantava-inspect [--json] [--show-ts] [--classic] [--codepage N] [--search-path \"D1;D2\"] FILE";

// The largest code page number there is: code pages are 16-bit identifiers.
inline constexpr unsigned kMaxCodePage = 65535;

// Options in any order, exactly one FILE ("--" ends the options). False with a
// one-line reason for anything else.
bool ParseInspectArgs(const std::vector<std::string_view>& args, TInspectArgs& out, std::string& error);

}  // namespace cantava::inspect
