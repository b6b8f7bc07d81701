/*
 * Writes a font as one line of comma-separated fields and reads it back by field number, so both
 * directions must keep the same order. The face name comes last because it may itself hold commas.
 */
#include "settings/font_text.h"

#include "util/text.h"
#include "util/words.h"

namespace cantava {

ShortString FontToText(const TFontValue& font) {
  ShortString text(IntText(font.Size));
  text += ',';
  text += IntText(font.Color);
  // With no style set the field is still one blank, as in "10,0, ,Arial".
  text += ", ";
  if (font.Style & fsBold) text += 'B';
  if (font.Style & fsItalic) text += 'I';
  if (font.Style & fsUnderline) text += 'U';
  if (font.Style & fsStrikeOut) text += 'S';
  text += ',';
  text += font.Name;
  return text;
}

bool TextToFont(TFontValue& font, std::string_view text) {
  if (text.empty()) return false;
  std::int32_t size = TextToInt(NthWord(1, text, CommaDelims));
  // Nothing has been assigned yet, so a refused text cannot leave the font half changed.
  if (size == 0) return false;
  font.Size = size;
  font.Color = TextToInt(NthWord(2, text, CommaDelims));
  ShortString styleField = NthWord(3, text, CommaDelims);
  // Five characters hold the blank and all four letters, " BIUS".
  std::string_view styles = styleField.view().substr(0, 5);
  TFontStyles style = 0;
  if (styles.find('B') != std::string_view::npos) style |= fsBold;
  if (styles.find('I') != std::string_view::npos) style |= fsItalic;
  if (styles.find('U') != std::string_view::npos) style |= fsUnderline;
  if (styles.find('S') != std::string_view::npos) style |= fsStrikeOut;
  font.Style = style;
  font.Name = TailFromWord(4, text, CommaDelims);
  return true;
}

bool TextToFont(TFontValue& font, std::string_view text, TFontCharset charset) {
  if (!TextToFont(font, text)) return false;
  font.Charset = charset;
  return true;
}

TFontText StoredFontText(const TFontValue& font) {
  const ShortString text = FontToText(font);
  // The cut takes the end of the text, so the face name loses its tail first.
  return TFontText(text.view().substr(0, kStoredFontTextLength));
}

}  // namespace cantava
