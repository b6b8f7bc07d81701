/*
 * Lays out ID3v1, Lyrics3 and ID3v2.3 tags byte by byte in strings. Fields and frames are built
 * first and then joined by the tag functions, which add the markers and total sizes. Lengths are
 * not checked, so callers must keep values within the digits or bits of their size fields.
 */
#include "make-tags/tag_bytes.h"

#include <algorithm>
#include <cstdio>

namespace cantava::tagbytes {

namespace {
// Replaces as many bytes as it writes, so the record keeps its length; a short value leaves the
// rest of the field as NULs.
void PutField(std::string& out, std::size_t at, std::size_t width, std::string_view value) {
  out.replace(at, std::min(width, value.size()), value.substr(0, width));
}

// The width is a minimum: 42 at width 5 gives "00042", but 123456 gives all six digits.
std::string Digits(std::size_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*zu", width, value);
  return text;
}

// Most significant byte first: 300 becomes 00 00 01 2C in hex.
std::string BigEndian32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 8 & 0xFF),
          static_cast<char>(v & 0xFF)};
}
}  // namespace

std::string ID3v1Bytes(const TID3v1Fields& f, std::string_view marker) {
  std::string out(128, '\0');
  PutField(out, 0, 3, marker);
  PutField(out, 3, 30, f.title);
  PutField(out, 33, 30, f.artist);
  PutField(out, 63, 30, f.album);
  PutField(out, 93, 4, f.year);
  PutField(out, 97, 30, f.comment);
  out[127] = static_cast<char>(f.genre);
  return out;
}

// The length text is taken as given and may differ from the data that follows.
std::string Lyrics3v2Header(std::string_view id, std::string_view lengthText) {
  return std::string(id) + std::string(lengthText);
}

std::string Lyrics3v2Field(std::string_view id, std::string_view data) {
  return std::string(id) + Digits(data.size(), 5) + std::string(data);
}

std::string Lyrics3v2TagWith(const std::vector<std::string>& fields, std::string_view sizeText,
                             std::string_view beginMarker, std::string_view endMarker) {
  std::string out(beginMarker);
  for (const std::string& f : fields) out += f;
  out += sizeText;
  out += endMarker;
  return out;
}

std::string Lyrics3v2Tag(const std::vector<std::string>& fields) {
  // Starts with the 11 bytes of "LYRICSBEGIN"; the size digits and the end marker are not counted.
  // One field of 10 bytes gives "000021".
  std::size_t size = 11;
  for (const std::string& f : fields) size += f.size();
  return Lyrics3v2TagWith(fields, Digits(size, 6));
}

std::string Lyrics3v1Tag(std::string_view text) {
  return "LYRICSBEGIN" + std::string(text) + "LYRICSEND";
}

// The size is a plain 32-bit number, unlike the tag's own, and leaves out the ten header bytes.
// The two NULs are the frame flags.
std::string ID3v2Frame(std::string_view id, std::string_view data) {
  return std::string(id) + BigEndian32(static_cast<std::uint32_t>(data.size())) + std::string(2, '\0') +
         std::string(data);
}

// The encoding byte only labels the text; nothing is converted.
std::string ID3v2TextData(std::uint8_t encoding, std::string_view text) {
  return std::string(1, static_cast<char>(encoding)) + std::string(text);
}

std::string SyltData(const std::vector<std::pair<std::string, std::uint32_t>>& lines) {
  // Latin-1, language "eng", times in milliseconds, content type lyrics, then an empty descriptor.
  // The explicit length 6 is needed because the literal begins with a NUL.
  std::string data = std::string("\0eng\x02\x01", 6) + std::string(1, '\0');
  for (const auto& [text, ms] : lines) data += text + std::string(1, '\0') + BigEndian32(ms);
  return data;
}

std::string UsltData(std::string_view text) {
  return std::string("\0eng", 4) + std::string(1, '\0') + std::string(text);
}

std::string ID3v2Tag(const std::vector<std::string>& frames) {
  std::string body;
  for (const std::string& f : frames) body += f;
  // The tag size carries seven bits per byte, so 300 is stored as 0, 0, 2, 44. It covers the
  // frames without the ten-byte header and has room for bodies below 2^28 bytes.
  const auto n = static_cast<std::uint32_t>(body.size());
  const std::string size{static_cast<char>(n >> 21 & 0x7F), static_cast<char>(n >> 14 & 0x7F),
                         static_cast<char>(n >> 7 & 0x7F), static_cast<char>(n & 0x7F)};
  return std::string("ID3\x03\x00\x00", 6) + size + body;
}

}  // namespace cantava::tagbytes
