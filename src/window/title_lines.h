#pragma once
// The title lines shown above the lyrics of a track with an ID3v1 tag: the
// quoted title "by" the artist, the album and year, and the lyrics author.
#include <string_view>
#include <vector>

#include "util/bounded_string.h"

namespace cantava {

class TMP3TagFile;

struct TTitleFields {
  std::string_view title, artist, album, year, lyricsAuthor;
};

// At most three lines, each cut to 255 characters. The author line is given
// only when lyrics were found.
std::vector<ShortString> ComposeTitleLines(const TTitleFields& fields, bool lyricsFound);
// The same from the document's getters (ID3Title, ID3Artist, ID3Album,
// ID3Year, LyricsAuthor).
std::vector<ShortString> ComposeTitleLines(const TMP3TagFile& tagFile, bool lyricsFound);
// For a song without a tag: the lines the lyric file's [ti:], [ar:] and [al:]
// make, as a tag's title, artist and album would (no year, no author). With
// visualOrder the values are turned to logical order, as the file's lines were.
std::vector<ShortString> LyricFileTitleLines(const TMP3TagFile& tagFile, bool visualOrder);

}  // namespace cantava
