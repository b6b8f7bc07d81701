#include "window/lyric_offsets.h"

#include "util/string_list.h"

namespace cantava {

namespace {
constexpr std::int64_t kLineEnd = 2;
}

// Lines come from files without a length limit; the sums are taken in 64 bits
// and held at the largest 32-bit value rather than wrapping into negatives.
std::int32_t LyricsTextLength(const TStringList& lines) {
  std::int64_t total = 0;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    total += static_cast<std::int64_t>(lines[i].size()) + kLineEnd;
    if (total > INT32_MAX) return INT32_MAX;
  }
  return static_cast<std::int32_t>(total);
}

void SetLineEndOffsets(TStringList& lines) {
  std::int64_t total = 0;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    total += static_cast<std::int64_t>(lines[i].size()) + kLineEnd;
    if (total > INT32_MAX) total = INT32_MAX;
    lines.SetObject(i, static_cast<TStringList::TObject>(total));
  }
}

}  // namespace cantava
