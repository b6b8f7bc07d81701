#pragma once
// Opening a song in the editor: its words come through the same loading
// sequence the lyrics window runs (the Lyrics3 tag, the .LRC, the .TXT),
// with their stamps, so the editor starts from exactly what Cantava shows.
#include <string>
#include <string_view>

#include "versapen/lyric_document.h"
#include "window/track_loading.h"

namespace cantava {

struct TLoadedSong {
  // False when the song could not be opened; the document is then empty.
  bool opened = false;
  TLyricsSource source = TLyricsSource::None;
  // The lyric file the words came from; empty when they came from the tag.
  std::string lyricFile;
  // The words were read as UTF-8 (else in the code page).
  bool utf8 = false;
  // The lyric file found holds no text (random bytes, a picture or a song
  // under a lyric file's name): the document starts empty, not with its
  // bytes as lines a save would write back.
  bool notText = false;
  TLyricDocument document;
};

// codePage: the user's ANSI code page, the one 8-bit text is taken to be in.
TLoadedSong LoadSongDocument(std::string_view songPath, std::string_view searchPath, unsigned codePage);

// True when the song's Lyrics3 tag holds words: the lyrics window shows
// those before any .LRC or .TXT beside the song, so saving one changes
// nothing there.
bool TagWordsComeFirst(std::string_view songPath, unsigned codePage);

}  // namespace cantava
