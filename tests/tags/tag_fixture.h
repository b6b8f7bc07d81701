#pragma once
// Builds the bytes of small MP3 files with an ID3v1 tag and a Lyrics3 tag
// (version 1 or v2.00) in front of fake audio, and of lyric files, so that
// tests and benchmarks make exactly the case they need.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cantava::test {

struct TID3v1Fields {
  std::string title{}, artist{}, album{}, year{}, comment{};
  std::uint8_t genre = 0;
};

// 128 bytes: "TAG" (or another marker) and the fields, each padded with NUL
// bytes and cut to its width.
std::string ID3v1Bytes(const TID3v1Fields& fields, std::string_view marker = "TAG");

// Bytes that look like MPEG audio frames (never a tag marker).
std::string FakeAudio(std::size_t n);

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

// audio, then the Lyrics3 tag, then the ID3v1 tag.
std::string Mp3Bytes(std::size_t audioBytes, std::string_view lyrics3, const TID3v1Fields& id3);

// "[mm:ss]" for a time in seconds from 0 to 6039 (seconds past 59 only beyond 99 minutes).
std::string StampText(int seconds);
// n lines "[mm:ss]Line i of the song", joined by eol.
std::string StampedLines(std::size_t n, std::string_view eol = "\r\n", int firstSecond = 0, int step = 2);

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

// The file the loading benchmark measures: a 5 KB v2.00 tag with 100 stamped
// lines and 4 picture entries.
std::string BenchmarkMp3();

}  // namespace cantava::test
