#pragma once
// The stand-in's watch for faults in the plug-in it hosts. Winamp, like Wine,
// swallows a structured exception inside a plug-in's window procedure, and the
// plug-in's own guards keep what they catch from reaching the host (sending a
// report to the debugger output instead): either would pass unseen. The watch
// sees both; each becomes a "fault" record of the trace and a line on stderr,
// and the run ends with kFaultExitCode.
#include <functional>
#include <string>

namespace cantava::sim {

class TSimFaults {
 public:
  static constexpr int kFaultExitCode = 4;

  TSimFaults();
  // Hands each fault seen since the last call to write (one line, no tab).
  void Report(const std::function<void(const std::string& what)>& write);
  // The exit code of a run that ended with code: kFaultExitCode once a fault was seen.
  int ExitCode(int code) const { return code == 0 && seen_ ? kFaultExitCode : code; }

 private:
  bool seen_ = false;
};

}  // namespace cantava::sim
