#pragma once
// The stand-in's trace: one line per record, fields separated by tabs; the
// first field is the record's kind, the others are key=value (a value never
// holds a tab). Kinds:
//   tick    ms state pos len entry count vis file title   once per tick
//   window  ms visible topmost x y w h class caption     per top-level window of
//                                                       the process but the main one
//   event   ms what                                      script actions, plug-in life
//   ipc     ms msg wparam lparam answer                  with --trace-ipc: every
//                                                       WM_USER/WM_COMMAND/WM_COPYDATA
//   fault   ms what                                      a fault the plug-in's guards
//                                                       caught or a structured exception
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cantava::sim {

struct TTraceRecord {
  std::string kind;
  std::map<std::string, std::string> fields;
  const std::string& operator[](const std::string& key) const;
  long long Number(const std::string& key) const;
};

std::string FormatTraceRecord(std::string_view kind,
                              const std::vector<std::pair<std::string, std::string>>& fields);
TTraceRecord ParseTraceRecord(std::string_view line);
std::vector<TTraceRecord> ParseTrace(std::string_view text);

}  // namespace cantava::sim
