#pragma once
// The .LRC file the editor saves: "[ti:]" and "[ar:]" from the song's tag,
// the extra-information lines, then one line per lyric line with its stamps.
// The lyrics window reads a line of a .LRC as a lyric line only when it
// begins with a stamp, so every line written carries one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "versapen/lyric_document.h"

namespace cantava {

struct TLrcOptions {
  // "[mm:ss]" (whole seconds, as readers of the classic form need) instead
  // of "[mm:ss.xx]".
  bool classic = false;
  // UTF-8 with its BOM even when the code page holds every character.
  bool forceUtf8 = false;
  // The user's ANSI code page, the file's encoding when it can hold the words.
  unsigned codePage = 1252;
};

struct TLrcText {
  std::string bytes;
  bool utf8 = false;
  // Lines without a stamp of their own that took the one of the line before
  // (the first ones: 0), so that they stay lyric lines.
  int carriedStamps = 0;
  // Blank lines without a stamp, which a .LRC has no place for.
  int droppedBlankLines = 0;
};

// "[01:02.35]" (hundredths, rounded down) or, classic, "[01:02]" (seconds,
// rounded to the nearest).
std::string FormatStamp(std::int32_t ms, bool classic);

// The file's bytes, lines ended by CR LF. Stamps are written as the window
// follows them (the document's offset applied).
TLrcText BuildLrcText(const TLyricDocument& doc, const TLrcOptions& options);

// The words alone, as a .TXT holds unstamped lyrics: one line per lyric
// line, blank ones kept, no stamps and no headers (a .TXT has no place for
// them). Encoded as the .LRC is.
TLrcText BuildTxtText(const TLyricDocument& doc, const TLrcOptions& options);

// Where the .LRC of a song goes: beside it, its name with the extension
// "LRC" in upper case, as the reader looks for it.
std::string LrcPathFor(std::string_view songPath);

// Where a song's unstamped words go: beside it, as "Song.TXT".
std::string TxtPathFor(std::string_view songPath);

// True when path names a .TXT (any case), the file the words alone go into.
bool IsTxtPath(std::string_view path);

// Every file a save or a tag rewrite of this song writes in one step (its
// .LRC, its .TXT, the song itself): a save cut short leaves "<file>.new"
// beside one of them.
std::vector<std::string> FilesSavedFor(std::string_view songPath);

}  // namespace cantava
