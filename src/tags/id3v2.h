#pragma once
// The ID3v2 tag at the head of an MP3 file (versions 2.2, 2.3 and 2.4), read
// only. Reading (from a file, or bytes in memory) is apart from parsing
// (bytes in, values out), so the parsers can be tested and fuzzed without a
// file. Text stays in
// its tag encoding; converting it for display is the caller's business.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/byte_view.h"
#include "util/file_io.h"

namespace cantava {

inline constexpr std::size_t kID3v2HeaderSize = 10;

struct TID3v2Header {
  std::uint8_t major = 0, revision = 0, flags = 0;
  std::uint32_t size = 0;  // bytes after the 10-byte header (a 2.4 footer not counted)
};

// "ID3", major version 2, 3 or 4, a revision other than 0xFF and a syncsafe
// size (each of the four bytes below 0x80); absent for anything else.
std::optional<TID3v2Header> ParseID3v2Header(TByteView first10);

// Text as the tag holds it: the encoding byte (0 Latin-1, 1 UTF-16 with BOM,
// 2 UTF-16BE, 3 UTF-8) and the encoded bytes without their terminator.
struct TID3v2Text {
  std::uint8_t encoding = 0;
  std::string bytes;
};

struct TID3v2SyltLine {
  std::uint32_t timeMs = 0;
  TID3v2Text text;
};

struct TID3v2Tag {
  std::uint8_t major = 0, revision = 0;
  // Every whole frame met, in order, also those skipped (compressed, encrypted,
  // unknown); a frame cut off by the end of the tag is not listed.
  std::vector<std::string> frameIds;
  std::optional<TID3v2Text> title, artist, album, year, comment, genre;  // the first of each
  // The first SYLT with time format 2 (milliseconds) and content type 1
  // (lyrics) that has lines.
  std::vector<TID3v2SyltLine> sylt;
  std::optional<TID3v2Text> uslt;  // the text of the first USLT frame
};

// Parses the bytes after the header (at most header.size of them are looked
// at). Broken input ends the frames where it is met; what came before is kept.
TID3v2Tag ParseID3v2Body(const TID3v2Header& header, TByteView body);

// Where a walk over the frames takes its bytes from: the n bytes at pos of
// the body (buffer may be used to hold them), or absent when they cannot all
// be had.
using TID3v2Fetch =
    std::function<std::optional<TByteView>(std::size_t pos, std::size_t n, std::string& buffer)>;

// The frames of a body of bodySize bytes, as ParseID3v2Body reads them, with
// the bytes fetched as they are needed: each frame's header, and the data of
// the frames used only, so a cover picture is stepped over unread. The body
// must already be resynchronised where WholeBodyUnsynchronised says so.
TID3v2Tag WalkID3v2Frames(const TID3v2Header& header, std::size_t bodySize, const TID3v2Fetch& fetch);

// Before 2.4 an unsynchronised tag is so as one: frame sizes count the
// resynchronised bytes, so its body is read whole.
bool WholeBodyUnsynchronised(const TID3v2Header& header);

// The tag at the start of the file; absent when the file does not start with
// one. The 10-byte header, then each frame's header, reading only the frames
// used and seeking over the rest (pictures above all). A tag claiming more
// bytes than the file holds is read as far as the file goes. Never writes.
std::optional<TID3v2Tag> ReadID3v2Tag(TFile& file);

// The genre number of a TCON text (already decoded to UTF-8): "(17)",
// "(17)Rock" and "17" give 17; anything else is absent.
std::optional<std::uint8_t> ID3v2GenreNumber(std::string_view text);

}  // namespace cantava
