// The ID3v2 header and the walk over the frames of a tag body.
#include "tags/id3v2.h"

#include <algorithm>
#include <string_view>

#include "tags/id3v2_frames.h"

namespace cantava {

namespace {

constexpr std::uint8_t kTagUnsynchronised = 0x80;
constexpr std::uint8_t kTagExtendedHeader = 0x40;  // 2.3 and 2.4
constexpr std::uint8_t kTagCompressed22 = 0x40;    // 2.2: a compression no one defined

// Format flags (the second flag byte) of a 2.3 frame, each adding bytes in
// front of the data in this order.
constexpr std::uint8_t k23Compressed = 0x80;  // + 4 bytes of decompressed size
constexpr std::uint8_t k23Encrypted = 0x40;   // + 1 byte of method
constexpr std::uint8_t k23Grouped = 0x20;     // + 1 byte of group
// ... and of a 2.4 frame.
constexpr std::uint8_t k24Grouped = 0x40;  // + 1 byte of group
constexpr std::uint8_t k24Compressed = 0x08;
constexpr std::uint8_t k24Encrypted = 0x04;  // + 1 byte of method
constexpr std::uint8_t k24Unsynchronised = 0x02;
constexpr std::uint8_t k24DataLength = 0x01;  // + 4 bytes of data length

// A 28-bit number in four bytes of seven bits each; absent when a byte has its
// high bit set or the bytes are cut short.
std::optional<std::uint32_t> Syncsafe(TByteView bytes, std::size_t offset) {
  const auto raw = bytes.BigEndian(offset, 4);
  if (!raw || (*raw & 0x80808080u) != 0) return std::nullopt;
  return ((*raw & 0x7F000000u) >> 3) | ((*raw & 0x007F0000u) >> 2) | ((*raw & 0x00007F00u) >> 1) |
         (*raw & 0x0000007Fu);
}

bool IsFrameIdChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

enum class TFrameKind { Other, Title, Artist, Album, Year, RecordingTime, Comment, Genre, Sylt, Uslt };

// An id as one number, so that finding its kind is one switch.
constexpr std::uint32_t IdCode(std::string_view id) {
  std::uint32_t code = 0;
  for (char c : id) code = (code << 8) | static_cast<std::uint8_t>(c);
  return code;
}

// 2.2 ids have three characters, later ones four, so their codes never meet.
TFrameKind KindOf(std::string_view id) {
  switch (IdCode(id)) {
    case IdCode("TIT2"):
    case IdCode("TT2"):
      return TFrameKind::Title;
    case IdCode("TPE1"):
    case IdCode("TP1"):
      return TFrameKind::Artist;
    case IdCode("TALB"):
    case IdCode("TAL"):
      return TFrameKind::Album;
    case IdCode("TYER"):
    case IdCode("TYE"):
      return TFrameKind::Year;
    case IdCode("TDRC"):
      return TFrameKind::RecordingTime;
    case IdCode("COMM"):
    case IdCode("COM"):
      return TFrameKind::Comment;
    case IdCode("TCON"):
    case IdCode("TCO"):
      return TFrameKind::Genre;
    case IdCode("SYLT"):
    case IdCode("SLT"):
      return TFrameKind::Sylt;
    case IdCode("USLT"):
    case IdCode("ULT"):
      return TFrameKind::Uslt;
    default:
      return TFrameKind::Other;
  }
}

// Where the frames begin after an extended header, or absent when its size
// does not fit the tag.
std::optional<std::size_t> SkipExtendedHeader(std::uint8_t major, std::size_t bodySize,
                                              const TID3v2Fetch& fetch) {
  std::string buffer;
  if (bodySize < 4) return std::nullopt;
  const auto head = fetch(0, 4, buffer);
  if (!head) return std::nullopt;
  if (major == 3) {  // its size does not count the four size bytes
    const auto size = head->BigEndian(0, 4);
    if (!size || *size > bodySize - 4) return std::nullopt;
    return std::size_t{4} + *size;
  }
  // 2.4: a syncsafe size that counts itself, the flag byte count and the flags
  const auto size = Syncsafe(*head, 0);
  if (!size || *size < 6 || *size > bodySize) return std::nullopt;
  return std::size_t{*size};
}

struct TFrameHead {
  std::string id;
  std::uint8_t format = 0;                // the second flag byte; 2.2 frames have none
  std::size_t dataPos = 0, dataSize = 0;  // as stored, extra flag bytes included
  std::size_t end = 0;                    // where the next frame starts
};

// The header of the frame at pos, or absent where the frames end: padding, a
// header cut short, an id that is no id, a size that is broken or runs past
// the tag. Only the header's bytes are fetched.
std::optional<TFrameHead> FrameHeadAt(std::uint8_t major, std::size_t bodySize, std::size_t pos,
                                      const TID3v2Fetch& fetch, std::string& buffer) {
  const std::size_t idSize = major == 2 ? 3 : 4;
  const std::size_t headerSize = major == 2 ? 6 : 10;
  if (pos > bodySize || headerSize > bodySize - pos) return std::nullopt;
  const auto header = fetch(pos, headerSize, buffer);
  if (!header) return std::nullopt;
  // Padding (a NUL where an id would start) fails here like any other non-id.
  const std::string_view id = header->view().substr(0, idSize);
  for (char c : id)
    if (!IsFrameIdChar(c)) return std::nullopt;
  const auto size = major == 2   ? header->BigEndian(3, 3)
                    : major == 3 ? header->BigEndian(4, 4)
                                 : Syncsafe(*header, 4);
  if (!size || *size > bodySize - pos - headerSize) return std::nullopt;
  return TFrameHead{std::string(id), header->ByteOr0(9), pos + headerSize, *size, pos + headerSize + *size};
}

// The frame's own data with the extra flag bytes removed and unsynchronisation
// undone; absent for compressed or encrypted frames and for data shorter than
// its flags say. scratch holds the bytes when they had to be rewritten.
std::optional<TByteView> FrameContent(std::uint8_t major, bool tagUnsynchronised, std::uint8_t format,
                                      TByteView data, std::string& scratch) {
  if (major == 2) return data;
  std::size_t extra = 0;
  if (major == 3) {
    if (format & k23Grouped) extra += 1;
  } else {
    if (tagUnsynchronised || (format & k24Unsynchronised)) {
      scratch = RemoveUnsynchronisation(data);
      data = TByteView(scratch);
    }
    if (format & k24Grouped) extra += 1;
    if (format & k24DataLength) extra += 4;
  }
  if (!data.Has(extra, 0)) return std::nullopt;
  return data.Slice(extra);
}

// Compressed and encrypted frames are passed over unread.
bool Unreadable(std::uint8_t major, std::uint8_t format) {
  if (major == 3) return (format & (k23Compressed | k23Encrypted)) != 0;
  if (major == 4) return (format & (k24Compressed | k24Encrypted)) != 0;
  return false;
}

void KeepFirst(std::optional<TID3v2Text>& field, std::optional<TID3v2Text> value) {
  if (!field && value) field = std::move(value);
}

}  // namespace

std::optional<TID3v2Header> ParseID3v2Header(TByteView first10) {
  if (!first10.Has(0, kID3v2HeaderSize) || !first10.StartsWith("ID3")) return std::nullopt;
  const std::uint8_t major = first10.ByteOr0(3), revision = first10.ByteOr0(4);
  if (major < 2 || major > 4 || revision == 0xFF) return std::nullopt;
  const auto size = Syncsafe(first10, 6);
  if (!size) return std::nullopt;
  return TID3v2Header{major, revision, first10.ByteOr0(5), *size};
}

TID3v2Tag ParseID3v2Body(const TID3v2Header& header, TByteView body) {
  body = body.Slice(0, header.size);
  // Before 2.4 the whole body, extended header included, is unsynchronised as one.
  std::string resynchronised;
  if (WholeBodyUnsynchronised(header)) {
    resynchronised = RemoveUnsynchronisation(body);
    body = TByteView(resynchronised);
  }
  return WalkID3v2Frames(header, body.size(),
                         [body](std::size_t pos, std::size_t n, std::string&) { return body.Exact(pos, n); });
}

bool WholeBodyUnsynchronised(const TID3v2Header& header) {
  return header.major < 4 && (header.flags & kTagUnsynchronised) != 0;
}

TID3v2Tag WalkID3v2Frames(const TID3v2Header& header, std::size_t bodySize, const TID3v2Fetch& fetch) {
  TID3v2Tag tag;
  tag.major = header.major;
  tag.revision = header.revision;
  if (header.major < 2 || header.major > 4) return tag;
  if (header.major == 2 && (header.flags & kTagCompressed22)) return tag;
  const bool unsynchronised = (header.flags & kTagUnsynchronised) != 0;

  std::size_t pos = 0;
  if (header.major >= 3 && (header.flags & kTagExtendedHeader)) {
    const auto start = SkipExtendedHeader(header.major, bodySize, fetch);
    if (!start) return tag;
    pos = *start;
  }

  std::optional<TID3v2Text> recordingTime;
  std::string headBuffer, dataBuffer, scratch;
  // Room for as many frames as most tags hold (and no more than can fit), so
  // the list seldom moves.
  tag.frameIds.reserve(std::min<std::size_t>(32, bodySize / (header.major == 2 ? 6 : 10)));
  while (const auto frame = FrameHeadAt(header.major, bodySize, pos, fetch, headBuffer)) {
    pos = frame->end;
    tag.frameIds.push_back(frame->id);
    // Pictures and every other frame not shown are stepped over, never fetched.
    const TFrameKind kind = KindOf(frame->id);
    if (kind == TFrameKind::Other || Unreadable(header.major, frame->format)) continue;
    const auto stored = fetch(frame->dataPos, frame->dataSize, dataBuffer);
    if (!stored) break;  // the source could not give bytes it holds: nothing more is sure
    const auto data = FrameContent(header.major, unsynchronised, frame->format, *stored, scratch);
    if (!data) continue;
    switch (kind) {
      case TFrameKind::Title:
        KeepFirst(tag.title, ParseID3v2TextFrame(*data));
        break;
      case TFrameKind::Artist:
        KeepFirst(tag.artist, ParseID3v2TextFrame(*data));
        break;
      case TFrameKind::Album:
        KeepFirst(tag.album, ParseID3v2TextFrame(*data));
        break;
      case TFrameKind::Year:
        KeepFirst(tag.year, ParseID3v2TextFrame(*data));
        break;
      case TFrameKind::RecordingTime:
        KeepFirst(recordingTime, ParseID3v2TextFrame(*data));
        break;
      case TFrameKind::Genre:
        KeepFirst(tag.genre, ParseID3v2TextFrame(*data));
        break;
      case TFrameKind::Comment:
        KeepFirst(tag.comment, ParseID3v2CommentFrame(*data));
        break;
      case TFrameKind::Uslt:
        KeepFirst(tag.uslt, ParseID3v2CommentFrame(*data));
        break;
      case TFrameKind::Sylt:
        if (tag.sylt.empty()) tag.sylt = ParseID3v2SyltFrame(*data);
        break;
      case TFrameKind::Other:
        break;
    }
  }
  // The year of the older frame wins; a 2.4 recording time stands in for it.
  KeepFirst(tag.year, std::move(recordingTime));
  return tag;
}

std::optional<std::uint8_t> ID3v2GenreNumber(std::string_view text) {
  std::string_view digits = text;
  if (!text.empty() && text.front() == '(') {
    const std::size_t close = text.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    digits = text.substr(1, close - 1);
  }
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace cantava
