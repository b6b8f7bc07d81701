#pragma once
// The line a guard sends to the debugger output when it has caught a fault,
// so that whoever watches the process (a test, the stand-in host) sees a
// fault the host's window procedure or entry point would otherwise hide.
// One shape, written by the plug-in and read by the watchers.
#include <optional>
#include <string>
#include <string_view>

namespace cantava {

inline constexpr std::string_view kFaultReportPrefix = "Cantava caught: ";

// "Cantava caught: WHAT (in WHERE)\n"
inline std::string FormatFaultReport(std::string_view where, std::string_view what) {
  std::string line(kFaultReportPrefix);
  line.append(what).append(" (in ").append(where).append(")\n");
  return line;
}

// "WHAT (in WHERE)" when text is such a report; nothing for any other output.
inline std::optional<std::string_view> FaultInReport(std::string_view text) {
  if (text.substr(0, kFaultReportPrefix.size()) != kFaultReportPrefix) return std::nullopt;
  text.remove_prefix(kFaultReportPrefix.size());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0'))
    text.remove_suffix(1);
  return text;
}

}  // namespace cantava
