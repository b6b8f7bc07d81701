#include "window/title_lines.h"

#include "tags/tags.h"
#include "util/visual_order.h"

namespace cantava {

namespace {
constexpr std::size_t kYearLength = 20;

ShortString Quoted(std::string_view s) {
  ShortString q("\"");
  q += s;
  q += "\"";
  return q;
}
}  // namespace

// Every piece is appended to a 255-character value, so each line is cut just
// as if it had been joined whole and then cut.
std::vector<ShortString> ComposeTitleLines(const TTitleFields& fields, bool lyricsFound) {
  ShortString year(fields.year.substr(0, kYearLength));
  ShortString first;
  if (!fields.title.empty()) first = Quoted(fields.title);
  // Also without a title, which leaves the line beginning " by ".
  if (!fields.artist.empty()) {
    first += " by ";
    first += fields.artist;
  }
  ShortString album;
  if (fields.album.empty()) {
    if (!year.empty()) {
      if (first.empty()) {
        first = year;
      } else {
        first += ", ";
        first += year;
      }
    }
  } else {
    album = Quoted(fields.album);
    if (!year.empty()) {
      album += ", ";
      album += year;
    }
  }

  std::vector<ShortString> lines;
  if (!first.empty()) lines.push_back(first);
  if (!album.empty()) {
    ShortString from("from ");
    from += album;
    from += ".";
    lines.push_back(from);
  }
  if (lyricsFound && !fields.lyricsAuthor.empty()) {
    ShortString words("Words & music by ");
    words += fields.lyricsAuthor;
    words += ".";
    lines.push_back(words);
  }
  return lines;
}

std::vector<ShortString> ComposeTitleLines(const TMP3TagFile& tagFile, bool lyricsFound) {
  // The getters answer values; keep them alive while the views are used.
  TDescString title = tagFile.ID3Title();
  TDescString artist = tagFile.ID3Artist();
  TDescString album = tagFile.ID3Album();
  TIDString year = tagFile.ID3Year();
  return ComposeTitleLines({title, artist, album, year, tagFile.LyricsAuthor()}, lyricsFound);
}

std::vector<ShortString> LyricFileTitleLines(const TMP3TagFile& tagFile, bool visualOrder) {
  auto value = [visualOrder](const TDescString& v) {
    return visualOrder ? VisualToLogical(v.view()) : v.str();
  };
  const std::string title = value(tagFile.ID3Title());
  const std::string artist = value(tagFile.ID3Artist());
  const std::string album = value(tagFile.ID3Album());
  return ComposeTitleLines({title, artist, album, {}, {}}, true);
}

}  // namespace cantava
