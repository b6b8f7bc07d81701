// The ID3v2 parsers on arbitrary bytes, with no file in between: the first ten
// bytes as a header, the rest as the body. A body is parsed also behind a header
// that does not parse (with version and flags taken from the input), so the
// frame walk is reached without first guessing "ID3". Nothing may crash, hang
// or read out of bounds, and every value must come from inside the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tags/id3v2.h"

using namespace cantava;

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr char kFrameIdChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

void CheckText(const TID3v2Text& text, std::size_t bodySize) {
  Check(text.encoding <= 3);
  Check(text.bytes.size() <= bodySize);
}

void CheckTag(const TID3v2Header& header, const TID3v2Tag& tag, std::size_t bodySize) {
  Check(tag.major == header.major && tag.revision == header.revision);
  const std::size_t idSize = header.major == 2 ? 3 : 4;
  const std::size_t frameHeaderSize = header.major == 2 ? 6 : 10;
  // Every listed frame lay whole inside the body.
  Check(tag.frameIds.size() * frameHeaderSize <= bodySize);
  for (const std::string& id : tag.frameIds)
    Check(id.size() == idSize && std::strspn(id.c_str(), kFrameIdChars) == idSize);
  for (const auto* field :
       {&tag.title, &tag.artist, &tag.album, &tag.year, &tag.comment, &tag.genre, &tag.uslt})
    if (*field) CheckText(**field, bodySize);
  // Each line takes at least its terminator and four bytes of time.
  Check(tag.sylt.size() * 5 <= bodySize);
  for (const TID3v2SyltLine& line : tag.sylt) CheckText(line.text, bodySize);
  ID3v2GenreNumber(tag.genre ? std::string_view(tag.genre->bytes) : std::string_view());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TByteView bytes(reinterpret_cast<const char*>(data), size);
  const TByteView first10 = bytes.Slice(0, kID3v2HeaderSize);
  const TByteView body = bytes.Slice(kID3v2HeaderSize);

  if (const auto header = ParseID3v2Header(first10)) {
    Check(header->major >= 2 && header->major <= 4 && header->revision != 0xFF);
    Check(header->size < (1u << 28));
    CheckTag(*header, ParseID3v2Body(*header, body), body.size());
  } else {
    TID3v2Header made;
    made.major = static_cast<std::uint8_t>(2 + first10.ByteOr0(3) % 3);
    made.revision = first10.ByteOr0(4);
    made.flags = first10.ByteOr0(5);
    made.size = static_cast<std::uint32_t>(first10.ByteOr0(6) & 1 ? body.size() / 2 : body.size());
    CheckTag(made, ParseID3v2Body(made, body), body.size());
  }
  ID3v2GenreNumber(bytes.view());
  return 0;
}
