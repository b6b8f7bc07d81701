/*
 * Sorts a loaded track into a case by four facts, and turns a case into either a fixed text or a
 * prefix, the song's name and a marker.
 */
#include "window/captions.h"

namespace cantava {

std::string CaptionText(TCaptionCase which, std::string_view name) {
  const char* marker = "";
  switch (which) {
    case TCaptionCase::BeforeFirstLoad:
      return "Lyrics";
    case TCaptionCase::WinampClosed:
      return "Lyrics (Winamp closed)";
    case TCaptionCase::PlaylistNotFound:
      return "Lyrics (Winamp Playlist not Found)";
    case TCaptionCase::TagNoLyrics:
      marker = " [no lyrics]";
      break;
    // Without a tag the marker is the same with or without words, so these two captions cannot be
    // told apart.
    case TCaptionCase::NoTagNoLyrics:
    case TCaptionCase::NoTagLyrics:
      marker = " [no tag]";
      break;
    case TCaptionCase::TagLyrics:
      break;
    case TCaptionCase::TagTimeStamps:
      marker = " [TS]";
      break;
    case TCaptionCase::NoTagTimeStamps:
      marker = " [TS, no Tag]";
      break;
  }
  std::string caption = "Lyrics3 - ";
  caption += name;
  caption += marker;
  return caption;
}

TCaptionCase TrackCaptionCase(bool hasTag, bool sourceFound, bool hasWords, bool hasTimeStamps) {
  // Time stamps are ignored when there are no words: no tag, a source found and no words gives
  // TagNoLyrics.
  if (!hasWords) return hasTag || sourceFound ? TCaptionCase::TagNoLyrics : TCaptionCase::NoTagNoLyrics;
  if (hasTimeStamps) return hasTag ? TCaptionCase::TagTimeStamps : TCaptionCase::NoTagTimeStamps;
  return hasTag ? TCaptionCase::TagLyrics : TCaptionCase::NoTagLyrics;
}

}  // namespace cantava
