/*
 * Turns a parsed ID3v2 tag into UTF-8 text for display: single-line fields, and lyric lines with
 * their stamps. The 8-bit texts are gathered first so that a caller can settle on one code page,
 * which it then passes to the field and lyric conversions. Lyrics come from the synchronised lines
 * when the tag has them, each cleaned to one line and given a stamp, and otherwise from the
 * unsynchronised text split into lines. Nothing here changes the tag.
 */
#include "tags/id3v2_lyrics.h"

#include <algorithm>

#include "tags/tag_text.h"
#include "util/string_list.h"

namespace cantava {

namespace {
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n' || c == '\0';
}

// SYLT writers often begin a line with its line break: the text of one
// synchronised line is what stands between its breaks, with any further
// control characters as blanks.
std::string OneLine(std::string text) {
  std::size_t first = 0;
  while (first < text.size() && IsLineEnd(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsLineEnd(text[last - 1])) --last;
  text = text.substr(first, last - first);
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
  // turn into blanks.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}
}  // namespace

TTextEncoding ID3v2TextEncoding(const TID3v2Text& text) {
  switch (text.encoding) {
    case 1:
      return text.bytes.starts_with("\xFE\xFF") ? TTextEncoding::Utf16BE : TTextEncoding::Utf16LE;
    case 2:
      return TTextEncoding::Utf16BE;
    case 3:
      return TTextEncoding::Utf8;
    default:
      return TTextEncoding::Ansi;
  }
}

// The views point into the tag's own strings, so the tag must outlive the result and stay
// unchanged while it is used.
std::vector<std::string_view> ID3v2EightBitTexts(const TID3v2Tag& tag) {
  std::vector<std::string_view> texts;
  auto add = [&](const std::optional<TID3v2Text>& text) {
    if (text && text->encoding == 0) texts.push_back(text->bytes);
  };
  for (const auto* field :
       {&tag.title, &tag.artist, &tag.album, &tag.year, &tag.comment, &tag.genre, &tag.uslt})
    add(*field);
  for (const TID3v2SyltLine& line : tag.sylt)
    if (line.text.encoding == 0) texts.push_back(line.text.bytes);
  return texts;
}

std::string ID3v2FieldText(const TID3v2Text& text, unsigned codePage) {
  std::string s = ID3v2TextToUtf8(text.encoding, text.bytes, codePage);
  // Leading breaks are not skipped as in OneLine, so a text that starts with one comes out empty.
  s.erase(std::find_if(s.begin(), s.end(), IsLineEnd), s.end());
  return s;
}

// Written out digit by digit: snprintf would bring the runtime's whole
// printf into the plug-in, 27 KB of it.
std::string ModernStampText(std::uint32_t ms) {
  // The cap keeps minutes to three digits, so the longest stamp takes 12 of the 16 bytes. For
  // example, 83456 ms splits into 1, 23 and 456 and gives "[01:23.456]".
  constexpr std::uint32_t kLatest = 999u * 60000u + 59999u;
  ms = std::min(ms, kLatest);
  const std::uint32_t minutes = ms / 60000, seconds = ms / 1000 % 60, fraction = ms % 1000;
  char out[16];
  out[0] = '[';
  std::size_t n = 1;
  if (minutes >= 100) out[n++] = static_cast<char>('0' + minutes / 100);
  out[n++] = static_cast<char>('0' + minutes / 10 % 10);
  out[n++] = static_cast<char>('0' + minutes % 10);
  out[n++] = ':';
  out[n++] = static_cast<char>('0' + seconds / 10);
  out[n++] = static_cast<char>('0' + seconds % 10);
  out[n++] = '.';
  out[n++] = static_cast<char>('0' + fraction / 100);
  out[n++] = static_cast<char>('0' + fraction / 10 % 10);
  out[n++] = static_cast<char>('0' + fraction % 10);
  out[n++] = ']';
  return std::string(out, n);
}

TID3v2Lyrics ID3v2LyricLines(const TID3v2Tag& tag, unsigned codePage) {
  TID3v2Lyrics result;
  // Any synchronised line settles the choice, even if its text is empty: it then yields a bare
  // stamp, and the unsynchronised text is not consulted.
  if (!tag.sylt.empty()) {
    result.kind = TID3v2LyricsKind::Sylt;
    result.encoding = ID3v2TextEncoding(tag.sylt.front().text);
    for (const TID3v2SyltLine& line : tag.sylt)
      result.lines.push_back(ModernStampText(line.timeMs) +
                             OneLine(ID3v2TextToUtf8(line.text.encoding, line.text.bytes, codePage)));
    return result;
  }
  if (tag.uslt) {
    TStringList split;
    SplitTagText(ID3v2TextToUtf8(tag.uslt->encoding, tag.uslt->bytes, codePage), split);
    bool words = false;
    // Blank lines are kept as they stand, but at least one byte above 32 must turn up somewhere,
    // or the text counts as no lyrics.
    for (std::size_t i = 0; i < split.Count(); ++i) {
      result.lines.emplace_back(split[i]);
      words = words || std::any_of(split[i].begin(), split[i].end(),
                                   [](char c) { return static_cast<unsigned char>(c) > 32; });
    }
    if (words) {
      result.kind = TID3v2LyricsKind::Uslt;
      result.encoding = ID3v2TextEncoding(*tag.uslt);
    } else {
      result.lines.clear();
    }
  }
  return result;
}

}  // namespace cantava
