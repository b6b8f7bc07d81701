/*
 * Looks up a playlist entry and its neighbours by first gathering the line indexes of all entries,
 * so that the lines between them no longer matter.
 */
#include "window/playlist_entries.h"

#include <vector>

#include "util/string_list.h"

namespace cantava {

bool IsPlaylistEntry(const std::string& line) {
  return !line.empty() && line[0] != '#';
}

TPlaylistPick PickPlaylistEntry(const TStringList& lines, int index) {
  TPlaylistPick pick;
  // For the lines "#EXTM3U", "a.mp3", "#EXTINF:", "b.mp3" this holds 1 and 3; index 1 then picks
  // "b.mp3", with "a.mp3" as previous and next left empty.
  std::vector<std::size_t> entries;
  for (std::size_t i = 0; i < lines.Count(); ++i)
    if (IsPlaylistEntry(lines.Strings(i))) entries.push_back(i);
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return pick;
  const auto at = static_cast<std::size_t>(index);
  pick.found = true;
  pick.current = lines.Strings(entries[at]);
  if (at > 0) pick.previous = lines.Strings(entries[at - 1]);
  if (at + 1 < entries.size()) pick.next = lines.Strings(entries[at + 1]);
  return pick;
}

}  // namespace cantava
