#include "versapen/lyrics3_writer.h"

#include <algorithm>
#include <cstdio>

#include "tags/tag_parsers.h"
#include "util/text.h"
#include "util/text_encoding.h"
#include "versapen/code_page_text.h"

namespace cantava {

namespace {

constexpr std::string_view kBegin = "LYRICSBEGIN";
constexpr std::int64_t kID3v1 = 128;
constexpr std::int64_t kFooter = 15;  // six digits of size, "LYRICS200"
constexpr std::int64_t kSizeLimit = 999999;
constexpr std::size_t kID3v1FieldWidth = 30;

// The ids of the reader's table whose fields a rewrite keeps, by place.
std::string_view KeptId(int place) {
  switch (place) {
    case 3:
      return "INF";
    case 4:
      return "AUT";
    case 5:
      return "EAL";
    case 6:
      return "EAR";
    case 7:
      return "ETT";
    case 8:
      return "IMG";
    default:
      return {};
  }
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return u;
}

// The line's text as the reader will give it back: control characters
// become blanks and trailing blanks go.
std::string ReadableText(std::string_view text) {
  std::string t(text);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::int32_t WholeSeconds(std::int32_t ms) {
  // As "[mm:ss]" writes it: rounded, and never past 99:99.
  const std::int32_t s = std::min((std::max(ms, 0) + 500) / 1000, 99 * 60 + 99);
  return s * 1000;
}

std::string ClassicStamp(std::int32_t ms) {
  const std::int32_t s = ms / 1000;
  const std::int32_t minutes = std::min(s / 60, 99);
  char text[32];
  std::snprintf(text, sizeof text, "[%02d:%02d]", minutes, s - minutes * 60);
  return text;
}

std::string Field(std::string_view id, std::string_view data) {
  char length[8];
  std::snprintf(length, sizeof length, "%05u", static_cast<unsigned>(data.size()));
  return std::string(id) + length + std::string(data);
}

// A text as saved (whole: `saved`, its UTF-8 form: `utf8`) cut to at most n
// bytes between two characters, so that a short field never ends in half of
// one, in UTF-8 or in a code page of two-byte characters.
std::string SavedStart(const std::string& saved, const std::string& utf8, std::size_t n, bool asUtf8,
                       unsigned codePage) {
  if (saved.size() <= n) return saved;
  if (asUtf8) return saved.substr(0, Utf8CutAtOrBefore(saved, n));
  std::string start;
  for (std::size_t end = 0; end < utf8.size();) {
    end = std::min(end + Utf8SequenceLength(static_cast<unsigned char>(utf8[end])), utf8.size());
    std::optional<std::string> bytes = Utf8ToCodePageExactly(std::string_view(utf8).substr(0, end), codePage);
    if (!bytes || bytes->size() > n) break;
    start = std::move(*bytes);
  }
  return start;
}

// A value for a 30-byte ID3v1 field, NUL padded.
std::string ID3v1Field(std::string f) {
  f.resize(kID3v1FieldWidth, '\0');
  return f;
}

std::string MendedUtf8(const std::string& text) {
  return IsValidUtf8(text) ? text : ReplaceInvalidUtf8(text);
}

bool HasField(const std::vector<TKeptField>& fields, std::string_view id) {
  return std::any_of(fields.begin(), fields.end(), [&](const TKeptField& f) { return f.id == id; });
}

}  // namespace

TSongTail ReadSongTail(std::string_view tail, std::int64_t fileLength) {
  TSongTail result;
  const std::int64_t start = fileLength - static_cast<std::int64_t>(tail.size());
  // The bytes at [pos, pos + n) of the file, when the tail holds them.
  auto at = [&](std::int64_t pos, std::int64_t n) -> std::optional<std::string_view> {
    if (pos < start || n < 0 || pos + n > fileLength) return std::nullopt;
    return tail.substr(static_cast<std::size_t>(pos - start), static_cast<std::size_t>(n));
  };
  std::int64_t end = fileLength;
  if (std::optional<std::string_view> id3 = at(fileLength - kID3v1, kID3v1); id3 && id3->starts_with("TAG")) {
    result.id3v1 = std::string(*id3);
    end = fileLength - kID3v1;
  }
  result.keepLength = end;
  const std::optional<std::string_view> marker = at(end - 9, 9);
  if (marker == "LYRICS200") {
    const std::optional<std::string_view> sizeText = at(end - kFooter, 6);
    const std::int64_t size = sizeText ? TextToInt(*sizeText) : 0;
    const std::int64_t begin = end - kFooter - size;
    const std::optional<std::string_view> block = size >= 11 ? at(begin, size) : std::nullopt;
    if (!block || Upper(block->substr(0, kBegin.size())) != kBegin) return result;
    result.oldLyrics3 = 2;
    result.keepLength = begin;
    ParseLyrics3v2(TByteView(*block), [&](int place, std::string_view data) {
      if (place == 1 && data.size() >= 3) result.indRandomFlag = data[2];
      if (std::string_view id = KeptId(place); !id.empty())
        result.keptFields.push_back({std::string(id), std::string(data)});
    });
  } else if (marker == "LYRICSEND") {
    // Where the reader looks for the begin marker of a version 1 tag.
    std::int64_t n = end;
    if (n >= kLyrics3v1BlockLimit + static_cast<std::int64_t>(kBegin.size())) n = kLyrics3v1BlockLimit;
    const std::optional<std::string_view> block = at(end - n, n);
    const std::size_t found = block ? block->find(kBegin) : std::string_view::npos;
    if (found == std::string_view::npos) return result;
    result.oldLyrics3 = 1;
    result.keepLength = end - n + static_cast<std::int64_t>(found);
  }
  return result;
}

std::vector<TTagLine> TagLinesOf(const TLyricDocument& doc) {
  std::vector<TTagLine> lines;
  for (const TLyricLine& l : doc.Lines()) {
    TTagLine t;
    t.text = ReadableText(IsValidUtf8(l.text) ? l.text : ReplaceInvalidUtf8(l.text));
    if (l.ms) t.ms.push_back(WholeSeconds(doc.Effective(*l.ms)));
    for (std::int32_t more : l.moreMs) t.ms.push_back(WholeSeconds(doc.Effective(more)));
    std::sort(t.ms.begin(), t.ms.end());
    lines.push_back(std::move(t));
  }
  return lines;
}

TNewTail BuildNewTail(const TLyricDocument& doc, const TSongTail& old, const TLyrics3Options& options) {
  TNewTail out;
  out.expected = TagLinesOf(doc);
  if (out.expected.empty()) {
    out.error = "There are no words to write into the tag.";
    return out;
  }
  std::string lyrics;
  bool stamped = false;
  for (const TTagLine& line : out.expected) {
    for (std::int32_t ms : line.ms) lyrics += ClassicStamp(ms);
    stamped = stamped || !line.ms.empty();
    lyrics += line.text + "\r\n";
  }
  std::string info;
  for (const std::string& line : doc.infoLines) info += ReadableText(line) + "\r\n";

  // Every text of the tag in the code page when it holds every character
  // (the title and artist too, when they make a new ID3v1 tag), else all in
  // UTF-8: the reader takes one song's fields in one encoding.
  std::vector<std::string> texts = {std::move(lyrics), std::move(info)};
  if (!old.id3v1) texts.insert(texts.end(), {doc.title, doc.artist});
  TSavedTexts saved = EncodeForSaving(std::move(texts), options.codePage, false);
  out.utf8 = saved.utf8;
  lyrics = std::move(saved.bytes[0]);
  info = std::move(saved.bytes[1]);

  // The reader keeps 501 characters of a longer line (its stamps included).
  std::size_t lineStart = 0, number = 1;
  for (std::size_t eol = lyrics.find("\r\n"); eol != std::string::npos;
       eol = lyrics.find("\r\n", lineStart), ++number) {
    if (eol - lineStart > kLyrics3LineLimit) {
      out.error = "Line " + std::to_string(number) + " is longer than a Lyrics3 tag keeps (" +
                  std::to_string(kLyrics3LineLimit) + " characters).";
      return out;
    }
    lineStart = eol + 2;
  }
  if (lyrics.size() > kLyrics3FieldLimit) {
    out.error = "The words take " + std::to_string(lyrics.size()) + " bytes; a Lyrics3 tag holds " +
                std::to_string(kLyrics3FieldLimit) + ". Save them as a .LRC instead.";
    return out;
  }

  std::string fields = Field("IND", std::string("1") + (stamped ? '1' : '0') + old.indRandomFlag);
  fields += Field("LYR", lyrics);
  std::vector<TKeptField> kept = old.keptFields;
  if (!HasField(kept, "INF") && !doc.infoLines.empty() && info.size() <= kLyrics3FieldLimit)
    kept.insert(kept.begin(), {"INF", info});

  std::string id3v1;
  if (old.id3v1) {
    id3v1 = *old.id3v1;
  } else {
    // The format needs an ID3v1 tag behind it: made from the song's title
    // and artist, with longer ones kept whole in the extended fields.
    out.madeID3v1 = true;
    const std::string& title = saved.bytes[2];
    const std::string& artist = saved.bytes[3];
    const std::string titleUtf8 = MendedUtf8(doc.title), artistUtf8 = MendedUtf8(doc.artist);
    auto start = [&](const std::string& text, const std::string& utf8, std::size_t n) {
      return SavedStart(text, utf8, n, out.utf8, options.codePage);
    };
    id3v1 = "TAG" + ID3v1Field(start(title, titleUtf8, kID3v1FieldWidth)) +
            ID3v1Field(start(artist, artistUtf8, kID3v1FieldWidth)) + ID3v1Field("") + std::string(4, '\0') +
            ID3v1Field("");
    id3v1 += static_cast<char>(0xFF);
    if (title.size() > kID3v1FieldWidth && !HasField(kept, "ETT"))
      kept.push_back({"ETT", start(title, titleUtf8, 250)});
    if (artist.size() > kID3v1FieldWidth && !HasField(kept, "EAR"))
      kept.push_back({"EAR", start(artist, artistUtf8, 250)});
  }
  for (const TKeptField& f : kept) fields += Field(f.id, f.data);

  std::string block = std::string(kBegin) + fields;
  if (static_cast<std::int64_t>(block.size()) > kSizeLimit) {
    out.error = "The tag would take more than " + std::to_string(kSizeLimit) + " bytes.";
    return out;
  }
  char size[8];
  std::snprintf(size, sizeof size, "%06u", static_cast<unsigned>(block.size()));
  out.bytes = block + size + "LYRICS200" + id3v1;
  return out;
}

}  // namespace cantava
