#pragma once
#include <string_view>

namespace cantava {
// Starts a command line with a normally shown window; true when the system
// accepted it. Win32 only.
bool RunProgram(std::string_view cmdLine);
}  // namespace cantava
