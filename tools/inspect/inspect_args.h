#pragma once
// The inspector's command line: [--json] [--show-ts] [--search-path "D1;D2"] FILE.
#include <string>
#include <string_view>
#include <vector>

namespace cantava::inspect {

struct TInspectArgs {
  bool json = false;
  bool showTimeStamps = false;
  bool hasSearchPath = false;
  std::string searchPath;
  std::string file;
};

inline constexpr const char* kUsage =
    "usage: cantava-inspect [--json] [--show-ts] [--search-path \"D1;D2\"] FILE";

// Options in any order, exactly one FILE ("--" ends the options). False with a
// one-line reason for anything else.
bool ParseInspectArgs(const std::vector<std::string_view>& args, TInspectArgs& out, std::string& error);

}  // namespace cantava::inspect
