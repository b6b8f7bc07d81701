#pragma once
// The lyrics editor's document: the song's lines in order, each with the time
// it is sung at (or none yet), the row the user times next, and a whole-file
// offset. Text is UTF-8 here whatever the file it came from was written in, so
// a character the user's code page lacks survives a load and a save.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantava {

struct TLyricLine {
  std::string text;
  // When the line is sung, in milliseconds of the song; none until stamped.
  std::optional<std::int32_t> ms;
  // Further times of a line sung more than once (a chorus), kept as read.
  std::vector<std::int32_t> moreMs;
  bool operator==(const TLyricLine&) const = default;
};

// Steps of the nudge keys.
inline constexpr std::int32_t kNudgeMs = 100;
inline constexpr std::int32_t kFineNudgeMs = 10;
// Stamps stay below 100 minutes, the most "[mm:ss.xx]" can write.
inline constexpr std::int32_t kLatestStampMs = 100 * 60 * 1000 - 10;

class TLyricDocument {
 public:
  const std::vector<TLyricLine>& Lines() const { return lines_; }
  void SetLines(std::vector<TLyricLine> lines);
  int Count() const { return static_cast<int>(lines_.size()); }

  // The row the next stamp goes to; Count() once every row was stamped in turn.
  int Current() const { return current_; }
  void SetCurrent(int row);

  // Stamps the current row with the player's position and moves on; false
  // (nothing changed) when past the last row.
  bool StampCurrent(std::int32_t positionMs);
  // Clears the current row's stamp (the row before it when past the end) and
  // steps back one row.
  void ClearCurrent();
  // Moves the current row's stamp by delta, never below 0; false without one.
  bool NudgeCurrent(std::int32_t deltaMs);

  // The whole-file offset in milliseconds, as "[offset:]" means it: a
  // positive offset shows every line that much earlier.
  std::int32_t OffsetMs() const { return offset_ms_; }
  void SetOffsetMs(std::int32_t ms) { offset_ms_ = ms; }
  // A stamp as the lyrics window will follow it: offset applied, never below 0.
  std::int32_t Effective(std::int32_t stampMs) const;

  // The row the lyrics window highlights at this position: the one whose
  // latest effective stamp at or before it is the latest; -1 before the first.
  int SungRow(std::int32_t positionMs) const;

  // The lines as one text, joined with CR LF, for the text view.
  std::string Text() const;
  // Takes the text view's words: lines split at CR LF, LF or CR. Lines whose
  // text stayed keep their stamps (matched in order, so inserting or deleting
  // lines moves no stamp onto another line); changed lines lose theirs only
  // when no line is left in their place.
  void SetText(std::string_view text);

  // Lines with a stamp.
  int StampedCount() const;

  std::string title;
  std::string artist;
  // Lines of the "Extra Info" page, kept so that a save does not drop them.
  std::vector<std::string> infoLines;

 private:
  std::vector<TLyricLine> lines_;
  int current_ = 0;
  std::int32_t offset_ms_ = 0;
};

// The text split into lines as SetText does (a final line end adds no line).
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace cantava
