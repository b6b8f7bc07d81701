#pragma once
// Following the time stamps while a track plays: the line being sung is
// highlighted when the position reaches its stamp and kept in view; lyrics
// without stamps may instead scroll by the share of the song played. Pure
// logic over a small view of the list, so it runs and is tested without a
// window.
#include <cstdint>
#include <vector>

#include "tags/stamp_index.h"

namespace cantava {

// What the follower needs of the lyrics list.
class TStampListView {
 public:
  virtual ~TStampListView() = default;
  virtual int ItemCount() const = 0;
  virtual int ItemsPerPage() const = 0;
  virtual int TopIndex() const = 0;
  virtual void SetTopIndex(int top) = 0;
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int line) = 0;
  // The line's object: for lyrics without stamps, where its line end finishes.
  virtual std::intptr_t LineObject(int line) const = 0;
  // The lines sung together with the current one (itself among them, in line
  // order) show highlighted as one; a single line ends any such group.
  virtual void HighlightTogether(const std::vector<int>& lines) = 0;
};

// Seconds that are never reached: nothing more is due until playback goes back.
inline constexpr std::int32_t kNeverDue = 65535;
inline constexpr std::int32_t kNeverDueMs = kNeverDue * 1000;

struct TStampFollower {
  // Index into the stamp list of the next stamp; -1 without stamps or after a reset.
  std::int32_t NextStamp = -1;
  // Milliseconds at which the next highlight is due.
  std::int32_t NextStampTime = 0;
  std::int32_t NextStampLine = 0;
  // Top line last chosen by the estimate; -1 after a load or a reset.
  std::int32_t EstTopLine = -1;
  // The previous position in milliseconds.
  std::int32_t LastPos = 0;
  // The slide show's state (in seconds), reset with the follower's when
  // playback goes back.
  std::int32_t NextSlide = -1;
  std::int32_t NextSlideTime = 0;
  // The stamp entry whose lines are highlighted; -1 when none is.
  std::int32_t HighlightedStamp = -1;
};

struct TStampOptions {
  bool centerV = true;  // CenterV: keep the highlighted line in the middle
  bool tsEst = true;    // TSEst: scroll unstamped lyrics by the share played
  std::int32_t lyricsTextLen = 0;
};

// The slide show's step, called by the follower (position and length in seconds).
class TSlideStepper {
 public:
  virtual ~TSlideStepper() = default;
  virtual void SlideStep(int pos, int len) = 0;
};

// Sets up the follower for a freshly loaded track: waiting for the first
// stamp, or without stamps.
void StartFollowing(TStampFollower& f, const TStampIndex& lineTimes);

// Highlights a line, centring it first when centerV is on.
void SelectLine(TStampListView& view, bool centerV, int line);

// The lines that share the time of stamp entry `entry` (an original and its
// translation, a long line split in two), each once, in line order; empty for
// an entry that is not there.
std::vector<int> LinesSharingStamp(const TStampIndex& lineTimes, int entry);

// Highlights lines sung together: the first becomes the current line. With
// centerV the group stands in the middle of the page as one line would (a
// group taller than the page starts at its top); without, the list scrolls
// only as far as it takes to show the whole group. One line is SelectLine.
void SelectLines(TStampListView& view, bool centerV, const std::vector<int>& lines);

// Highlights again what the follower highlighted last, as the page changed
// size: the whole group when the current line is still one of it.
void SelectCurrentAgain(const TStampFollower& f, const TStampIndex& lineTimes, TStampListView& view,
                        bool centerV);

// Walks the stamps forward from NextStamp past every one reached by posMs.
void StepTimeStamps(TStampFollower& f, const TStampIndex& lineTimes, TStampListView& view, bool centerV,
                    std::int32_t posMs);

// Scrolls by the share of the song played: from the top after a load or a
// move back, then keeping any scroll of the user's own as an offset. Computed in 64 bits, so long texts late
// in long songs land where they should.
void EstimateScroll(TStampFollower& f, TStampListView& view, std::int32_t lyricsTextLen, int pos, int len);

// One step at posMs of a song of len seconds. Stamps are compared in
// milliseconds; going back, the slide show and the estimate are judged in
// whole seconds, as the player's position was always read.
void TimeStampStep(TStampFollower& f, const TStampIndex& lineTimes, TStampListView& view,
                   const TStampOptions& options, TSlideStepper& slides, std::int32_t posMs, int len);

// The stamp (in milliseconds) a double click on a line jumps to: the earliest
// stamp of the nearest stamped line at or above it; -1 when there is none.
std::int32_t StampForLine(const TStampIndex& lineTimes, int line);

}  // namespace cantava
