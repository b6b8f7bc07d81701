#include "player/playlist_file.h"

#include "util/file_io.h"

namespace cantava {

namespace {
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A line cut in the middle of a UTF-8 sequence loses the broken end, so the
// decoder never sees half a character.
std::size_t CutBetweenCharacters(const std::string& line, std::size_t at) {
  while (at > 0 && at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) --at;
  return at;
}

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
    if (decode_)
      list_->Add(decode_(line_));
    else
      list_->Add(std::string_view(line_).substr(0, max_line_));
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
    // Only the first max_line_ characters of a line are kept; the rest is skipped.
    if (line_.size() < max_line_) line_.push_back(c);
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
  TPlaylistLineSplitter splitter(list, kLongPlaylistLine + 3, [](std::string_view line) {
    std::string kept(line);
    if (kept.size() > kLongPlaylistLine) kept.resize(CutBetweenCharacters(kept, kLongPlaylistLine));
    return kept;
  });
  return ReadLines(path, splitter, true);
}

bool ReadAnsiPlaylistLines(std::string_view path, TStringList* list, const TLineDecoder& decode) {
  TPlaylistLineSplitter splitter(list, kLongPlaylistLine, [&decode](std::string_view line) {
    std::string kept = decode(line);
    if (kept.size() > kLongPlaylistLine) kept.resize(CutBetweenCharacters(kept, kLongPlaylistLine));
    return kept;
  });
  return ReadLines(path, splitter, false);
}

}  // namespace cantava
