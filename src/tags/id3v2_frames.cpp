#include "tags/id3v2_frames.h"

#include <string_view>

namespace cantava {

namespace {

constexpr std::string_view kNul("\0", 1);
constexpr std::string_view kWideNul("\0\0", 2);

bool IsWide(std::uint8_t encoding) {
  return encoding == 1 || encoding == 2;
}

bool IsLineEnd(std::uint32_t c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::string RemoveUnsynchronisation(TByteView bytes) {
  std::string out;
  out.reserve(bytes.size());
  bool afterFF = false;
  for (char c : bytes.view()) {
    const auto b = static_cast<std::uint8_t>(c);
    if (!(afterFF && b == 0x00)) out.push_back(c);
    afterFF = b == 0xFF;
  }
  return out;
}

TID3v2String SplitID3v2String(TByteView data, std::size_t from, std::uint8_t encoding) {
  TByteView rest = data.Slice(from);
  std::size_t end = std::string_view::npos;
  std::size_t width = 1;
  if (IsWide(encoding)) {
    width = 2;
    // A pair of NUL bytes ends the string only where a character starts: the
    // 0x00 high byte of one character and the low byte of the next do not.
    for (std::size_t at = rest.Find(kWideNul); at != std::string_view::npos;
         at = rest.Find(kWideNul, at + 1)) {
      if (at % 2 == 0) {
        end = at;
        break;
      }
    }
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
