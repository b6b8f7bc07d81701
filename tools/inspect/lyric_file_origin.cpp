/*
 * Probes candidate paths until one exists. The song's name with an LRC extension is tried beside
 * the song, then its bare file name in each folder of the semicolon-separated search path. At
 * every place Existing tests LRC before TXT, and the first hit ends the search, so order decides
 * the result.
 */
#include "inspect/lyric_file_origin.h"

#include <string>

#include "util/paths.h"

namespace cantava::inspect {

namespace {
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A TXT candidate only where the extension really became "TXT".
ShortString TxtCandidate(std::string_view lrc) {
  if (lrc.empty()) return {};
  ShortString t = ReplaceExtension(lrc, "TXT");
  return EndsWith(t, ".TXT") ? t : ShortString();
}

std::optional<TLyricFileOrigin> Existing(std::string_view lrc) {
  if (PathExists(lrc)) return TLyricFileOrigin{lrc, true};
  ShortString txt = TxtCandidate(lrc);
  if (!txt.empty() && PathExists(txt)) return TLyricFileOrigin{txt, false};
  return std::nullopt;
}
}  // namespace

std::optional<TLyricFileOrigin> FindLyricFileOrigin(std::string_view songPath, std::string_view searchPath) {
  if (songPath.empty()) return std::nullopt;
  ShortString lrc = ReplaceExtension(songPath, "LRC");
  if (lrc.empty()) return std::nullopt;
  if (auto beside = Existing(lrc)) return beside;

  ShortString name = FileNameOf(lrc);
  std::size_t at = 0;
  while (at < searchPath.size()) {
    std::size_t semi = searchPath.find(';', at);
    if (semi == std::string_view::npos) semi = searchPath.size();
    std::string_view folder = searchPath.substr(at, semi - at);
    // Stepping past the semicolon before the length check lets a skipped folder still advance the
    // loop. For a 9-character path split at 4, the starts are 0, 5 and 10, which ends it.
    at = semi + 1;
    std::string joined = WithTrailingBackslash(folder).str() + name.str();
    // A path cut to 255 characters would name another file: the reader skips it.
    if (joined.size() > ShortString::kCapacity) continue;
    if (auto inFolder = Existing(joined)) return inFolder;
  }
  return std::nullopt;
}

}  // namespace cantava::inspect
