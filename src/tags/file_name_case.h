#pragma once
// Lyric files are named by hand, often in another case than the song's
// extension makes ("song.lrc" for "Song.mp3" becomes "Song.LRC" here). On
// Windows the file system finds them whatever the case; elsewhere the folder
// is looked through, so both builds find the same file.
#include <optional>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

// The path of an existing file (not folder) whose name matches the last part
// of path without regard to case: path itself where it opens as it is (on
// Windows always), else the name as the folder spells it. None when no file
// matches.
std::optional<ShortString> ExistingFileNamedLike(std::string_view path);

}  // namespace cantava
