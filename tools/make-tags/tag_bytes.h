#pragma once
// The bytes of the tags our songs carry, built exactly: an ID3v1 record,
// Lyrics3 tags (version 1 and v2.00) and ID3v2.3 tags with their frames.
// The make-tags program writes them for the demo's and the sample's songs,
// and the tests build their files with the same code.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cantava::tagbytes {

struct TID3v1Fields {
  std::string title{}, artist{}, album{}, year{}, comment{};
  std::uint8_t genre = 0;
};

// 128 bytes: "TAG" (or another marker) and the fields, each padded with NUL
// bytes and cut to its width.
std::string ID3v1Bytes(const TID3v1Fields& fields, std::string_view marker = "TAG");

// One v2.00 field: the 3-letter id, the data length as 5 digits, the data.
std::string Lyrics3v2Field(std::string_view id, std::string_view data);
// A field header with any length text (5 characters), for broken cases.
std::string Lyrics3v2Header(std::string_view id, std::string_view lengthText);

// A v2.00 tag: "LYRICSBEGIN", the fields, the size as 6 digits, "LYRICS200".
std::string Lyrics3v2Tag(const std::vector<std::string>& fields);
// The same with the size field and the markers given, for broken cases.
std::string Lyrics3v2TagWith(const std::vector<std::string>& fields, std::string_view sizeText,
                             std::string_view beginMarker = "LYRICSBEGIN",
                             std::string_view endMarker = "LYRICS200");
// A version 1 tag: "LYRICSBEGIN", the text, "LYRICSEND".
std::string Lyrics3v1Tag(std::string_view text);

// --- ID3v2.3 at the head of a file (plain sizes, no unsynchronisation) ---
// One frame: id, 4-byte size, no flags, data.
std::string ID3v2Frame(std::string_view id, std::string_view data);
// A text frame's data: the encoding byte, then the text as it stands.
std::string ID3v2TextData(std::uint8_t encoding, std::string_view text);
// A SYLT frame's data: Latin-1 text, language "eng", time format 2
// (milliseconds), content type 1 (lyrics), no descriptor, then each line.
std::string SyltData(const std::vector<std::pair<std::string, std::uint32_t>>& lines);
// A USLT frame's data: Latin-1 text, language "eng", no descriptor, the text.
std::string UsltData(std::string_view text);
// "ID3", version 2.3, no flags, the syncsafe size, the frames.
std::string ID3v2Tag(const std::vector<std::string>& frames);

}  // namespace cantava::tagbytes
