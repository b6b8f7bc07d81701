#pragma once
// One run of the loading sequence on a file, with everything the reports show:
// the lists as the Lyrics3 reader left them, the lyric file that was read, and
// the lists and document as the window would show them afterwards.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inspect/inspect_args.h"
#include "inspect/lyric_file_origin.h"
#include "window/track_loading.h"

namespace cantava::inspect {

struct TID3Answers {
  std::string title, artist, album, year, comment, genreText;
  int genre = 255;
};

struct TLyrics3Snapshot {
  int ver = 0;
  bool found = false;
  std::vector<std::string> lines, info, images;
};

struct TInspection {
  std::string file;
  TTrackLoad load;
  std::optional<TID3Answers> id3;             // none when ID3TagValid is false at the end
  std::optional<TLyrics3Snapshot> lyrics3;    // none when the reader was not called
  std::optional<TLyricFileOrigin> lyricFile;  // none when no lyric file was read
  std::string lyricsAuthor, extTitle, extArtist, extAlbum;
  std::vector<std::string> lines, info, images;
  std::vector<std::pair<int, int>> stamps;    // whole seconds (rounded down), line
  std::vector<std::pair<int, int>> stampsMs;  // milliseconds, line
};

// Runs the sequence as the window does. load.opened tells whether the file
// could be opened at all.
TInspection Inspect(const TInspectArgs& args);

}  // namespace cantava::inspect
