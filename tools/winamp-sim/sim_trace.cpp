/*
 * Writes trace records as lines of tab-separated text and reads them back. FormatTraceRecord keeps
 * tabs and line breaks out of the values, which is what lets ParseTrace split at line ends and
 * ParseTraceRecord at tabs.
 */
#include "sim_trace.h"

#include <cstdlib>

namespace cantava::sim {

const std::string& TTraceRecord::operator[](const std::string& key) const {
  // Returned by reference for a missing key, so it has to outlive the call. Number turns it into
  // 0.
  static const std::string kNone;
  auto it = fields.find(key);
  return it == fields.end() ? kNone : it->second;
}

long long TTraceRecord::Number(const std::string& key) const {
  return std::strtoll((*this)[key].c_str(), nullptr, 10);
}

std::string FormatTraceRecord(std::string_view kind,
                              const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string line(kind);
  for (const auto& [key, value] : fields) {
    line += '\t';
    line += key;
    line += '=';
    for (char c : value) line += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
  }
  return line;
}

TTraceRecord ParseTraceRecord(std::string_view line) {
  TTraceRecord r;
  std::size_t tab = line.find('\t');
  r.kind = std::string(line.substr(0, tab));
  while (tab != std::string_view::npos) {
    line = line.substr(tab + 1);
    tab = line.find('\t');
    std::string_view field = line.substr(0, tab);
    std::size_t eq = field.find('=');
    // The next tab is already found, so skipping a field without "=" still moves on. Only the
    // first "=" splits: file=a=b.mp3 gives the value a=b.mp3, and a repeated key keeps its last
    // value.
    if (eq == std::string_view::npos) continue;
    r.fields[std::string(field.substr(0, eq))] = std::string(field.substr(eq + 1));
  }
  return r;
}

std::vector<TTraceRecord> ParseTrace(std::string_view text) {
  std::vector<TTraceRecord> records;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) records.push_back(ParseTraceRecord(line));
  }
  return records;
}

}  // namespace cantava::sim
