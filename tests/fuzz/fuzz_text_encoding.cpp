// Encoding detection and every decoding on arbitrary bytes: nothing may read out
// of bounds, and text decoded to UTF-8 must come out as valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/text_encoding.h"

using namespace cantava;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TTextEncoding detected = DetectTextEncoding(bytes);
  if (detected == TTextEncoding::Utf8 && !IsValidUtf8(bytes)) __builtin_trap();
  if (DecodeToCodePage(bytes, TTextEncoding::Ansi, 1252) != bytes) __builtin_trap();
  for (TTextEncoding e :
       {TTextEncoding::Utf8, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE}) {
    (void)DecodeToCodePage(bytes, e, 1252);
    (void)DecodeToCodePage(bytes, e, 1255);
    if (!IsValidUtf8(DecodeToCodePage(bytes, e, 65001))) __builtin_trap();
  }
  // The first byte as the ID3v2 encoding byte, as it stands in a text frame.
  if (size > 0) {
    std::string_view text = bytes.substr(1);
    for (unsigned codePage : {1252u, 1255u}) (void)ID3v2TextToCodePage(data[0], text, codePage);
    if (data[0] > 3 && !ID3v2TextToCodePage(data[0], text, 1252).empty()) __builtin_trap();
  }
  return 0;
}
