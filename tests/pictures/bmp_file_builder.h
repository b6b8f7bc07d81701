#pragma once
// Windows bitmap files made field by field, so that a test can make one that
// lies about exactly one thing.
#include <cstdint>
#include <string>

namespace cantava::test {

struct TBmpFields {
  std::uint32_t infoHeaderBytes = 40;  // 12 for the core header
  std::int32_t width = 4;
  std::int32_t height = 3;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t imageBytes = 0;  // biSizeImage
  std::uint32_t colorsUsed = 0;
  std::uint32_t colorSpace = 0;                     // V4 and V5: bV5CSType
  std::uint32_t profileData = 0, profileBytes = 0;  // V5
  // Colour masks after a 40-byte header (BI_BITFIELDS).
  bool masks = false;
  // Entries of the palette written (4 bytes each, 3 with the core header).
  std::uint32_t paletteEntries = 0;
  // The pixel offset; 0 means right after the palette. An offset more than
  // 64 KiB past the palette is written as it stands, without the bytes between.
  std::uint32_t pixelOffset = 0;
  // Bytes of pixels written; -1 means every row the size asks for.
  std::int64_t pixelBytes = -1;
};

inline std::string BmpFile(const TBmpFields& f) {
  std::string b;
  auto put16 = [&](std::uint32_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>((v >> 8) & 0xff);
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xffff);
    put16(v >> 16);
  };
  const bool core = f.infoHeaderBytes == 12;
  const std::uint32_t entry = core ? 3 : 4;
  const std::uint32_t headers = 14 + f.infoHeaderBytes + (f.masks ? 12 : 0) + f.paletteEntries * entry;
  const std::uint32_t offset = f.pixelOffset ? f.pixelOffset : headers;
  const std::uint64_t rows = f.height < 0 ? -static_cast<std::int64_t>(f.height) : f.height;
  const std::uint64_t rowBytes =
      (static_cast<std::uint64_t>(f.width > 0 ? f.width : 0) * f.bitCount + 31) / 32 * 4;
  const std::uint64_t pixels = f.pixelBytes >= 0 ? static_cast<std::uint64_t>(f.pixelBytes) : rowBytes * rows;

  b += "BM";
  put32(static_cast<std::uint32_t>(headers + pixels));
  put32(0);
  put32(offset);
  put32(f.infoHeaderBytes);
  if (core) {
    put16(static_cast<std::uint32_t>(f.width));
    put16(static_cast<std::uint32_t>(f.height));
    put16(f.planes);
    put16(f.bitCount);
  } else {
    put32(static_cast<std::uint32_t>(f.width));
    put32(static_cast<std::uint32_t>(f.height));
    put16(f.planes);
    put16(f.bitCount);
    put32(f.compression);
    put32(f.imageBytes);
    put32(2835);
    put32(2835);
    put32(f.colorsUsed);
    put32(0);
    std::string rest(f.infoHeaderBytes - 40, '\0');
    auto at = [&](std::size_t pos, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) rest[pos - 40 + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    if (f.infoHeaderBytes >= 108) at(56, f.colorSpace);
    if (f.infoHeaderBytes >= 124) {
      at(112, f.profileData);
      at(116, f.profileBytes);
    }
    b += rest;
  }
  if (f.masks) {
    put32(0xF800);
    put32(0x07E0);
    put32(0x001F);
  }
  for (std::uint32_t i = 0; i < f.paletteEntries; ++i) b.append(entry, static_cast<char>(i & 0xff));
  if (b.size() < offset && offset - b.size() <= 65536) b.append(offset - b.size(), '\0');
  b.append(pixels, '\x80');
  return b;
}

}  // namespace cantava::test
