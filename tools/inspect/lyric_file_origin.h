#pragma once
// Which lyric file the words came from: the one the document's reader read
// to its end, not the first that exists (a file that cannot be read is
// passed over for the next name or folder).
#include <optional>

#include "tags/lyric_file_search.h"

namespace cantava {
class TMP3TagFile;
}

namespace cantava::inspect {

using TLyricFileOrigin = TLyricFileCandidate;

// The file doc's last ReadLyricFile read and in which mode; none when that
// read found no file.
std::optional<TLyricFileOrigin> LyricFileOrigin(const TMP3TagFile& doc);

}  // namespace cantava::inspect
