#pragma once
// The end of an MP3 file as the editor rewrites it to hold the words in a
// Lyrics3 v2.00 tag: where the old tags stand (so every byte before them is
// copied unchanged), the fields of an old v2.00 tag that are kept, and the
// new tail built from the document: the v2.00 block (IND, LYR with "[mm:ss]"
// stamps, the kept fields) and the ID3v1 tag the format needs behind it.
// Pure functions over bytes: no file is touched here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "versapen/lyric_document.h"

namespace cantava {

// How many bytes from the end of a file hold every tag the rewrite looks at:
// the largest v2.00 tag (a six-digit size), its footer and the ID3v1 tag.
inline constexpr std::int64_t kRewriteTailSize = 999999 + 15 + 128;
// The most a v2.00 field holds (five digits of length).
inline constexpr std::size_t kLyrics3FieldLimit = 99999;
// The longest line the reader keeps whole.
inline constexpr std::size_t kLyrics3LineLimit = 500;

struct TKeptField {
  std::string id;  // upper case, as written again
  std::string data;
  bool operator==(const TKeptField&) const = default;
};

// What stands at the end of the file.
struct TSongTail {
  // Bytes from the start of the file to copy unchanged: up to the old
  // Lyrics3 tag, or to the ID3v1 tag, or the whole file.
  std::int64_t keepLength = 0;
  // 0 no Lyrics3 tag, 1 version 1, 2 version 2.00.
  int oldLyrics3 = 0;
  // The old ID3v1 tag's 128 bytes; absent when the file ends without one.
  std::optional<std::string> id3v1;
  // INF, AUT, EAL, EAR, ETT and IMG of an old v2.00 tag, in their order.
  std::vector<TKeptField> keptFields;
  // The old IND field's third flag (no random selection), '0' without one.
  char indRandomFlag = '0';
};

// tail: the last bytes of a file of fileLength bytes (all of them, or at
// least kRewriteTailSize).
TSongTail ReadSongTail(std::string_view tail, std::int64_t fileLength);

struct TLyrics3Options {
  // The code page the words are written in when it holds them all; UTF-8
  // (which Cantava reads with "Read today's files" on) otherwise.
  unsigned codePage = 1252;
};

// A line as it will read back: its text in UTF-8 and its stamps in whole
// seconds, in time order.
struct TTagLine {
  std::string text;
  std::vector<std::int32_t> ms;
  bool operator==(const TTagLine&) const = default;
};

struct TNewTail {
  // Empty when the words cannot go into a tag (error says why).
  std::string bytes;
  std::string error;
  bool utf8 = false;
  bool madeID3v1 = false;
  // What our reader must find in the new file.
  std::vector<TTagLine> expected;
};

// The new Lyrics3 v2.00 block followed by the ID3v1 tag (the old one, or
// one made from the document's title and artist).
TNewTail BuildNewTail(const TLyricDocument& doc, const TSongTail& old, const TLyrics3Options& options);

// The lines the document puts into the tag, as they will read back.
std::vector<TTagLine> TagLinesOf(const TLyricDocument& doc);

}  // namespace cantava
