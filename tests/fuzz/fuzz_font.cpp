// Font texts: TextToFont on arbitrary text must stay within the font's fields
// and change nothing when the size is not a number, and a font written by
// FontToText must come back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/font_text.h"
#include "util/text.h"
#include "util/words.h"

using namespace cantava;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  TFontValue font;
  const TFontValue before = font;
  TextToFont(font, text);
  if (font.Name.size() > ShortString::capacity()) __builtin_trap();
  if (font.Style & ~(fsBold | fsItalic | fsUnderline | fsStrikeOut)) __builtin_trap();
  if (TextToInt(NthWord(1, text, CommaDelims)) == 0 && !(font == before)) __builtin_trap();
  ShortString written = FontToText(font);

  // A font whose text fits and whose face does not start with a comma (the
  // word splitting skips empty fields) survives its text. A text that was cut
  // (between UTF-8 characters, which loses at most three bytes) is longer
  // than capacity - 4.
  if (written.size() <= ShortString::capacity() - 4 && (font.Name.empty() || font.Name[0] != ',')) {
    TFontValue back;
    back.Size = 1;
    TextToFont(back, written);
    if (!(back == font)) __builtin_trap();
  }
  return 0;
}
