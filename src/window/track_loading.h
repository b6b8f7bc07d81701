#pragma once
// The data steps of loading one track, shared by the lyrics window and the
// inspector so both show exactly the same: open the MP3 file read-only, read
// its ID3v1 tag, its Lyrics3 tag or else its lyric file into the caller's
// lists, compose the title lines, build the time-stamp index and the caption,
// and close the file again.
//
// What only a window can do stays with the window, which runs it from the
// result after the call: the height of the title area, the automatic width,
// showing or hiding itself by HasLyrics, the state of its time-stamp button,
// the start of the slide show and of the time-stamp follower, the page focus
// and the file age it watches. The picture chooser is filled through a hook at
// its place in the sequence.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/stamp_index.h"
#include "util/bounded_string.h"
#include "window/captions.h"

namespace cantava {

class TMP3TagFile;
class TStringList;

// The lists a load fills: the window passes the items of its lyrics list, the
// lines of its extra-information memo, its picture entries and its time-stamp
// index.
struct TTrackLists {
  TStringList& lyrics;
  TStringList& info;
  TStringList& images;
  TStampIndex& lineTimes;
};

struct TTrackLoadOptions {
  // Show_TS: keep the time stamps in the lines shown.
  bool showTimeStamps = false;
  // Modern_Tags: read today's files too (stamps with fractions, [offset:],
  // UTF-8 and UTF-16 text, ID3v2); off reads only the classic forms.
  bool modernTags = true;
  // The system's ANSI code page, which 8-bit text is read in with modernTags
  // off; 0 for the user's.
  unsigned systemCodePage = 0;
  // Lyrics_CodePage: with modernTags on, the code page of 8-bit text; 0
  // detects it per file and per tag.
  unsigned olderFilesCodePage = 0;
};

// Steps of the caller that stand inside the sequence; each runs only when set.
struct TTrackLoadHooks {
  // Right after the Lyrics3 tag was read (files with an ID3v1 tag only), with
  // the reader's result, before a lyric file may replace the lists.
  std::function<void(bool found)> afterLyrics3Tag;
  // The window's FillPictureList: files with an ID3v1 tag only, after the
  // lyrics were read and before the title lines are composed.
  std::function<void()> fillPictureList;
};

// Where the lyrics shown came from.
enum class TLyricsSource { None, Lyrics3, Lrc, Txt, ID3v2Sylt, ID3v2Uslt };
// "lyrics3", "lrc", "txt", "id3v2-sylt", "id3v2-uslt"; empty for None.
std::string_view LyricsSourceName(TLyricsSource source);

// What an ID3v2 tag at the head of the file held.
struct TID3v2Summary {
  std::string version;  // "2.3"
  std::vector<std::string> frames;
};

struct TTrackLoad {
  // False when the file could not be opened: nothing else was done, the lists
  // are untouched and the window keeps its caption.
  bool opened = false;
  // The file ends in an ID3v1 tag.
  bool hasTag = false;
  // ReadLyrics3Tag's answer (called only with a tag).
  bool lyrics3Found = false;
  // ReadLyricFile was called, and whether it found and read a file.
  bool lyricFileCalled = false;
  bool lyricFileRead = false;
  // A Lyrics3 tag or lyric file was read (the window keeps its page then),
  // even one without words; the caption tells those apart.
  bool hasLyrics = false;
  bool hasTimeStamps = false;
  TLyricsSource lyricsSource = TLyricsSource::None;
  // The text encoding of that source ("ansi", "utf-8", ...); empty without lyrics.
  std::string encoding;
  // The code page the 8-bit text of the lyrics was read in (plain ASCII
  // counts as the system's); absent when they were Unicode, or without
  // lyrics, where it is the ID3v1 tag's when there is one.
  std::optional<unsigned> codePage;
  // Only when the file begins with an ID3v2 tag that modern reading read.
  std::optional<TID3v2Summary> id3v2;
  // The "[offset:]" applied to the stamps, in milliseconds.
  std::int32_t offsetMs = 0;
  // Characters of the lyric lines as read, two for each line end; 0 without lyrics.
  std::int32_t lyricsTextLen = 0;
  // Hebrew lines stored in visual order were turned to logical order.
  bool visualOrder = false;
  // For a file with a tag; today's reading also makes them from the lyric
  // file's header lines when the song has no tag.
  std::vector<ShortString> titleLines;
  // The file name without its folder, as the caption shows it.
  ShortString name;
  TCaptionCase captionCase = TCaptionCase::BeforeFirstLoad;
  std::string caption;
};

// Runs the sequence on tagFile (whose LRCSearchPath the caller has set).
// Without time stamps each lyric line's object becomes its line-end offset.
TTrackLoad LoadTrackData(TMP3TagFile& tagFile, std::string_view path, const TTrackLists& lists,
                         const TTrackLoadOptions& options, const TTrackLoadHooks& hooks = {});

}  // namespace cantava
