#include "window/stamp_follower.h"

#include <algorithm>

namespace cantava {

namespace {

int StampCount(const TStampIndex& lineTimes) {
  return static_cast<int>(lineTimes.size());
}

std::int32_t StampTime(const TStampIndex& lineTimes, int i) {
  return lineTimes[static_cast<std::size_t>(i)].ms;
}

std::int32_t StampLine(const TStampIndex& lineTimes, int i) {
  return lineTimes[static_cast<std::size_t>(i)].line;
}

std::int32_t WholeSeconds(std::int32_t ms) {
  return ms / 1000;
}

// Highlights the lines of stamp entry `entry` and remembers which they are.
void SelectStamp(TStampFollower& f, const TStampIndex& lineTimes, TStampListView& view, bool centerV,
                 int entry) {
  f.HighlightedStamp = entry;
  SelectLines(view, centerV, LinesSharingStamp(lineTimes, entry));
}

}  // namespace

void StartFollowing(TStampFollower& f, const TStampIndex& lineTimes) {
  f.EstTopLine = -1;
  f.HighlightedStamp = -1;
  if (lineTimes.empty()) {
    f.NextStamp = -1;
    return;
  }
  f.NextStamp = 0;
  f.NextStampTime = StampTime(lineTimes, 0);
  f.NextStampLine = StampLine(lineTimes, 0);
}

void SelectLine(TStampListView& view, bool centerV, int line) {
  if (centerV) {
    int top = line - view.ItemsPerPage() / 2;
    if (top < 0) top = 0;
    if (top != view.TopIndex()) view.SetTopIndex(top);
  }
  view.SetItemIndex(line);
}

std::vector<int> LinesSharingStamp(const TStampIndex& lineTimes, int entry) {
  std::vector<int> lines;
  const int count = StampCount(lineTimes);
  if (entry < 0 || entry >= count) return lines;
  // The index is in time order, so the stamps of one time stand side by side.
  const std::int32_t t = StampTime(lineTimes, entry);
  int first = entry, last = entry;
  while (first > 0 && StampTime(lineTimes, first - 1) == t) --first;
  while (last + 1 < count && StampTime(lineTimes, last + 1) == t) ++last;
  for (int i = first; i <= last; ++i) lines.push_back(StampLine(lineTimes, i));
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

void SelectLines(TStampListView& view, bool centerV, const std::vector<int>& lines) {
  if (lines.empty()) return;
  if (lines.size() == 1) {
    SelectLine(view, centerV, lines.front());
    view.HighlightTogether(lines);
    return;
  }
  const int first = lines.front();
  const int span = lines.back() - first + 1;
  const int page = view.ItemsPerPage();
  if (centerV) {
    // As one line stands at page / 2, a group of span rows stands with as
    // many rows above it as below (one more above when they differ).
    int top = span <= page ? first - (page - span + 1) / 2 : first;
    if (top < 0) top = 0;
    if (top != view.TopIndex()) view.SetTopIndex(top);
    view.SetItemIndex(first);
  } else {
    view.SetItemIndex(first);
    if (span <= page && lines.back() >= view.TopIndex() + page) view.SetTopIndex(lines.back() - page + 1);
  }
  view.HighlightTogether(lines);
}

void SelectCurrentAgain(const TStampFollower& f, const TStampIndex& lineTimes, TStampListView& view,
                        bool centerV) {
  const int current = view.ItemIndex();
  if (current < 0) return;
  const std::vector<int> group = LinesSharingStamp(lineTimes, f.HighlightedStamp);
  if (group.size() > 1 && std::binary_search(group.begin(), group.end(), current))
    SelectLines(view, centerV, group);
  else
    SelectLine(view, centerV, current);
}

void StepTimeStamps(TStampFollower& f, const TStampIndex& lineTimes, TStampListView& view, bool centerV,
                    std::int32_t pos) {
  int passed = -1;  // the entry of the last stamp passed
  ++f.NextStamp;
  const int count = StampCount(lineTimes);
  while (f.NextStamp < count) {
    const std::int32_t t = StampTime(lineTimes, f.NextStamp);
    if (pos < t) {
      f.NextStampTime = t;
      f.NextStampLine = StampLine(lineTimes, f.NextStamp);
      if (passed >= 0) SelectStamp(f, lineTimes, view, centerV, passed);
      return;
    }
    passed = f.NextStamp;
    ++f.NextStamp;
  }
  if (count == 0) return;
  // Past the last stamp: it is highlighted once more (by the next step), then
  // nothing is due until playback goes back.
  const std::int32_t last = StampTime(lineTimes, count - 1);
  f.NextStampTime = f.NextStampTime == last ? kNeverDueMs : last;
  f.NextStampLine = StampLine(lineTimes, count - 1);
}

void EstimateScroll(TStampFollower& f, TStampListView& view, std::int32_t lyricsTextLen, int pos, int len) {
  if (len == 0 || lyricsTextLen == 0) return;
  const auto target = static_cast<std::int64_t>(lyricsTextLen) * pos / len;
  const int count = view.ItemCount();
  if (count <= 0) return;
  int line = count - 1;
  for (int i = 0; i < count; ++i) {
    if (static_cast<std::int64_t>(view.LineObject(i)) >= target) {
      line = i;
      break;
    }
  }
  int top = line - view.ItemsPerPage() / 2;
  if (top < 0) top = 0;
  if (top == f.EstTopLine) return;
  // After a load or a move back the estimate starts afresh, so the view shows
  // the share played (the first line at second 0); later it moves by the
  // change of its estimate, keeping a scroll of the user's own as an offset.
  if (f.EstTopLine < 0)
    view.SetTopIndex(top);
  else
    view.SetTopIndex(view.TopIndex() + (top - f.EstTopLine));
  f.EstTopLine = top;
}

void TimeStampStep(TStampFollower& f, const TStampIndex& lineTimes, TStampListView& view,
                   const TStampOptions& options, TSlideStepper& slides, std::int32_t posMs, int len) {
  const std::int32_t pos = WholeSeconds(posMs);
  const bool wentBack = WholeSeconds(f.LastPos) > pos;
  if (f.NextStamp >= 0) {
    if (wentBack) {
      view.SetItemIndex(0);
      view.HighlightTogether({0});
      f.NextStamp = f.NextSlide = f.EstTopLine = f.HighlightedStamp = -1;
      StepTimeStamps(f, lineTimes, view, options.centerV, posMs);
      slides.SlideStep(pos, len);
    } else if (f.NextStampTime <= posMs) {
      // The stamp due is the next one, or the last once the walk ran past it.
      const int due = std::min(f.NextStamp, StampCount(lineTimes) - 1);
      SelectStamp(f, lineTimes, view, options.centerV, due);
      StepTimeStamps(f, lineTimes, view, options.centerV, posMs);
    }
  } else {
    if (wentBack) {
      f.NextStamp = f.NextSlide = f.EstTopLine = -1;
      slides.SlideStep(pos, len);
    }
    if (options.tsEst) EstimateScroll(f, view, options.lyricsTextLen, pos, len);
  }
  if (f.NextSlideTime <= pos) slides.SlideStep(pos, len);
  f.LastPos = posMs;
}

std::int32_t StampForLine(const TStampIndex& lineTimes, int line) {
  for (int l = line; l >= 0; --l)
    for (const TStampEntry& e : lineTimes)
      if (e.line == l) return e.ms;
  return -1;
}

}  // namespace cantava
