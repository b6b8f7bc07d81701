// The structure walk of JPGBMP.DLL on arbitrary bytes: it must answer, never
// read past the buffer.
#include <cstddef>
#include <cstdint>

#include "jpgbmp/picture_structure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cantava::jpgbmp::JpegIsComplete(data, size);
  cantava::jpgbmp::GifFirstImageIsComplete(data, size);
  return 0;
}
