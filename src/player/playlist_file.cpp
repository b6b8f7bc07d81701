#include "player/playlist_file.h"

#include <string>

#include "util/bounded_string.h"
#include "util/file_io.h"

namespace cantava {

namespace {
constexpr std::size_t kMaxLine = ShortString::kCapacity;

void AddLine(TStringList* list, const std::string& line) {
  if (list) list->Add(std::string_view(line).substr(0, kMaxLine));
}
}  // namespace

bool ReadPlaylistLines(std::string_view path, TStringList* list) {
  TFile file;
  if (!file.Open(path, TFile::Mode::Read)) return false;
  std::string line;
  bool pendingLine = false;  // characters or a line start seen since the last end
  bool afterCr = false;
  char buffer[16384];
  for (;;) {
    std::size_t got = file.Read(buffer, sizeof buffer);
    if (got == 0) break;
    for (std::size_t i = 0; i < got; ++i) {
      char c = buffer[i];
      if (c == '\n' && afterCr) {  // the LF of a CR LF pair
        afterCr = false;
        continue;
      }
      afterCr = c == '\r';
      if (c == '\r' || c == '\n') {
        AddLine(list, line);
        line.clear();
        pendingLine = false;
        continue;
      }
      // Only the first 255 characters of a line are kept; the rest is skipped.
      if (line.size() < kMaxLine) line.push_back(c);
      pendingLine = true;
    }
  }
  if (pendingLine) AddLine(list, line);
  return true;
}

}  // namespace cantava
