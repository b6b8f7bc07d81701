/*
 * Keeps the lyrics list in step with playback. StartFollowing prepares the state for a track, then
 * TimeStampStep is called with each new position and either highlights stamped lines or scrolls
 * unstamped ones by estimate. The sign of NextStamp selects between the two, and LastPos reveals
 * when playback went back. The slide show shares the same state and is stepped from here.
 */
#include "window/stamp_follower.h"

#include "util/string_list.h"
#include "util/text.h"

namespace cantava {

namespace {

int StampCount(const TStringList& lineTimes) {
  return static_cast<int>(lineTimes.Count());
}

std::int32_t StampTime(const TStringList& lineTimes, int i) {
  return TextToInt(lineTimes.Strings(static_cast<std::size_t>(i)));
}

std::int32_t StampLine(const TStringList& lineTimes, int i) {
  return static_cast<std::int32_t>(lineTimes.Objects(static_cast<std::size_t>(i)));
}

}  // namespace

void StartFollowing(TStampFollower& f, const TStringList& lineTimes) {
  // Only the lyrics part of the state is set; NextSlide, NextSlideTime and LastPos keep their
  // values.
  f.EstTopLine = -1;
  if (lineTimes.Count() == 0) {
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

void StepTimeStamps(TStampFollower& f, const TStringList& lineTimes, TStampListView& view, bool centerV,
                    int pos) {
  int passed = -1;
  // The stamp at NextStamp has been dealt with by the caller; after a reset to -1 this makes the
  // walk begin at stamp 0.
  ++f.NextStamp;
  const int count = StampCount(lineTimes);
  while (f.NextStamp < count) {
    const std::int32_t t = StampTime(lineTimes, f.NextStamp);
    if (pos < t) {
      f.NextStampTime = t;
      f.NextStampLine = StampLine(lineTimes, f.NextStamp);
      // Of all the stamps overtaken in one step only the last is highlighted.
      if (passed >= 0) SelectLine(view, centerV, passed);
      return;
    }
    passed = StampLine(lineTimes, f.NextStamp);
    ++f.NextStamp;
  }
  if (count == 0) return;
  // Past the last stamp: it is highlighted once more (by the next step), then
  // nothing is due until playback goes back.
  const std::int32_t last = StampTime(lineTimes, count - 1);
  // With stamps at 10 and 20, a jump from the start to 25 arrives with NextStampTime 10 and sets
  // 20, so the next step highlights the last line; that step finds 20 here and sets kNeverDue.
  f.NextStampTime = f.NextStampTime == last ? kNeverDue : last;
  f.NextStampLine = StampLine(lineTimes, count - 1);
}

void EstimateScroll(TStampFollower& f, TStampListView& view, std::int32_t lyricsTextLen, int pos, int len) {
  if (len == 0 || lyricsTextLen == 0) return;
  // A text of 1000 characters at second 60 of 240 gives 250; with line ends at 100, 220 and 300
  // the third line is chosen.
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
  if (top != f.EstTopLine) {
    // Moves by the change in the estimate, not to it: if the estimate goes from 4 to 6 while the
    // user has scrolled to 9, the list goes to 11.
    view.SetTopIndex(view.TopIndex() + (top - f.EstTopLine));
    f.EstTopLine = top;
  }
}

void TimeStampStep(TStampFollower& f, const TStringList& lineTimes, TStampListView& view,
                   const TStampOptions& options, TSlideStepper& slides, int pos, int len) {
  if (f.NextStamp >= 0) {
    if (f.LastPos > pos) {
      // The walk below highlights nothing when pos lies before the first stamp, so the first line
      // is selected beforehand.
      view.SetItemIndex(0);
      // Setting NextSlide to -1 also revives a slide show that had finished.
      f.NextStamp = f.NextSlide = f.EstTopLine = -1;
      StepTimeStamps(f, lineTimes, view, options.centerV, pos);
      slides.SlideStep(pos, len);
    } else if (f.NextStampTime <= pos) {
      // Must come before StepTimeStamps, which overwrites NextStampLine with the following stamp's
      // line.
      SelectLine(view, options.centerV, f.NextStampLine);
      StepTimeStamps(f, lineTimes, view, options.centerV, pos);
    }
  } else {
    if (f.LastPos > pos) {
      f.NextStamp = f.NextSlide = f.EstTopLine = -1;
      slides.SlideStep(pos, len);
    }
    if (options.tsEst) EstimateScroll(f, view, options.lyricsTextLen, pos, len);
  }
  if (f.NextSlideTime <= pos) slides.SlideStep(pos, len);
  f.LastPos = pos;
}

std::int32_t StampForLine(const TStringList& lineTimes, int line) {
  for (int l = line; l >= 0; --l) {
    // The index is sorted by stamp, with line numbers as objects, so the search goes by object. A
    // negative line skips the loop and gives -1.
    const auto at = lineTimes.IndexOfObject(l);
    if (at >= 0) return StampTime(lineTimes, static_cast<int>(at));
  }
  return -1;
}

}  // namespace cantava
