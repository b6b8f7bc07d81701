// Encoding detection and every decoding on arbitrary bytes: nothing may read out
// of bounds, and whatever the bytes, the text decoded comes out as valid UTF-8.
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "util/text_encoding.h"

using namespace cantava;

namespace {

// glibc unloads a converter module soon after its last descriptor closes; one kept
// open for each code page below keeps it loaded, as in a long-running program,
// instead of loading it again for every other input.
struct TLoadedConverters {
  iconv_t western = iconv_open("WCHAR_T", "CP1252");
  iconv_t hebrew = iconv_open("WCHAR_T", "CP1255");
  iconv_t japanese = iconv_open("WCHAR_T", "CP932");
  iconv_t vietnamese = iconv_open("WCHAR_T", "CP1258");
};

// UTF-8, two 8-bit code pages (one that joins letters and marks), a
// double-byte one and one no system has.
constexpr unsigned kCodePages[] = {65001, 1252, 1255, 932, 1258, 12345};
constexpr TTextEncoding kDecoded[] = {TTextEncoding::Utf8, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE,
                                      TTextEncoding::Utf16BE};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TLoadedConverters loaded;
  (void)loaded;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (DetectTextEncoding(bytes) == TTextEncoding::Utf8 && !IsValidUtf8(bytes)) __builtin_trap();
  // The length picks one decoding and one code page, so every byte stays text and
  // each input costs one decoding (with the sanitizers, each costs a lot).
  const unsigned codePage = kCodePages[(size / 6) % std::size(kCodePages)];
  const std::size_t pick = size % 6;
  std::string decoded;
  if (pick < 4) {
    decoded = DecodeToUtf8(bytes, kDecoded[pick], codePage);
  } else if (pick == 4) {
    decoded = DecodeToUtf8(bytes, TTextEncoding::Ansi, codePage);
    // ASCII reads as itself in every code page but one no system has.
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii && decoded != bytes) __builtin_trap();
  } else if (size > 0) {
    // The first byte as the ID3v2 encoding byte, as it stands in a text frame.
    decoded = ID3v2TextToUtf8(data[0], bytes.substr(1), codePage);
    if (data[0] > 3 && !decoded.empty()) __builtin_trap();
  }
  if (!IsValidUtf8(decoded)) __builtin_trap();
  return 0;
}
