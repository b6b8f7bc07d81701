#pragma once
// Watches the whole process for faults that something swallowed: structured
// exceptions (access violations and the like; see fault_codes.h), seen on any
// thread before any handler, and the reports our guards send to the debugger
// output (fault_report.h). A host that swallows both, as Winamp and Wine do
// inside a window procedure, then still leaves them for the watcher's owner:
// a test program or the stand-in host. The plug-in never runs one.
#include <string>
#include <string_view>
#include <vector>

namespace cantava {

// How a line of TakeWatchedFaults starts when one of our guards caught the
// fault; any other line is a structured exception.
inline constexpr std::string_view kCaughtByGuard = "exception caught by a guard: ";

// Starts the watch for this process; later calls do nothing.
void StartFaultWatch() noexcept;
// One line for each fault seen since the last call (the first few, and how
// many more were left out), and forgets them.
std::vector<std::string> TakeWatchedFaults();

}  // namespace cantava
