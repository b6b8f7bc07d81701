#include "tags/lyric_file_search.h"

#include <string>

#include "tags/file_name_case.h"
#include "util/paths.h"

namespace cantava {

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

// The LRC file, then its TXT file, where it exists (named in any case) and
// take takes it.
std::optional<TLyricFileCandidate> Offer(const ShortString& lrc,
                                         const std::function<bool(const TLyricFileCandidate&)>& take) {
  if (auto found = ExistingFileNamedLike(lrc)) {
    TLyricFileCandidate asLrc{*found, true};
    if (take(asLrc)) return asLrc;
  }
  const ShortString txt = TxtCandidate(lrc);
  if (txt.empty()) return std::nullopt;
  if (auto found = ExistingFileNamedLike(txt)) {
    TLyricFileCandidate asTxt{*found, false};
    if (take(asTxt)) return asTxt;
  }
  return std::nullopt;
}
}  // namespace

ShortString LrcNameFor(std::string_view songPath) {
  // A name longer than a path here holds has no LRC name: cut, it would be another file's.
  if (songPath.empty() || songPath.size() > ShortString::kCapacity) return {};
  ShortString lrc = ReplaceExtension(songPath, "LRC");
  return EndsWith(lrc, ".LRC") ? lrc : ShortString();
}

std::optional<TLyricFileCandidate> FindLyricFile(
    std::string_view lrc, std::string_view searchPath,
    const std::function<bool(const TLyricFileCandidate&)>& take) {
  // Without a name there is nothing to look for (and no bare ".TXT" to find).
  if (lrc.empty() || lrc.size() > ShortString::kCapacity) return std::nullopt;
  const ShortString beside(lrc);
  if (auto found = Offer(beside, take)) return found;

  // Each entry exactly as written: no trimming; a ";" at the end adds none.
  const ShortString name = FileNameOf(beside);
  std::size_t at = 0;
  while (at < searchPath.size()) {
    std::size_t semi = searchPath.find(';', at);
    if (semi == std::string_view::npos) semi = searchPath.size();
    std::string_view folder = searchPath.substr(at, semi - at);
    at = semi + 1;
    std::string joined = WithTrailingBackslash(folder).str() + name.str();
    if (joined.size() > ShortString::kCapacity) continue;
    if (auto found = Offer(ShortString(joined), take)) return found;
  }
  return std::nullopt;
}

}  // namespace cantava
