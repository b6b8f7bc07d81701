#pragma once
// The parsers of the tags at the end of an MP3 file. Each takes the bytes a
// reader fetched and never touches a file: the ID3v1 record, the Lyrics3
// footer in front of it, the version 1 block and the v2.00 fields. All access
// goes through TByteView, so no input can make them read outside its bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "tags/tags.h"
#include "util/byte_view.h"

namespace cantava {

// --- where the tags stand, counted back from the end of the file ---
inline constexpr std::size_t kID3v1Size = 128;
inline constexpr std::size_t kLyrics3MarkerSize = 9;  // "LYRICSEND" / "LYRICS200"
inline constexpr std::size_t kLyrics3SizeFieldSize = 6;
// The v2.00 size field and the end marker.
inline constexpr std::size_t kLyrics3FooterSize = kLyrics3SizeFieldSize + kLyrics3MarkerSize;
// What one read from the end of the file takes: the ID3v1 tag and the Lyrics3 footer.
inline constexpr std::size_t kTagTailSize = kID3v1Size + kLyrics3FooterSize;
inline constexpr std::size_t kLyrics3BeginSize = 11;  // "LYRICSBEGIN"
// A version 1 block is searched in at most this many bytes before the ID3v1 tag.
inline constexpr std::int64_t kLyrics3v1BlockLimit = 5100;

// --- ID3v1 ---
// The record of the 128 bytes given when they begin with "TAG" (taken as a
// field: cut at a NUL, trimmed); absent otherwise, also for any other count.
std::optional<TID3v1Record> ParseID3v1(TByteView record);

// --- Lyrics3 footer ---
struct TLyrics3Footer {
  // 0 no end marker, 1 "LYRICSEND", 2 "LYRICS200" (both exact, case included).
  int version = 0;
  // Version 2.00: the number in the size field (TextToInt), absent when the
  // bytes in front of the end marker are too few to hold the field.
  std::optional<std::int32_t> size;
};
// From the bytes that end where the ID3v1 tag begins: up to the 15 bytes of
// the size field and the end marker (fewer in a short file).
TLyrics3Footer ParseLyrics3Footer(TByteView beforeID3v1);

// --- Lyrics3 version 1 ---
// How many bytes before the ID3v1 tag the version 1 block takes in a file of
// that length: all of them, or 5100 when there are 5111 or more; below 1
// there is no block.
std::int64_t Lyrics3v1BlockSize(std::int64_t fileLength);
// The lyrics text of a version 1 block (the bytes that end where the ID3v1
// tag begins, the end marker included): what follows the first "LYRICSBEGIN"
// up to the end marker; absent when the block holds no begin marker.
std::optional<std::string_view> ParseLyrics3v1(TByteView block);

// --- Lyrics3 v2.00 ---
// Called for each field that carries data, in the order the fields stand:
// the field's place in the id table (Lyrics3FieldIndex of the upper-cased
// id, 0 for an unknown one) and its bytes.
using TLyrics3FieldHandler = std::function<void(int id, std::string_view data)>;
// Walks a v2.00 block: the bytes from "LYRICSBEGIN" (any letter case) to the
// size field, as many as the size field gives, or fewer when a read ended
// early. False when the begin marker is missing, or when a field header or a
// field's data runs past the end of the block: the fields handed on before
// keep their effect. True when the fields fill the block exactly.
bool ParseLyrics3v2(TByteView block, const TLyrics3FieldHandler& onField);

}  // namespace cantava
