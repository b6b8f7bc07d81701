#pragma once
// Which lyric file the document's reader takes for a song: the same search
// order, walked without reading, so the inspector can say where the lines came
// from.
#include <optional>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava::inspect {

struct TLyricFileOrigin {
  ShortString path;
  bool lrcMode = false;  // false: TXT mode
};

// The LRC then the TXT file beside the song, then each folder of the search
// path in turn with its LRC then its TXT file; the first that exists. None when
// the song's name is empty or no candidate exists.
std::optional<TLyricFileOrigin> FindLyricFileOrigin(std::string_view songPath, std::string_view searchPath);

}  // namespace cantava::inspect
