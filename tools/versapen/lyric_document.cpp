/*
 * Keeps the lyric lines, the row to stamp next and the offset, and carries stamps over when the
 * text is edited as a whole. The editing methods work on the current row, which stays between 0
 * and the line count; the count itself means past the end. Stamps are stored without the offset,
 * which is applied only when a time is asked for. New text is split into lines, takes its timing
 * from the old lines, then replaces them.
 */
#include "versapen/lyric_document.h"

#include <algorithm>

namespace cantava {

namespace {

// Beyond this many cells the line matching pairs lines by place only: a huge
// paste must not stall the window.
constexpr std::size_t kMatchCellLimit = std::size_t{4} << 20;

std::int32_t Clamped(std::int64_t ms) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(ms, 0, kLatestStampMs));
}

// Copies the timing of old lines onto the new lines paired with them by place.
void PairByPlace(const std::vector<TLyricLine>& old, std::size_t oldFrom, std::size_t oldTo,
                 std::vector<TLyricLine>& now, std::size_t newFrom, std::size_t newTo) {
  // Stops at the shorter range: surplus new lines keep the timing they came with, and that of
  // surplus old lines is not copied.
  for (std::size_t i = oldFrom, j = newFrom; i < oldTo && j < newTo; ++i, ++j) {
    now[j].ms = old[i].ms;
    now[j].moreMs = old[i].moreMs;
  }
}

// Matches equal lines in order (longest common subsequence); the lines
// between two matches are paired by place.
void CarryTiming(const std::vector<TLyricLine>& old, std::vector<TLyricLine>& now) {
  std::size_t head = 0;
  while (head < old.size() && head < now.size() && old[head].text == now[head].text) ++head;
  std::size_t tail = 0;
  // Stopping at head keeps a line from being matched from both ends: going from "a", "a" to "a",
  // head is 1 and tail stays 0.
  while (tail < old.size() - head && tail < now.size() - head &&
         old[old.size() - 1 - tail].text == now[now.size() - 1 - tail].text)
    ++tail;
  PairByPlace(old, 0, head, now, 0, head);
  PairByPlace(old, old.size() - tail, old.size(), now, now.size() - tail, now.size());
  const std::size_t n = old.size() - head - tail, m = now.size() - head - tail;
  // A pure insertion ends here: from A, B to A, X, B, head and tail are both 1 and n is 0, so X
  // stays unstamped.
  if (n == 0 || m == 0) return;
  // Two middles of 1024 lines each are still matched; 1024 against 1025 are paired by place.
  if (n * m > kMatchCellLimit / 4 || (n + 1) * (m + 1) > kMatchCellLimit) {
    PairByPlace(old, head, head + n, now, head, head + m);
    return;
  }
  // lcs[i][j]: common lines of old[head+i..] and now[head+j..].
  std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return lcs[i * (m + 1) + j]; };
  // Filled from the ends backwards, since a cell needs its neighbours at i + 1 and j + 1; the
  // extra last row and column stay 0.
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      at(i, j) = old[head + i].text == now[head + j].text ? at(i + 1, j + 1) + 1
                                                          : std::max(at(i + 1, j), at(i, j + 1));
  std::size_t i = 0, j = 0, gapI = 0, gapJ = 0;
  while (i < n && j < m) {
    if (old[head + i].text == now[head + j].text) {
      // The gap before a match goes first: a reworded line takes the stamp of the line it
      // replaced.
      PairByPlace(old, head + gapI, head + i, now, head + gapJ, head + j);
      PairByPlace(old, head + i, head + i + 1, now, head + j, head + j + 1);
      gapI = ++i;
      gapJ = ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  PairByPlace(old, head + gapI, head + n, now, head + gapJ, head + m);
}

}  // namespace

// "a\r\n\nb\n" gives "a", "" and "b"; an empty text gives no lines.
std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

void TLyricDocument::SetLines(std::vector<TLyricLine> lines) {
  lines_ = std::move(lines);
  // Clamps the row again, as the new list may be shorter.
  SetCurrent(current_);
}

void TLyricDocument::SetCurrent(int row) {
  current_ = std::clamp(row, 0, Count());
}

bool TLyricDocument::StampCurrent(std::int32_t positionMs) {
  if (current_ >= Count()) return false;
  lines_[current_].ms = Clamped(positionMs);
  ++current_;
  return true;
}

void TLyricDocument::ClearCurrent() {
  if (Count() == 0) return;
  if (current_ >= Count()) current_ = Count() - 1;
  lines_[current_].ms.reset();
  if (current_ > 0) --current_;
}

bool TLyricDocument::NudgeCurrent(std::int32_t deltaMs) {
  if (current_ >= Count() || !lines_[current_].ms) return false;
  // Added in 64 bits, so a large delta is clamped instead of overflowing.
  lines_[current_].ms = Clamped(std::int64_t{*lines_[current_].ms} + deltaMs);
  return true;
}

std::int32_t TLyricDocument::Effective(std::int32_t stampMs) const {
  return Clamped(std::int64_t{stampMs} - offset_ms_);
}

// Looks at every stamp, since lines need not be in time order.
int TLyricDocument::SungRow(std::int32_t positionMs) const {
  int row = -1;
  std::int32_t best = -1;
  for (int i = 0; i < Count(); ++i) {
    const TLyricLine& line = lines_[i];
    auto consider = [&](std::int32_t stamp) {
      const std::int32_t t = Effective(stamp);
      // Equal times: the later line, as the window's index keeps line order.
      if (t <= positionMs && t >= best) best = t, row = i;
    };
    if (line.ms) consider(*line.ms);
    for (std::int32_t more : line.moreMs) consider(more);
  }
  return row;
}

std::string TLyricDocument::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) text += "\r\n";
    text += lines_[i].text;
  }
  return text;
}

void TLyricDocument::SetText(std::string_view text) {
  std::vector<TLyricLine> now;
  for (std::string& line : SplitTextLines(text)) now.push_back({std::move(line), std::nullopt, {}});
  CarryTiming(lines_, now);
  SetLines(std::move(now));
}

int TLyricDocument::StampedCount() const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [](const TLyricLine& l) { return l.ms.has_value(); }));
}

}  // namespace cantava
