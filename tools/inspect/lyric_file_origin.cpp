/*
 * Reads the lyric file's path and mode back from the document; an empty path means none.
 */
#include "inspect/lyric_file_origin.h"

#include "tags/tags.h"

namespace cantava::inspect {

std::optional<TLyricFileOrigin> LyricFileOrigin(const TMP3TagFile& doc) {
  if (doc.LyricFilePath().empty()) return std::nullopt;
  return TLyricFileOrigin{doc.LyricFilePath(), doc.LyricFileIsLrc()};
}

}  // namespace cantava::inspect
