/*
 * Builds both reports of a finished TInspection as strings, without changing it. JsonReport joins
 * its members through TJsonObject, helped by small functions that return a complete JSON value for
 * Raw to place; TextReport appends line by line and leaves out several parts that are empty. Texts
 * from the file pass through JsonString or ReadableText on the way, which keeps raw control
 * characters and broken UTF-8 out of the output.
 */
#include "inspect/report.h"

#include <string_view>

#include "inspect/json_text.h"
#include "util/text.h"
#include "util/text_direction.h"
#include "util/words.h"

namespace cantava::inspect {

namespace {
std::string Bool(bool b) {
  return b ? "true" : "false";
}

// Section and JsonStrings take std::string, so the ShortString lines are copied over first.
std::vector<std::string> Texts(const std::vector<ShortString>& lines) {
  std::vector<std::string> out;
  for (const ShortString& l : lines) out.push_back(l.str());
  return out;
}

// "key": value pairs joined into an object.
class TJsonObject {
 public:
  // value must be finished JSON, as it goes in unchanged; only key is escaped here. The first call
  // opens the brace and later ones put a comma before, so a and b with 1 and 2 give {"a": 1, "b":
  // 2 until Done closes it.
  TJsonObject& Raw(std::string_view key, const std::string& value) {
    text_ += first_ ? "{" : ", ";
    first_ = false;
    text_ += JsonString(key) + ": " + value;
    return *this;
  }
  TJsonObject& Text(std::string_view key, std::string_view value) { return Raw(key, JsonString(value)); }
  // An object without members never got its opening brace, so both are written here.
  std::string Done() { return first_ ? "{}" : text_ + "}"; }

 private:
  std::string text_;
  bool first_ = true;
};

// No tag gives a bare null, so a reader can tell it from a tag whose fields are all empty.
std::string Id3Json(const std::optional<TID3Answers>& id3) {
  if (!id3) return "null";
  return TJsonObject()
      .Text("title", id3->title)
      .Text("artist", id3->artist)
      .Text("album", id3->album)
      .Text("year", id3->year)
      .Text("comment", id3->comment)
      .Raw("genre", std::to_string(id3->genre))
      .Text("genreText", id3->genreText)
      .Done();
}

std::string Lyrics3Json(const std::optional<TLyrics3Snapshot>& l3) {
  if (!l3) return "null";
  return TJsonObject()
      .Raw("ver", std::to_string(l3->ver))
      .Raw("found", Bool(l3->found))
      .Raw("lines", JsonStrings(l3->lines))
      .Raw("info", JsonStrings(l3->info))
      .Raw("images", JsonStrings(l3->images))
      .Done();
}

std::string LyricFileJson(const std::optional<TLyricFileOrigin>& origin) {
  if (!origin) return "null";
  return TJsonObject().Text("path", origin->path).Text("mode", origin->lrcMode ? "lrc" : "txt").Done();
}

// A text, or null when there is none.
std::string OptionalText(std::string_view text) {
  // Gives quoted text or the bare word null, so it belongs in Raw; Text would quote it again.
  return text.empty() ? "null" : JsonString(text);
}

std::string ID3v2Json(const std::optional<TID3v2Summary>& tag) {
  if (!tag) return "null";
  return TJsonObject().Text("version", tag->version).Raw("frames", JsonStrings(tag->frames)).Done();
}

std::string StampsJson(const std::vector<std::pair<int, int>>& stamps) {
  std::string out = "[";
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    if (i) out += ", ";
    out += "[" + std::to_string(stamps[i].first) + ", " + std::to_string(stamps[i].second) + "]";
  }
  return out + "]";
}

// Which way each lyric line reads, as the window lays it out.
std::string DirectionsJson(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (TTextDirection d : LineDirections({lines.begin(), lines.end()}))
    names.push_back(d == TTextDirection::RightToLeft ? "rtl" : "ltr");
  return JsonStrings(names);
}

// The title and count are written even for an empty list, so a section never vanishes.
void Section(std::string& out, std::string_view title, const std::vector<std::string>& lines) {
  out += std::string(title) + " (" + std::to_string(lines.size()) + "):\n";
  for (const std::string& l : lines) out += "  " + ReadableText(l) + "\n";
}
}  // namespace

// Keys come out in the order of the calls. Each is present in every report, an absent part showing
// as null, an empty text or an empty list, so a reader need not test for missing keys.
std::string JsonReport(const TInspection& r) {
  return TJsonObject()
             .Text("file", r.file)
             .Raw("id3", Id3Json(r.id3))
             .Raw("lyrics3", Lyrics3Json(r.lyrics3))
             .Raw("lyricFile", LyricFileJson(r.lyricFile))
             .Text("lyricsAuthor", r.lyricsAuthor)
             .Text("extTitle", r.extTitle)
             .Text("extArtist", r.extArtist)
             .Text("extAlbum", r.extAlbum)
             .Raw("hasLyrics", Bool(r.load.hasLyrics))
             .Raw("lyricsSource", OptionalText(LyricsSourceName(r.load.lyricsSource)))
             .Raw("encoding", OptionalText(r.load.encoding))
             .Raw("codePage", r.load.codePage ? std::to_string(*r.load.codePage) : std::string("null"))
             .Raw("lines", JsonStrings(r.lines))
             .Raw("info", JsonStrings(r.info))
             .Raw("directions", DirectionsJson(r.lines))
             .Raw("visualOrder", Bool(r.load.visualOrder))
             .Raw("stamps", StampsJson(r.stamps))
             .Raw("stampsMs", StampsJson(r.stampsMs))
             .Raw("offsetMs", std::to_string(r.load.offsetMs))
             .Raw("titleLines", JsonStrings(Texts(r.load.titleLines)))
             .Text("caption", r.load.caption)
             .Raw("id3v2", ID3v2Json(r.load.id3v2))
             .Done() +
         "\n";
}

std::string TextReport(const TInspection& r) {
  std::string out;
  out += "Caption: " + ReadableText(r.load.caption) + "\n";
  out += "File: " + ReadableText(r.file) + "\n";
  if (r.id3) {
    out += "ID3v1: title \"" + ReadableText(r.id3->title) + "\", artist \"" + ReadableText(r.id3->artist) +
           "\", album \"" + ReadableText(r.id3->album) + "\", year \"" + ReadableText(r.id3->year) +
           "\", comment \"" + ReadableText(r.id3->comment) + "\", genre " + std::to_string(r.id3->genre);
    if (!r.id3->genreText.empty()) out += " (" + ReadableText(r.id3->genreText) + ")";
    out += "\n";
  } else {
    out += "ID3v1: none\n";
  }
  // Tells three cases apart: read, looked for in vain, and not looked for at all.
  if (r.lyrics3)
    out += "Lyrics3: " + std::string(r.lyrics3->found ? "read" : "not found") + ", version " +
           std::to_string(r.lyrics3->ver) + "\n";
  else
    out += "Lyrics3: not looked for (no ID3v1 tag)\n";
  // Nothing is printed when there is no lyric file and none was asked for.
  if (r.lyricFile)
    out += "Lyric file: " + ReadableText(r.lyricFile->path) + (r.lyricFile->lrcMode ? " (LRC)" : " (TXT)") +
           "\n";
  else if (r.load.lyricFileCalled)
    out += "Lyric file: none found\n";
  if (!r.lyricsAuthor.empty()) out += "Lyrics author: " + ReadableText(r.lyricsAuthor) + "\n";
  if (!r.extTitle.empty()) out += "Extended title: " + ReadableText(r.extTitle) + "\n";
  if (!r.extArtist.empty()) out += "Extended artist: " + ReadableText(r.extArtist) + "\n";
  if (!r.extAlbum.empty()) out += "Extended album: " + ReadableText(r.extAlbum) + "\n";
  out += std::string("Lyrics found: ") + (r.load.hasLyrics ? "yes" : "no") + "\n";
  if (r.load.visualOrder) out += "Hebrew in visual order: turned to reading order\n";
  out += "\n";
  Section(out, "Title lines", Texts(r.load.titleLines));
  Section(out, "Lyrics", r.lines);
  Section(out, "Extra info", r.info);

  out += "Time stamps (" + std::to_string(r.stamps.size()) + "):\n";
  for (const auto& [seconds, line] : r.stamps) {
    // A line number below 0 or past the end is printed without text. The sign is tested before the
    // cast, since -1 as size_t would be a huge number.
    std::string text = line >= 0 && static_cast<std::size_t>(line) < r.lines.size() ? r.lines[line] : "";
    out += "  " + std::string(ZeroPadded(seconds / 60, 2)) + ":" + std::string(ZeroPadded(seconds % 60, 2)) +
           "  line " + std::to_string(line + 1) + "  " + ReadableText(text) + "\n";
  }

  out += "Pictures (" + std::to_string(r.images.size()) + "):\n";
  for (const std::string& entry : r.images) {
    // An entry is one string of tab-separated fields: name, description, stamp.
    std::string name = NthWord(1, entry, TabDelims).str();
    std::string descr = TrimBlanks(NthWord(2, entry, TabDelims)).str();
    std::string stamp = NthWord(3, entry, TabDelims).str();
    out += "  " + ReadableText(name);
    // The description was trimmed above, so one of blanks alone is left out, quotes and all.
    if (!descr.empty()) out += "  \"" + ReadableText(descr) + "\"";
    if (!stamp.empty()) out += "  " + ReadableText(stamp);
    out += "\n";
  }
  return out;
}

}  // namespace cantava::inspect
