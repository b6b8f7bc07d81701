#pragma once
// The order in which a song's lyric file is looked for. The reader and the
// inspector, which says where the lines came from, both walk it here, so that
// the one cannot look elsewhere than the other.
#include <functional>
#include <optional>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

struct TLyricFileCandidate {
  ShortString path;
  bool lrcMode = false;  // false: TXT mode
};

// The LRC name looked for beside a song: its name with the extension LRC;
// empty when the song has no name or its name does not take the extension.
ShortString LrcNameFor(std::string_view songPath);

// The LRC file lrc, then its TXT file, then in each folder of searchPath
// (entries exactly as written, separated by ";") the same name's LRC then TXT
// file. Names match without regard to case, as on Windows (see
// tags/file_name_case.h). Each candidate that exists
// is offered to take, in that order; the
// first it takes is the answer. A candidate that does not fit a path's 255
// characters is passed over: cut, it would name another file. None when lrc is
// empty or take takes none.
std::optional<TLyricFileCandidate> FindLyricFile(std::string_view lrc, std::string_view searchPath,
                                                 const std::function<bool(const TLyricFileCandidate&)>& take);

}  // namespace cantava
