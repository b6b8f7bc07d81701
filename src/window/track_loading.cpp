#include "window/track_loading.h"

#include "tags/id3v2_lyrics.h"
#include "tags/tags.h"
#include "util/paths.h"
#include "util/string_list.h"
#include "util/visual_order.h"
#include "window/lyric_offsets.h"
#include "window/title_lines.h"

namespace cantava {

namespace {
// The document holds a path of at most 255 characters; a longer one cut to
// that would name another file.
bool FitsPath(std::string_view path) {
  return path.size() <= ShortString::kCapacity;
}

// Whether any lyric line holds more than blanks and control characters: a
// tag whose lyrics are only empty or blank lines has no words to show.
bool HasLyricText(const TStringList& lyrics) {
  for (std::size_t i = 0; i < lyrics.Count(); ++i)
    for (char c : lyrics[i])
      if (static_cast<unsigned char>(c) > 32) return true;
  return false;
}

// Reads the lyric file into the lists. The reader empties both lists first;
// when it finds no file, the information lines the tag gave come back, so a
// tag with extra information but no lyric lines keeps that information, and
// so do the blank lyric lines of a tag that was read.
bool ReadLyricFileKeepingTagLines(TMP3TagFile& tagFile, const TTrackLists& lists, bool tagRead) {
  TStringList tagLyrics, tagInfo;
  if (tagRead) tagLyrics.Assign(lists.lyrics);
  tagInfo.Assign(lists.info);
  bool read = tagFile.ReadLyricFile({}, lists.lyrics, &lists.info);
  if (!read) {
    if (!tagLyrics.Empty()) lists.lyrics.Assign(tagLyrics);
    if (!tagInfo.Empty()) lists.info.Assign(tagInfo);
  }
  return read;
}
}  // namespace

std::string_view LyricsSourceName(TLyricsSource source) {
  switch (source) {
    case TLyricsSource::Lyrics3:
      return "lyrics3";
    case TLyricsSource::Lrc:
      return "lrc";
    case TLyricsSource::Txt:
      return "txt";
    case TLyricsSource::ID3v2Sylt:
      return "id3v2-sylt";
    case TLyricsSource::ID3v2Uslt:
      return "id3v2-uslt";
    case TLyricsSource::None:
      break;
  }
  return {};
}

TTrackLoad LoadTrackData(TMP3TagFile& tagFile, std::string_view path, const TTrackLists& lists,
                         const TTrackLoadOptions& options, const TTrackLoadHooks& hooks) {
  TTrackLoad load;
  tagFile.SetFileName(FitsPath(path) ? path : std::string_view(""));
  tagFile.SetModernTags(options.modernTags);
  tagFile.SetSystemCodePage(options.systemCodePage);
  tagFile.SetOlderFilesCodePage(options.olderFilesCodePage);
  if (!tagFile.OpenFile(true)) return load;
  load.opened = true;

  // Read before the ID3v1 tag: its fields fill the properties only where the
  // file ends in no ID3v1 tag, and its lyrics are the last resort.
  std::optional<TID3v2Tag> id3v2;
  if (options.modernTags) id3v2 = tagFile.ReadID3v2();
  if (id3v2) load.id3v2 = TID3v2Summary{"2." + std::to_string(id3v2->major), id3v2->frameIds};
  std::optional<TID3v2LyricsKind> id3v2Lyrics;
  // When neither the Lyrics3 tag nor a lyric file gave words, the ID3v2
  // tag's synchronised lyrics, or else its plain text, stand in for them.
  auto takeID3v2Lyrics = [&](bool wordsFound) {
    if (wordsFound || !id3v2) return false;
    TID3v2Lyrics lines = ID3v2LyricLines(*id3v2, tagFile.ID3v2CodePage(*id3v2));
    if (lines.kind == TID3v2LyricsKind::None) return false;
    lists.lyrics.Clear();
    for (const std::string& line : lines.lines) lists.lyrics.Add(line);
    id3v2Lyrics = lines.kind;
    load.encoding = EncodingName(lines.encoding);
    if (lines.encoding == TTextEncoding::Ansi) load.codePage = tagFile.ID3v2CodePage(*id3v2);
    return true;
  };

  bool found = false;
  if (tagFile.ReadID3Tag()) {
    load.hasTag = true;
    found = load.lyrics3Found = tagFile.ReadLyrics3Tag(&lists.lyrics, &lists.info, &lists.images);
    if (hooks.afterLyrics3Tag) hooks.afterLyrics3Tag(found);
    bool words = found && HasLyricText(lists.lyrics);
    if (!words) {
      load.lyricFileCalled = true;
      load.lyricFileRead = ReadLyricFileKeepingTagLines(tagFile, lists, found);
      found = found || load.lyricFileRead;
      words = load.lyricFileRead;
    }
    found = takeID3v2Lyrics(words) || found;
    if (hooks.fillPictureList) hooks.fillPictureList();
    load.titleLines = ComposeTitleLines(tagFile, found);
  } else {
    // An ID3v2 tag alone fills the title lines; before the lyric file is
    // read, so its header lines fill only what the tag left empty.
    load.hasTag = id3v2 && tagFile.FillFromID3v2(*id3v2);
    load.lyricFileCalled = true;
    found = load.lyricFileRead = tagFile.ReadLyricFile({}, lists.lyrics, &lists.info);
    found = takeID3v2Lyrics(found) || found;
    // A track without an ID3v1 tag shows no pictures: none of the previous
    // track's entries may stay behind for the slide show.
    lists.images.Clear();
    if (load.hasTag) load.titleLines = ComposeTitleLines(tagFile, found);
  }

  load.name = FileNameOf(path);
  load.hasLyrics = found;
  if (found && options.modernTags) {
    // Header lines of today's files never show, wherever the lines came from.
    if (auto offset = TakeHeaderTagLines(lists.lyrics)) tagFile.SetStampOffsetMs(*offset);
  }
  // Hebrew stored reversed for systems without bidirectional layout reads in
  // its own order again, so the window's layout shows it the right way round.
  if (found) load.visualOrder = TurnVisualOrderToLogical(lists.lyrics, &lists.info);
  if (!load.hasTag && load.lyricFileRead && options.modernTags)
    load.titleLines = LyricFileTitleLines(tagFile, load.visualOrder);
  // Counted before the stamps leave the lines: a stamped line is sung even
  // when it shows blank.
  bool words = found && HasLyricText(lists.lyrics);
  if (found) {
    if (id3v2Lyrics) {
      load.lyricsSource =
          *id3v2Lyrics == TID3v2LyricsKind::Sylt ? TLyricsSource::ID3v2Sylt : TLyricsSource::ID3v2Uslt;
    } else {
      if (load.lyricFileRead)
        load.lyricsSource = tagFile.LyricFileIsLrc() ? TLyricsSource::Lrc : TLyricsSource::Txt;
      else
        load.lyricsSource = TLyricsSource::Lyrics3;
      load.encoding = EncodingName(tagFile.LyricsEncoding());
      if (tagFile.LyricsEncoding() == TTextEncoding::Ansi) load.codePage = tagFile.LyricsCodePage();
    }
    load.offsetMs = tagFile.StampOffsetMs();
    load.lyricsTextLen = LyricsTextLength(lists.lyrics);
    BuildStampIndex(lists.lyrics, &lists.lineTimes, !options.showTimeStamps, tagFile.StampRules());
    load.hasTimeStamps = !lists.lineTimes.empty();
    if (!load.hasTimeStamps) SetLineEndOffsets(lists.lyrics);
  } else {
    // Nothing of the previous track's index may be followed.
    lists.lineTimes.clear();
    if (tagFile.ID3TagValid()) load.codePage = tagFile.TagCodePage();
  }
  load.captionCase = TrackCaptionCase(load.hasTag, load.hasLyrics, words, load.hasTimeStamps);
  load.caption = CaptionText(load.captionCase, load.name);

  tagFile.CloseFile();
  return load;
}

}  // namespace cantava
