#pragma once
// The headers of a Windows bitmap file checked against the file's size before
// the system's loader sees it: the loader trusts the pixel offset, the colour
// count and the dimensions, and reads wherever they point. A file named by a
// tag is outside input, so a header that claims more than the file holds
// means the picture is refused, never loaded.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "util/byte_view.h"

namespace cantava {

// The file header and the largest info header the loader knows (BITMAPV5HEADER):
// the check needs no byte beyond these.
inline constexpr std::size_t kBmpFileHeaderBytes = 14;
inline constexpr std::size_t kBmpHeadBytes = kBmpFileHeaderBytes + 124;
// The most bytes the pixels of a run-length coded bitmap may unpack into: its
// file bounds only the coded runs, not the picture they make.
inline constexpr std::uint64_t kBmpMostUnpackedBytes = 256ull << 20;

// Where the parts of a bitmap file lie, each wholly inside the file.
struct TBmpLayout {
  std::uint32_t InfoHeaderBytes = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;  // negative for a top-down bitmap
  std::uint16_t BitCount = 0;
  std::uint32_t Compression = 0;
  std::uint64_t PaletteOffset = 0;  // from the file's start
  std::uint64_t PaletteBytes = 0;
  std::uint64_t PixelOffset = 0;
  std::uint64_t PixelBytes = 0;  // what the loader reads from PixelOffset on
};

// The layout of a bitmap file from its first bytes (up to kBmpHeadBytes of
// them; fewer when the file is shorter) and its size; absent when the file is
// not a bitmap the loader reads safely: another signature, an unknown header,
// a bit count or compression it does not take, pixels that start inside the
// headers or the palette, or any part that would reach past the end of the file.
std::optional<TBmpLayout> CheckedBmpLayout(TByteView head, std::uint64_t fileSize);

inline bool BmpHeadersFit(TByteView head, std::uint64_t fileSize) {
  return CheckedBmpLayout(head, fileSize).has_value();
}

}  // namespace cantava
