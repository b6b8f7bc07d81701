// Lyric files beside the song or along the search path, and the time stamps
// that lyric lines, tags and picture entries share.
#include <algorithm>
#include <string>

#include "tags/lyric_file_search.h"
#include "tags/tag_text.h"
#include "tags/tags.h"
#include "util/byte_search.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/text.h"

namespace cantava {

namespace {
constexpr std::size_t kStampLength = 7;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

bool IsTimeStamp(std::string_view s, std::size_t p) {
  if (p < 1 || p - 1 + kStampLength > s.size()) return false;
  std::string_view t = s.substr(p - 1, kStampLength);
  return t[0] == '[' && IsDigit(t[1]) && IsDigit(t[2]) && t[3] == ':' && IsDigit(t[4]) && IsDigit(t[5]) &&
         t[6] == ']';
}

int TimeStampSeconds(std::string_view s, std::size_t p) {
  return TextToInt(s.substr(p, 2)) * 60 + TextToInt(s.substr(p + 3, 2));
}

std::size_t TLyricLineSplitter::NextNul() {
  // A NUL is rare in text: one search finds it for all the lines before it.
  if (next_nul_ == kUnsearched || next_nul_ < pos_) {
    next_nul_ = bytes_.find('\0', pos_);
    if (next_nul_ == std::string_view::npos) next_nul_ = bytes_.size();
  }
  return next_nul_;
}

bool TLyricLineSplitter::Next(std::string_view& line) {
  const std::size_t n = bytes_.size();
  if (pos_ >= n) return false;
  std::size_t end = FindEitherOf(bytes_, pos_, '\r', '\n');
  std::size_t cut = std::min(end, NextNul());
  line = bytes_.substr(pos_, cut - pos_);
  pos_ = end + 1;
  // CR LF ends one line.
  if (end < n && bytes_[end] == '\r' && pos_ < n && bytes_[pos_] == '\n') ++pos_;
  return true;
}

bool TMP3TagFile::ReadLyricFile(std::string_view lyricName, TStringList& lines, TStringList* infoLines) {
  stamp_offset_ms_ = 0;
  lyric_file_path_.clear();
  ShortString lrc;
  if (!lyricName.empty())
    lrc = lyricName.size() <= ShortString::kCapacity ? ShortString(lyricName) : ShortString();
  else if (!file_name_cut_)
    lrc = LrcNameFor(file_name_);
  // A candidate that exists but cannot be opened or read does not end the
  // search: the next name or folder may still hold the lyrics.
  const bool read = FindLyricFile(lrc, lrc_search_path_.view(), [&](const TLyricFileCandidate& c) {
                      return ReadLyricFileAt(c.path, c.lrcMode, lines, infoLines);
                    }).has_value();
  if (!read) ClearLyricLists(lines, infoLines);
  return read;
}

void TMP3TagFile::ClearLyricLists(TStringList& lines, TStringList* infoLines) {
  lines.Clear();
  if (infoLines) infoLines->Clear();
}

bool TMP3TagFile::ReadLyricFileAt(std::string_view path, bool lrcMode, TStringList& lines,
                                  TStringList* infoLines) {
  // The whole file in one read, then its lines: nothing is added from a file
  // that could not be read to its end.
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  // The lists empty only now that the file is in memory: the memory their
  // lines free is then at hand for the new lines, rather than taken apart by
  // the allocator to find room for the file.
  ClearLyricLists(lines, infoLines);
  lyric_file_path_ = path;
  lyric_file_lrc_ = lrcMode;
  // Text is UTF-8 from here on. Today's files are often UTF-8 or UTF-16 (the
  // byte-order mark never shows as a character of the first line); older
  // ones are 8-bit text in some code page.
  lyrics_encoding_ = modern_tags_ ? DetectTextEncoding(bytes) : TTextEncoding::Ansi;
  lyrics_code_page_ = 0;
  if (lyrics_encoding_ == TTextEncoding::Ansi) {
    const std::string_view all = bytes;
    lyrics_code_page_ = EightBitCodePage(std::span<const std::string_view>(&all, 1));
  }
  // Detection answers UTF-8 only for valid text without a byte-order mark,
  // which stays as it is: no second pass over the file to find that out.
  const bool validUtf8 = modern_tags_ && lyrics_encoding_ == TTextEncoding::Utf8;
  if (!validUtf8 && !DecodesToItself(bytes, lyrics_encoding_, lyrics_code_page_))
    bytes = DecodeToUtf8(bytes, lyrics_encoding_, lyrics_code_page_);
  TLyricLineSplitter splitter(bytes);
  std::string_view line;
  while (splitter.Next(line)) {
    if (!lrcMode) {
      lines.Add(line);
      continue;
    }
    if (line.empty()) continue;
    if (line[0] != '[') {
      if (infoLines) infoLines->Add(line);
      continue;
    }
    if (modern_tags_ ? ParseModernStamp(line, 0).has_value() : IsTimeStamp(line, 1)) {
      lines.Add(line);
      continue;
    }
    if (modern_tags_) {
      if (auto offset = ParseOffsetTag(line)) stamp_offset_ms_ = *offset;
    }
    // A header line: only artist and title are used (and today's album),
    // and only where the song's tags gave none.
    std::string_view text = line;
    ShortString head = UpperCased(text.substr(0, 4));
    std::size_t close = text.find(']');
    if (close == std::string_view::npos || close < 4) continue;
    std::string_view value = text.substr(4, close - 4);
    if (head == "[AR:") {
      if (ID3Artist().empty()) SetID3Artist(value);
    } else if (head == "[TI:") {
      if (ID3Title().empty()) SetID3Title(value);
    } else if (head == "[AL:" && modern_tags_) {
      if (ID3Album().empty()) SetID3Album(value);
    }
  }
  return true;
}

}  // namespace cantava
