#pragma once
// Which lyric file the document's reader takes for a song: the reader's own
// search order (tags/lyric_file_search.h), walked without reading, so the
// inspector can say where the lines came from.
#include <optional>
#include <string_view>

#include "tags/lyric_file_search.h"

namespace cantava::inspect {

using TLyricFileOrigin = TLyricFileCandidate;

// The first candidate of the search order that exists. None when the song's
// name is empty or no candidate exists.
std::optional<TLyricFileOrigin> FindLyricFileOrigin(std::string_view songPath, std::string_view searchPath);

}  // namespace cantava::inspect
