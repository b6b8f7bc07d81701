#pragma once
// Character counts of the lyric lines as the clipboard and the scroll
// estimate see them: every line followed by a two-character line end.
#include <cstdint>

namespace cantava {

class TStringList;

// Characters of all lines, counting two for each line end; 0 without lines.
std::int32_t LyricsTextLength(const TStringList& lines);
// Sets each line's object to the running total of (its length + 2) over the
// lines up to and including it: where its line end finishes in the text.
void SetLineEndOffsets(TStringList& lines);

}  // namespace cantava
