// Fetching an ID3v2 tag from the head of a file: the header, then the frames.
#include <algorithm>
#include <memory>

#include "tags/id3v2.h"

namespace cantava {

std::optional<TID3v2Tag> ReadID3v2Tag(TFile& file) {
  if (!file.SeekTo(0)) return std::nullopt;
  char head[kID3v2HeaderSize];
  if (file.Read(head, sizeof head) != sizeof head) return std::nullopt;
  const auto header = ParseID3v2Header(TByteView(head, sizeof head));
  if (!header) return std::nullopt;

  // A size claiming more than the file holds asks for no more than is there,
  // so a broken header cannot make us set aside 256 MB (nor can a file whose
  // size is unknown).
  const std::int64_t after = file.Size() - static_cast<std::int64_t>(kID3v2HeaderSize);
  const std::size_t bodySize =
      after > 0 ? std::min<std::size_t>(header->size, static_cast<std::size_t>(after)) : 0;

  if (WholeBodyUnsynchronised(*header)) {
    // Left unfilled: the read overwrites what is used, and only that is viewed.
    const auto body = std::make_unique_for_overwrite<char[]>(bodySize);
    const std::size_t got = file.ReadAt(kID3v2HeaderSize, body.get(), bodySize);
    return ParseID3v2Body(*header, TByteView(body.get(), got));
  }
  return WalkID3v2Frames(
      *header, bodySize, [&file, bodySize](std::size_t pos, std::size_t n, std::string& buffer) {
        // Never past the tag: the audio behind it is no part of it.
        if (pos > bodySize || n > bodySize - pos) return std::optional<TByteView>();
        buffer.resize(n);
        if (file.ReadAt(static_cast<std::int64_t>(kID3v2HeaderSize + pos), buffer.data(), n) != n)
          return std::optional<TByteView>();
        return std::optional<TByteView>(TByteView(buffer));
      });
}

}  // namespace cantava
