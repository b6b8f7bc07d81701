#include "pictures/bmp_headers.h"

namespace cantava {

namespace {

// The info headers the loader knows, by their size: the old OS/2 core header,
// BITMAPINFOHEADER, its two extensions with colour masks, V4 and V5.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kV4Header = 108;
constexpr std::uint32_t kV5Header = 124;

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
// Colour space types whose profile lies in the file (embedded) or is named there (linked).
constexpr std::uint32_t kProfileEmbedded = 0x4D424544;  // 'MBED'
constexpr std::uint32_t kProfileLinked = 0x4C494E4B;    // 'LINK'

// The little-endian number of n bytes at offset; 0 for bytes past the end, so
// callers check first that the field lies inside.
std::uint32_t Little(TByteView bytes, std::size_t offset, std::size_t n) {
  std::uint32_t v = 0;
  for (std::size_t i = n; i-- > 0;) v = (v << 8) | bytes.ByteOr0(offset + i);
  return v;
}

bool KnownInfoHeader(std::uint32_t size) {
  return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == kV4Header ||
         size == kV5Header;
}

// Whether [offset, offset + n) lies inside a file of size bytes.
bool Inside(std::uint64_t offset, std::uint64_t n, std::uint64_t size) {
  return offset <= size && n <= size - offset;
}

// Bytes of one row of pixels, padded to four bytes as the format stores it.
std::uint64_t RowBytes(std::int32_t width, std::uint16_t bitCount) {
  return (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
}

// rows x rowBytes when it is at most limit; absent when it is more.
std::optional<std::uint64_t> AtMost(std::uint64_t rowBytes, std::uint64_t rows, std::uint64_t limit) {
  if (rowBytes != 0 && rows > limit / rowBytes) return std::nullopt;
  return rowBytes * rows;
}

bool BitCountTakes(std::uint16_t bitCount, std::uint32_t compression, bool core) {
  if (core) return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24;
  switch (compression) {
    case kRgb:
      return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
             bitCount == 32;
    case kRle8:
      return bitCount == 8;
    case kRle4:
      return bitCount == 4;
    case kBitFields:
      return bitCount == 16 || bitCount == 32;
    default:
      return false;  // JPEG and PNG inside a bitmap, alpha bit fields: not for this loader
  }
}

}  // namespace

std::optional<TBmpLayout> CheckedBmpLayout(TByteView head, std::uint64_t fileSize) {
  const std::size_t info = kBmpFileHeaderBytes;
  if (!head.StartsWith("BM") || !head.Has(info, 4)) return std::nullopt;
  const std::uint32_t headerSize = Little(head, info, 4);
  if (!KnownInfoHeader(headerSize)) return std::nullopt;
  // From here on every field read lies inside the file header or the info header.
  if (!head.Has(info, headerSize) || !Inside(info, headerSize, fileSize)) return std::nullopt;

  TBmpLayout layout;
  layout.InfoHeaderBytes = headerSize;
  const bool core = headerSize == kCoreHeader;
  std::uint32_t planes = 0, colorsUsed = 0, imageBytes = 0;
  if (core) {
    layout.Width = static_cast<std::int32_t>(Little(head, info + 4, 2));
    layout.Height = static_cast<std::int32_t>(Little(head, info + 6, 2));
    planes = Little(head, info + 8, 2);
    layout.BitCount = static_cast<std::uint16_t>(Little(head, info + 10, 2));
  } else {
    layout.Width = static_cast<std::int32_t>(Little(head, info + 4, 4));
    layout.Height = static_cast<std::int32_t>(Little(head, info + 8, 4));
    planes = Little(head, info + 12, 2);
    layout.BitCount = static_cast<std::uint16_t>(Little(head, info + 14, 2));
    layout.Compression = Little(head, info + 16, 4);
    imageBytes = Little(head, info + 20, 4);
    colorsUsed = Little(head, info + 32, 4);
  }
  if (planes != 1 || layout.Width <= 0 || layout.Height == 0) return std::nullopt;
  if (!BitCountTakes(layout.BitCount, layout.Compression, core)) return std::nullopt;
  const bool runLength = layout.Compression == kRle8 || layout.Compression == kRle4;
  // Runs are coded bottom-up only.
  if (runLength && layout.Height < 0) return std::nullopt;

  // The three colour masks follow a plain info header; the longer headers hold them.
  const std::uint64_t masks = headerSize == kInfoHeader && layout.Compression == kBitFields ? 12 : 0;
  layout.PaletteOffset = info + headerSize + masks;
  const std::uint64_t fullPalette = layout.BitCount <= 8 ? (1ull << layout.BitCount) : 0;
  std::uint64_t colors = fullPalette;
  if (!core && colorsUsed != 0) {
    // More entries than the bit count can name is a lie about the file.
    if (layout.BitCount <= 8 && colorsUsed > fullPalette) return std::nullopt;
    colors = colorsUsed;
  }
  layout.PaletteBytes = colors * (core ? 3 : 4);
  if (!Inside(layout.PaletteOffset, layout.PaletteBytes, fileSize)) return std::nullopt;

  layout.PixelOffset = Little(head, 10, 4);
  // Pixels that start inside the headers or the palette: the file is not what it says.
  if (layout.PixelOffset < layout.PaletteOffset + layout.PaletteBytes) return std::nullopt;
  const std::uint64_t rows = layout.Height < 0 ? -static_cast<std::int64_t>(layout.Height)
                                               : static_cast<std::uint64_t>(layout.Height);
  const std::uint64_t rowBytes = RowBytes(layout.Width, layout.BitCount);
  if (runLength) {
    // The runs are as long as the header says; what they unpack into is bounded apart.
    if (imageBytes == 0 || !AtMost(rowBytes, rows, kBmpMostUnpackedBytes)) return std::nullopt;
    layout.PixelBytes = imageBytes;
  } else {
    const std::optional<std::uint64_t> pixels = AtMost(rowBytes, rows, fileSize);
    if (!pixels) return std::nullopt;
    // A stated image size larger than the rows may be what a loader goes by.
    layout.PixelBytes = imageBytes > *pixels ? imageBytes : *pixels;
  }
  if (!Inside(layout.PixelOffset, layout.PixelBytes, fileSize)) return std::nullopt;

  if (headerSize == kV5Header || headerSize == kV4Header) {
    const std::uint32_t colorSpace = Little(head, info + 56, 4);
    if (colorSpace == kProfileEmbedded || colorSpace == kProfileLinked) {
      if (headerSize != kV5Header) return std::nullopt;  // only V5 says where a profile is
      const std::uint64_t profileOffset = info + static_cast<std::uint64_t>(Little(head, info + 112, 4));
      const std::uint64_t profileBytes = Little(head, info + 116, 4);
      if (!Inside(profileOffset, profileBytes, fileSize)) return std::nullopt;
    }
  }
  return layout;
}

}  // namespace cantava
