#include "player/playlist_file.h"

#include "util/bounded_string.h"
#include "util/file_io.h"

namespace cantava {

namespace {
constexpr std::size_t kMaxLine = ShortString::kCapacity;
}  // namespace

void TPlaylistLineSplitter::AddLine() {
  if (list_) list_->Add(std::string_view(line_).substr(0, kMaxLine));
  line_.clear();
  pending_line_ = false;
}

void TPlaylistLineSplitter::Feed(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\n' && after_cr_) {  // the LF of a CR LF pair
      after_cr_ = false;
      continue;
    }
    after_cr_ = c == '\r';
    if (c == '\r' || c == '\n') {
      AddLine();
      continue;
    }
    // Only the first 255 characters of a line are kept; the rest is skipped.
    if (line_.size() < kMaxLine) line_.push_back(c);
    pending_line_ = true;
  }
}

void TPlaylistLineSplitter::Finish() {
  if (pending_line_) AddLine();
}

bool ReadPlaylistLines(std::string_view path, TStringList* list) {
  TFile file;
  if (!file.Open(path, TFile::Mode::Read)) return false;
  TPlaylistLineSplitter splitter(list);
  char buffer[16384];
  while (std::size_t got = file.Read(buffer, sizeof buffer)) splitter.Feed(std::string_view(buffer, got));
  splitter.Finish();
  return true;
}

}  // namespace cantava
