/*
 * Runs one load of a file through LoadTrackData and copies what it leaves behind into a
 * TInspection. The lists are copied twice: inside the hook, as they stand at that moment, and
 * again after the load. The document's own answers are collected only once the load has opened the
 * file.
 */
#include "inspect/inspection.h"

#include "tags/tags.h"
#include "util/string_list.h"

namespace cantava::inspect {

namespace {
std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> out;
  out.reserve(list.Count());
  for (std::size_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}
}  // namespace

TInspection Inspect(const TInspectArgs& args) {
  TInspection result;
  result.file = args.file;

  TMP3TagFile doc(nullptr);
  if (args.hasSearchPath) doc.SetLRCSearchPath(args.searchPath);
  TStringList lyrics, info, images;
  TStampIndex lineTimes;

  TTrackLoadHooks hooks;
  // Captures by reference, so it may run only while these locals live; if it is never called,
  // lyrics3 stays empty.
  hooks.afterLyrics3Tag = [&](bool found) {
    TLyrics3Snapshot snap;
    snap.ver = doc.Lyrics3Ver();
    snap.found = found;
    snap.lines = Items(lyrics);
    snap.info = Items(info);
    snap.images = Items(images);
    result.lyrics3 = std::move(snap);
  };
  TTrackLoadOptions options;
  options.showTimeStamps = args.showTimeStamps;
  options.modernTags = args.modernTags;
  options.systemCodePage = args.codePage;
  result.load = LoadTrackData(doc, args.file, {lyrics, info, images, lineTimes}, options, hooks);
  // The caller tells this case by load.opened; the fields set below keep their defaults.
  if (!result.load.opened) return result;

  if (result.load.lyricFileRead) result.lyricFile = LyricFileOrigin(doc);
  if (doc.ID3TagValid()) {
    TID3Answers a;
    a.title = doc.ID3Title().str();
    a.artist = doc.ID3Artist().str();
    a.album = doc.ID3Album().str();
    a.year = doc.ID3Year().str();
    a.comment = doc.ID3Comments().str();
    a.genre = doc.ID3Genre();
    a.genreText = doc.ID3GenreText().str();
    result.id3 = std::move(a);
  }
  result.lyricsAuthor = doc.LyricsAuthor().str();
  result.extTitle = doc.ExtTitle().str();
  result.extArtist = doc.ExtArtist().str();
  result.extAlbum = doc.ExtAlbum().str();
  result.lines = Items(lyrics);
  result.info = Items(info);
  result.images = Items(images);
  for (const TStampEntry& e : lineTimes) {
    // Integer division drops the rest: 61999 ms becomes 61 s.
    result.stamps.emplace_back(e.ms / 1000, e.line);
    result.stampsMs.emplace_back(e.ms, e.line);
  }
  return result;
}

}  // namespace cantava::inspect
