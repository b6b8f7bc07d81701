#pragma once
// The caption of the lyrics window in each of its situations; the markers
// after the song's name tell at a glance what the track brought.
#include <string>
#include <string_view>

namespace cantava {

enum class TCaptionCase {
  BeforeFirstLoad,   // "Lyrics"
  WinampClosed,      // "Lyrics (Winamp closed)"
  PlaylistNotFound,  // "Lyrics (Winamp Playlist not Found)"
  TagNoLyrics,       // name + " [no lyrics]": a tag or lyric file without words
  NoTagNoLyrics,     // name + " [no tag]": neither a tag nor a lyric file
  TagLyrics,         // name
  NoTagLyrics,       // name + " [no tag]"
  TagTimeStamps,     // name + " [TS]"
  NoTagTimeStamps,   // name + " [TS, no Tag]"
};

// The caption of one case; name (the song's file name without its folder) is
// used by the track cases only.
std::string CaptionText(TCaptionCase which, std::string_view name = {});

// The case of a loaded track: with or without an ID3v1 tag, whether a
// Lyrics3 tag or lyric file was found (sourceFound), whether what was found
// held words, and stamps. A source found empty says " [no lyrics]" even
// without a tag, so the user looks at that file rather than for one.
TCaptionCase TrackCaptionCase(bool hasTag, bool sourceFound, bool hasWords, bool hasTimeStamps);

}  // namespace cantava
