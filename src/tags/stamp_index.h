#pragma once
// The time-stamp index the window follows: every stamp of the lyric lines in
// milliseconds with the number of its line, in time order. Classic stamps are
// "[mm:ss]" (whole seconds); today's files also stamp "[m:ss.xx]" with
// fractions, shift the whole file by "[offset:N]" and stamp words inside a
// line as "<mm:ss.xx>". Pure functions over text, so each rule is tested (and
// fuzzed) on its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cantava {

class TStringList;

struct TStampEntry {
  std::int32_t ms = 0;
  std::int32_t line = 0;
  bool operator==(const TStampEntry& o) const { return ms == o.ms && line == o.line; }
};
using TStampIndex = std::vector<TStampEntry>;

// A word stamp removed from a line's text: kept for a later word highlight.
struct TWordStamp {
  std::int32_t line = 0;
  std::int32_t ms = 0;
  std::int32_t at = 0;  // its place in the line without its stamps (0-based)
};

struct TParsedStamp {
  std::int32_t ms = 0;
  std::size_t length = 0;  // characters of the stamp, brackets included
};

// A stamp opening at s[at] with `open`, closed by `close`: 1 to 3 digits of
// minutes, ":", two digits of seconds (which may exceed 59), then optionally
// ".f", ".ff", ".fff" or ":ff" (hundredths). Absent for anything else.
std::optional<TParsedStamp> ParseModernStamp(std::string_view s, std::size_t at, char open = '[',
                                             char close = ']');

// The signed milliseconds of an "[offset:N]" line (any case, blanks allowed
// around the number); absent when the line is not one.
std::optional<std::int32_t> ParseOffsetTag(std::string_view line);

// Header lines of today's files that never show as lyric lines: [al:], [by:],
// [au:], [length:], [re:], [ve:], [offset:] (any case) and lines starting "[#".
bool IsHeaderTagLine(std::string_view line);

// Removes the header lines above from lines; answers the offset the last
// "[offset:]" line gave, absent without one.
std::optional<std::int32_t> TakeHeaderTagLines(TStringList& lines);

struct TStampRules {
  bool modern = false;
  // Shifts every stamp: a positive offset shows lines earlier, never below 0.
  std::int32_t offsetMs = 0;
};

// Builds the index of the stamps found anywhere in the lines (into index when
// given, cleared first) and, with strip, removes them from the lines. With
// modern rules word stamps are always removed from the text shown and kept in
// words (when given). The index is in time order; equal times keep line order.
// True when any line stamp was found.
bool BuildStampIndex(TStringList& lines, TStampIndex* index, bool strip, const TStampRules& rules,
                     std::vector<TWordStamp>* words = nullptr);

}  // namespace cantava
