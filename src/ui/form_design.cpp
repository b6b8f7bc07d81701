/*
 * Fills design fonts and applies a setting's font text to a copied value first, so the font is
 * written only when parsing really changed something.
 */
#include "ui/form_design.h"

#include "settings/font_text.h"

namespace cantava {

TFont DesignFont(int height, TFontStyles style, TColor color) {
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetHeight(height);
  font.SetStyle(style);
  font.SetColor(color);
  return font;
}

bool ApplyFontText(TFont& font, std::string_view text, TFontCharset charset) {
  TFontValue value = font.ToValue();
  TextToFont(value, text, charset);
  if (value == font.ToValue()) return false;
  font.FromValue(value);
  return true;
}

}  // namespace cantava
