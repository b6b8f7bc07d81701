#include "tags/id3v2_frames.h"

#include <cstring>
#include <string_view>

namespace cantava {

namespace {

constexpr std::string_view kNul("\0", 1);

bool IsWide(std::uint8_t encoding) {
  return encoding == 1 || encoding == 2;
}

bool IsLineEnd(std::uint32_t c) {
  return c == '\r' || c == '\n';
}

// The eight bytes from at as one number in the machine's byte order; the
// caller makes sure all eight are there. Either order keeps each pair of bytes
// (at + 2j, at + 2j + 1) together in one 16-bit lane, which is all that the
// search below asks of it.
std::uint64_t EightBytesAt(std::string_view s, std::size_t at) {
  std::uint64_t w = 0;
  std::memcpy(&w, s.substr(at, 8).data(), sizeof w);
  return w;
}

// The first pair of NUL bytes at an even offset: where a character starts, not
// the 0x00 high byte of one character and the low byte of the next. UTF-16
// lyrics run to tens of KB with a NUL in every other byte, so four characters
// are tested at once: a 16-bit lane of the word is zero exactly when
// (lane - 1) borrows into its top bit while the lane's own top bit is clear.
std::size_t FindWideNul(std::string_view s) {
  constexpr std::uint64_t kLaneOnes = 0x0001000100010001ull, kLaneTops = 0x8000800080008000ull;
  const std::size_t even = s.size() - s.size() % 2;
  std::size_t at = 0;
  auto zeroLanes = [&](std::uint64_t w) { return (w - kLaneOnes) & ~w & kLaneTops; };
  for (; at + 32 <= even; at += 32) {
    const std::uint64_t any = zeroLanes(EightBytesAt(s, at)) | zeroLanes(EightBytesAt(s, at + 8)) |
                              zeroLanes(EightBytesAt(s, at + 16)) | zeroLanes(EightBytesAt(s, at + 24));
    if (any != 0) break;
  }
  for (; at < even; at += 2)
    if (s[at] == 0 && s[at + 1] == 0) return at;
  return std::string_view::npos;
}

}  // namespace

std::string RemoveUnsynchronisation(TByteView bytes) {
  static constexpr std::string_view kInserted("\xFF\0", 2);
  std::string_view rest = bytes.view();
  std::size_t at = rest.find(kInserted);
  if (at == std::string_view::npos) return std::string(rest);  // most tags flag it and need nothing
  std::string out;
  out.reserve(bytes.size());
  // Copied in runs, each up to and including a 0xFF whose 0x00 is dropped.
  for (; at != std::string_view::npos; at = rest.find(kInserted)) {
    out.append(rest.substr(0, at + 1));
    rest.remove_prefix(at + 2);
  }
  out.append(rest);
  return out;
}

TID3v2String SplitID3v2String(TByteView data, std::size_t from, std::uint8_t encoding) {
  TByteView rest = data.Slice(from);
  std::size_t end = std::string_view::npos;
  std::size_t width = 1;
  if (IsWide(encoding)) {
    width = 2;
    end = FindWideNul(rest.view());
  } else {
    end = rest.Find(kNul);
  }
  if (end == std::string_view::npos) return {rest, data.size(), false};
  return {rest.Slice(0, end), from + end + width, true};  // found, so from lies inside data
}

std::string TrimID3v2LineEnds(TByteView text, std::uint8_t encoding) {
  if (!IsWide(encoding)) {
    std::string_view s = text.view();
    while (!s.empty() && IsLineEnd(static_cast<std::uint8_t>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsLineEnd(static_cast<std::uint8_t>(s.back()))) s.remove_suffix(1);
    return std::string(s);
  }
  // UTF-16: the byte-order mark (or, without one, the encoding) tells which
  // byte of a character is the low one.
  std::size_t bom = 0;
  bool little = encoding == 1;
  if (text.StartsWith("\xFF\xFE")) {
    bom = 2;
    little = true;
  } else if (text.StartsWith("\xFE\xFF")) {
    bom = 2;
    little = false;
  }
  auto unitAt = [&](std::size_t offset) -> std::uint32_t {
    const std::uint32_t b0 = text.ByteOr0(offset), b1 = text.ByteOr0(offset + 1);
    return little ? (b0 | (b1 << 8)) : ((b0 << 8) | b1);
  };
  std::size_t begin = bom;
  std::size_t end = text.size();
  while (begin + 2 <= end && IsLineEnd(unitAt(begin))) begin += 2;
  // Characters are counted from the front; a stray odd byte at the end is no
  // character and is left where it is, with what comes before it.
  if ((end - begin) % 2 == 0)
    while (end >= begin + 2 && IsLineEnd(unitAt(end - 2))) end -= 2;
  std::string out(text.Slice(0, bom).view());
  out.append(text.Slice(begin, end - begin).view());
  return out;
}

std::optional<TID3v2Text> ParseID3v2TextFrame(TByteView data) {
  const auto encoding = data.At(0);
  if (!encoding || !IsID3v2Encoding(*encoding)) return std::nullopt;
  // Multi-valued text (2.4) keeps its first value; older versions ignore what
  // follows a terminator.
  const TID3v2String text = SplitID3v2String(data, 1, *encoding);
  return TID3v2Text{*encoding, std::string(text.text.view())};
}

std::optional<TID3v2Text> ParseID3v2CommentFrame(TByteView data) {
  const auto encoding = data.At(0);
  if (!encoding || !IsID3v2Encoding(*encoding) || !data.Has(0, 4)) return std::nullopt;
  const TID3v2String description = SplitID3v2String(data, 4, *encoding);
  if (!description.terminated) return std::nullopt;
  const TID3v2String text = SplitID3v2String(data, description.next, *encoding);
  return TID3v2Text{*encoding, std::string(text.text.view())};
}

std::vector<TID3v2SyltLine> ParseID3v2SyltFrame(TByteView data) {
  std::vector<TID3v2SyltLine> lines;
  const auto encoding = data.At(0);
  // encoding, language (3), time format, content type, then the descriptor
  if (!encoding || !IsID3v2Encoding(*encoding) || !data.Has(0, 6)) return lines;
  if (data.ByteOr0(4) != kSyltMilliseconds || data.ByteOr0(5) != kSyltLyrics) return lines;
  const TID3v2String descriptor = SplitID3v2String(data, 6, *encoding);
  if (!descriptor.terminated) return lines;
  std::size_t at = descriptor.next;
  while (at < data.size()) {
    const TID3v2String entry = SplitID3v2String(data, at, *encoding);
    const auto time = data.BigEndian(entry.next, 4);
    if (!entry.terminated || !time) break;
    lines.push_back({*time, {*encoding, TrimID3v2LineEnds(entry.text, *encoding)}});
    at = entry.next + 4;
  }
  return lines;
}

}  // namespace cantava
