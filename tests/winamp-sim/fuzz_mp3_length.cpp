// The stand-in's MP3 length on arbitrary bytes: no read out of bounds, and a
// length is either unknown (-1) or not negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mp3_length.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::int64_t ms = cantava::sim::Mp3LengthMs(bytes);
  if (ms < -1) std::abort();
  return 0;
}
