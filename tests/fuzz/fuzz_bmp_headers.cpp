// The bitmap header check on arbitrary bytes, taken as a whole file and as
// the start of a longer one: it must answer without reading past the bytes,
// and every layout it lets through must lie inside the file it was told of.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/bmp_headers.h"

namespace {

void ExpectInside(const cantava::TBmpLayout& l, std::uint64_t size) {
  const bool inside = l.PaletteOffset <= l.PixelOffset && l.PaletteBytes <= l.PixelOffset - l.PaletteOffset &&
                      l.PixelOffset <= size && l.PixelBytes <= size - l.PixelOffset && l.Width > 0 &&
                      l.Height != 0;
  if (!inside) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const cantava::TByteView bytes(reinterpret_cast<const char*>(data), size);
  const cantava::TByteView head = bytes.Slice(0, cantava::kBmpHeadBytes);
  if (auto layout = cantava::CheckedBmpLayout(head, size)) ExpectInside(*layout, size);
  // The same start in a file that goes on: larger sizes may pass, never wrongly.
  const std::uint64_t longer = size + (size > 0 ? data[0] : 0) * 4096ull;
  if (auto layout = cantava::CheckedBmpLayout(head, longer)) ExpectInside(*layout, longer);
  return 0;
}
