#include "player/playlist_file.h"

#include <algorithm>

#include "util/file_io.h"

namespace cantava {

namespace {
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool ReadLines(std::string_view path, TPlaylistLineSplitter& splitter, bool dropBom) {
  TFile file;
  if (!file.Open(path, TFile::Mode::Read)) return false;
  char buffer[16384];
  bool first = true;
  while (std::size_t got = file.Read(buffer, sizeof buffer)) {
    std::string_view piece(buffer, got);
    if (first && dropBom && piece.substr(0, kUtf8Bom.size()) == kUtf8Bom)
      piece.remove_prefix(kUtf8Bom.size());
    first = false;
    splitter.Feed(piece);
  }
  splitter.Finish();
  return true;
}
}  // namespace

void TPlaylistLineSplitter::AddLine() {
  if (list_) {
    // A line cut in the middle of a UTF-8 sequence loses the broken end.
    std::size_t keep = line_.size();
    if (utf8_ && line_.size() > max_line_) {
      keep = max_line_;
      while (keep > 0 && (static_cast<unsigned char>(line_[keep]) & 0xC0) == 0x80) --keep;
    }
    list_->Add(std::string_view(line_).substr(0, std::min(keep, max_line_)));
  }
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
    // Only the first max_line_ characters of a line are kept (one more in
    // UTF-8, to see whether the cut falls inside a character); the rest is skipped.
    if (line_.size() < max_line_ + (utf8_ ? 1 : 0)) line_.push_back(c);
    pending_line_ = true;
  }
}

void TPlaylistLineSplitter::Finish() {
  if (pending_line_) AddLine();
}

bool ReadPlaylistLines(std::string_view path, TStringList* list) {
  TPlaylistLineSplitter splitter(list);
  return ReadLines(path, splitter, false);
}

bool ReadUtf8PlaylistLines(std::string_view path, TStringList* list) {
  TPlaylistLineSplitter splitter(list, kLongPlaylistLine, true);
  return ReadLines(path, splitter, true);
}

bool ReadAnsiPlaylistLines(std::string_view path, TStringList* list) {
  TPlaylistLineSplitter splitter(list, kLongPlaylistLine);
  return ReadLines(path, splitter, false);
}

}  // namespace cantava
