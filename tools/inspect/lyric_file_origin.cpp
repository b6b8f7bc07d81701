#include "inspect/lyric_file_origin.h"

namespace cantava::inspect {

std::optional<TLyricFileOrigin> FindLyricFileOrigin(std::string_view songPath, std::string_view searchPath) {
  return FindLyricFile(LrcNameFor(songPath), searchPath, [](const TLyricFileCandidate&) { return true; });
}

}  // namespace cantava::inspect
