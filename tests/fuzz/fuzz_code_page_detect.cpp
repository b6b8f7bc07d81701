// Detecting the code page of arbitrary bytes, alone and split into the fields
// of one tag: nothing may read out of bounds, the answer is always the
// system's code page or one a user could choose, plain ASCII always the
// system's, and the text read in the answer is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "util/code_page_detect.h"
#include "util/text_encoding.h"

using namespace cantava;

namespace {
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr unsigned kSystems[] = {1252, 1255, 1251, 932, 949, 874, 437};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned system = kSystems[data[0] % std::size(kSystems)];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const unsigned detected = DetectCodePage(bytes, system);
  Check(detected == system || IsOlderFileCodePage(detected));
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) Check(detected == system);
  if (detected != 437) Check(IsValidUtf8(EightBitToUtf8(bytes, detected)));

  // The same bytes as the fields of a tag, cut at every NUL.
  std::vector<std::string_view> fields;
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string_view::npos) end = bytes.size();
    fields.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  const unsigned together = DetectCodePage(fields, system);
  Check(together == system || IsOlderFileCodePage(together));
  return 0;
}
