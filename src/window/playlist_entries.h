#pragma once
// Which lines of Winamp's playlist file are its entries. Winamp writes
// "#EXTM3U" and "#EXTINF:" lines between them; the index it answers for the
// playing track counts entries only, so lines that are empty or begin with
// "#" are skipped when the playing file and its neighbours are looked up.
#include <string>

namespace cantava {

class TStringList;

struct TPlaylistPick {
  bool found = false;  // the index names an entry
  std::string current, previous, next;
};

bool IsPlaylistEntry(const std::string& line);

// The entry at index (counting entries from 0) and the entries around it.
TPlaylistPick PickPlaylistEntry(const TStringList& lines, int index);

}  // namespace cantava
