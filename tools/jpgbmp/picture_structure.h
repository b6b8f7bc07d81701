#pragma once
// Walks the block structure of a JPEG or GIF file without decoding it, so that
// a truncated or mangled file is refused before a codec sees it (codecs tend
// to fill a cut-off picture with grey and call it a success).
#include <cstddef>
#include <cstdint>

namespace cantava::jpgbmp {

// True when the bytes hold a JPEG from its start marker through a frame
// header and at least one scan to its end marker.
bool JpegIsComplete(const uint8_t* data, size_t size);

// True when the bytes hold a GIF header and its first image complete, up to
// the terminator of its pixel data.
bool GifFirstImageIsComplete(const uint8_t* data, size_t size);

}  // namespace cantava::jpgbmp
