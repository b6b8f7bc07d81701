// The font our forms are designed in, and a font setting applied to a
// control's font as the lyrics window and the preferences dialog both do.
#include "ui/form_design.h"

#include <gtest/gtest.h>

#include "settings/font_text.h"

using namespace cantava;

namespace {

TEST(DesignFont, is_ms_sans_serif_at_the_height_style_and_colour_asked) {
  const TFont plain = DesignFont(-16);
  EXPECT_EQ(plain.Name(), "MS Sans Serif");
  EXPECT_EQ(plain.Height(), -16);
  EXPECT_EQ(plain.Style(), 0);
  EXPECT_EQ(plain.Color(), clWindowText);
  const TFont bold = DesignFont(-24, fsBold, clWhite);
  EXPECT_EQ(bold.Height(), -24);
  EXPECT_EQ(bold.Style(), fsBold);
  EXPECT_EQ(bold.Color(), clWhite);
}

TEST(ApplyFontText, changes_the_font_only_when_the_text_says_something_new) {
  TFont font = DesignFont(-17);  // not a whole number of points at 96 per inch
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  const TFontValue before = font.ToValue();
  // Empty, a size of 0, and the font's own text: the height keeps its pixels.
  for (const char* unchanged : {"", "0,0, B,Arial"}) {
    EXPECT_FALSE(ApplyFontText(font, unchanged, 0)) << unchanged;
    EXPECT_EQ(font.Height(), -17) << unchanged;
  }
  EXPECT_FALSE(ApplyFontText(font, FontToText(before).view(), before.Charset));
  EXPECT_EQ(font.Height(), -17);
  EXPECT_EQ(changes, 0);

  EXPECT_TRUE(ApplyFontText(font, "14,255, BI,Arial", 161));
  EXPECT_EQ(font.Name(), "Arial");
  EXPECT_EQ(font.Size(), 14);
  EXPECT_EQ(font.Color(), 255);
  EXPECT_EQ(font.Style(), fsBold | fsItalic);
  EXPECT_EQ(font.Charset(), 161);
  EXPECT_GT(changes, 0);
}

}  // namespace
