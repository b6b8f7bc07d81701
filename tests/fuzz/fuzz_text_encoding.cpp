// Encoding detection and every decoding on arbitrary bytes: nothing may read out
// of bounds, Ansi text must come back as it is, and text decoded to UTF-8 must come
// out as valid UTF-8.
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/text_encoding.h"

using namespace cantava;

namespace {

// glibc unloads a converter module soon after its last descriptor closes; one kept
// open for each code page below keeps it loaded, as in a long-running program,
// instead of loading it again for every other input.
struct TLoadedConverters {
  iconv_t western = iconv_open("CP1252", "WCHAR_T");
  iconv_t hebrew = iconv_open("CP1255", "WCHAR_T");
};

constexpr unsigned kCodePages[] = {65001, 1252, 1255};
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
  const unsigned codePage = kCodePages[(size / 5) % 3];
  const std::size_t pick = size % 5;
  std::string decoded;
  if (pick < 4) {
    decoded = DecodeToCodePage(bytes, kDecoded[pick], codePage);
  } else {
    if (DecodeToCodePage(bytes, TTextEncoding::Ansi, codePage) != bytes) __builtin_trap();
    // The first byte as the ID3v2 encoding byte, as it stands in a text frame.
    decoded = ID3v2TextToCodePage(data[0], bytes.substr(1), codePage);
    if (data[0] > 3 && !decoded.empty()) __builtin_trap();
  }
  if (codePage == 65001 && !IsValidUtf8(decoded)) __builtin_trap();
  return 0;
}
