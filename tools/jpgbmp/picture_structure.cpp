#include "picture_structure.h"

#include <cstring>

namespace cantava::jpgbmp {
namespace {

bool IsFrameMarker(uint8_t m) {
  // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC)
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Skips the entropy-coded data of a scan; answers the position of the marker
// that ends it, or size when the file ends first.
size_t SkipScanData(const uint8_t* data, size_t size, size_t pos) {
  while (pos < size) {
    if (data[pos] != 0xFF) {
      ++pos;
      continue;
    }
    if (pos + 1 >= size) return size;
    const uint8_t next = data[pos + 1];
    if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
      pos += 2;  // a stuffed byte or a restart marker belongs to the scan
    } else if (next == 0xFF) {
      ++pos;  // fill byte before a marker
    } else {
      return pos;
    }
  }
  return size;
}

// Skips a chain of GIF data sub-blocks; answers the position after the
// terminating empty block, or 0 when the file ends first.
size_t SkipSubBlocks(const uint8_t* data, size_t size, size_t pos) {
  while (pos < size) {
    const size_t length = data[pos];
    ++pos;
    if (length == 0) return pos;
    if (length > size - pos) return 0;
    pos += length;
  }
  return 0;
}

size_t ColourTableBytes(uint8_t flags) {
  return (flags & 0x80) ? 3u * (2u << (flags & 0x07)) : 0;
}

}  // namespace

bool JpegIsComplete(const uint8_t* data, size_t size) {
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t pos = 2;
  bool sawFrame = false, sawScan = false;
  while (pos < size) {
    if (data[pos] != 0xFF) return false;
    while (pos < size && data[pos] == 0xFF) ++pos;
    if (pos >= size) return false;
    const uint8_t marker = data[pos++];
    if (marker == 0xD9) return sawScan;                                  // end of image
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0x00 || marker == 0xD8) return false;
    if (size - pos < 2) return false;
    const size_t length = (size_t{data[pos]} << 8) | data[pos + 1];
    if (length < 2 || length > size - pos) return false;
    pos += length;
    if (IsFrameMarker(marker)) sawFrame = true;
    if (marker == 0xDA) {
      if (!sawFrame) return false;
      sawScan = true;
      pos = SkipScanData(data, size, pos);
    }
  }
  return false;
}

bool GifFirstImageIsComplete(const uint8_t* data, size_t size) {
  if (!data || size < 13) return false;
  if (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0) return false;
  size_t pos = 13 + ColourTableBytes(data[10]);
  while (pos < size) {
    const uint8_t introducer = data[pos++];
    if (introducer == 0x21) {  // extension: label, then sub-blocks
      if (pos >= size) return false;
      pos = SkipSubBlocks(data, size, pos + 1);
      if (pos == 0) return false;
    } else if (introducer == 0x2C) {  // image descriptor
      if (size - pos < 9) return false;
      const uint8_t flags = data[pos + 8];
      pos += 9;
      const size_t table = ColourTableBytes(flags);
      if (table >= size - pos) return false;  // the table and the LZW code size byte
      pos += table + 1;
      return SkipSubBlocks(data, size, pos) != 0;
    } else {
      return false;  // the trailer or junk before any image
    }
  }
  return false;
}

}  // namespace cantava::jpgbmp
