/*
 * Checks the conversion between a font and its one-line text of size, colour, styles and face
 * name, in both directions. The table tests read texts into a font that already has other values,
 * which shows whether a text replaced the fields or left them alone. The later tests write fonts
 * out, read them back, and look at the length limits and at the script, which travels beside the
 * text. The size decides first: without a usable one the font keeps everything it had.
 */
#include "settings/font_text.h"

#include <gtest/gtest.h>

#include <string>

#include "case_names.h"

using namespace cantava;

namespace {

// Charset is not set here, so it keeps the default of TFontValue.
TFontValue Font(const char* name, std::int32_t size, TColor color, TFontStyles style) {
  TFontValue f;
  f.Name = name;
  f.Size = size;
  f.Color = color;
  f.Style = style;
  return f;
}

// Its name, size, colour and style pair differ from those of the rows that apply a text, so a
// field left over from the start shows up.
const TFontValue kStart = Font("Courier", 33, 0x112233, fsUnderline | fsStrikeOut);

struct TFontCase {
  const char* text;
  TFontValue font;
};
void PrintTo(const TFontCase& c, std::ostream* os) {
  *os << cantava::test::Shown(c.text);
}

class FontText : public ::testing::TestWithParam<TFontCase> {};

// Fields missing from an accepted text are cleared, not kept: "10" alone leaves an empty name,
// colour 0 and no styles.
TEST_P(FontText, applies_the_fields_of_the_text) {
  TFontValue f = kStart;
  TextToFont(f, GetParam().text);
  EXPECT_EQ(f, GetParam().font) << "[" << GetParam().text << "] gave " << FontToText(f).str();
}

// A leading $ marks hexadecimal, so $10 is size 16 and $FF is colour 255. A colour that is not a
// number becomes 0 and the rest still applies, whereas a bad size rejects the whole text.
INSTANTIATE_TEST_SUITE_P(
    Texts, FontText,
    ::testing::Values(TFontCase{"10,0, BI,Arial", Font("Arial", 10, 0, fsBold | fsItalic)},
                      TFontCase{"12,-2147483640, ,MS Sans Serif",
                                Font("MS Sans Serif", 12, static_cast<TColor>(0x80000008u), 0)},
                      TFontCase{"8,255, SUIB,Tahoma",
                                Font("Tahoma", 8, 255, fsBold | fsItalic | fsUnderline | fsStrikeOut)},
                      // Lower-case letters and letters after the fifth character are not styles.
                      TFontCase{"8,0, bius,Tahoma", Font("Tahoma", 8, 0, 0)},
                      TFontCase{"8,0, xxxxB,Tahoma", Font("Tahoma", 8, 0, 0)},
                      TFontCase{"8,0,xxxxB,Tahoma", Font("Tahoma", 8, 0, fsBold)},
                      // The face name runs to the end, commas and blanks included.
                      TFontCase{"9,0, ,Times, New,Roman ", Font("Times, New,Roman ", 9, 0, 0)},
                      TFontCase{"9,abc, B,Arial", Font("Arial", 9, 0, fsBold)},
                      TFontCase{"$10,$FF, ,Arial", Font("Arial", 16, 255, 0)},
                      TFontCase{"-11,0, ,Arial", Font("Arial", -11, 0, 0)},
                      TFontCase{"10,0, B", Font("", 10, 0, fsBold)}, TFontCase{"10", Font("", 10, 0, 0)},
                      // A size of 0, none, or one that is not a number changes nothing.
                      TFontCase{"", kStart}, TFontCase{"0,255, B,Arial", kStart},
                      TFontCase{" ,255, B,Arial", kStart}, TFontCase{"x,255, B,Arial", kStart},
                      TFontCase{"12x,255, B,Arial", kStart}, TFontCase{",,,", kStart},
                      TFontCase{"99999999999,0, B,Arial", kStart}));

TEST(FontText, writes_size_colour_styles_and_face) {
  EXPECT_EQ(FontToText(Font("Arial", 10, 0, fsBold | fsItalic)), "10,0, BI,Arial");
  // The colour is written as a signed 32-bit number: 0x80000008 is 2147483656, and less 4294967296
  // that is -2147483640.
  EXPECT_EQ(FontToText(Font("MS Sans Serif", 12, static_cast<TColor>(0x80000008u), 0)),
            "12,-2147483640, ,MS Sans Serif");
  // Letters are written in the order BIUS, though the reader also takes them as SUIB.
  EXPECT_EQ(FontToText(Font("X", 8, 1, fsStrikeOut | fsUnderline | fsItalic | fsBold)), "8,1, BIUS,X");
  EXPECT_EQ(FontToText(Font("", 8, 0, 0)), "8,0, ,");
}

// A comma in the name survives because the face is the last field and is read to the end.
TEST(FontText, a_font_survives_its_text) {
  for (const TFontValue& f : {Font("Times, New Roman", 11, 0x00FF00, fsItalic), Font("", 7, -1, fsBold),
                              Font("\"Quoted\" Face", 20, static_cast<TColor>(0x8000000Fu), fsUnderline)}) {
    TFontValue back = kStart;
    TextToFont(back, FontToText(f));
    EXPECT_EQ(back, f) << FontToText(f).str();
  }
}

TEST(FontText, a_face_name_that_fills_the_text_is_cut_never_overrun) {
  TFontValue f = Font(std::string(255, 'N').c_str(), 10, 0, 0);
  ShortString text = FontToText(f);
  EXPECT_EQ(text.size(), 255u);
  TFontValue back = kStart;
  TextToFont(back, text);
  // "10,0, ," takes 7 of the 255 characters, which leaves 248 for the name.
  EXPECT_EQ(back.Name.str(), std::string(255 - 7, 'N'));
}

TEST(FontText, a_script_kept_beside_the_text_goes_with_it_and_is_not_in_it) {
  TFontValue f = kStart;
  // The result says whether the text was applied, and the script is taken only then.
  EXPECT_TRUE(TextToFont(f, "10,0, B,Arial", 204));
  EXPECT_EQ(f.Charset, 204);
  EXPECT_EQ(f.Name.str(), "Arial");
  EXPECT_EQ(FontToText(f), "10,0, B,Arial") << "the text form has no field for it";
  // A text that changes nothing leaves the script as well.
  for (const char* unchanged : {"", "0,0, B,Arial", "x,0, ,Arial"}) {
    // A fresh copy for each text, and a script other than 204, so a wrongly applied one is
    // noticed.
    TFontValue g = f;
    EXPECT_FALSE(TextToFont(g, unchanged, 161));
    EXPECT_EQ(g, f) << unchanged;
  }
  TFontValue plain = kStart;
  EXPECT_TRUE(TextToFont(plain, "10,0, B,Arial"));
  EXPECT_EQ(plain.Charset, kStart.Charset) << "the text alone keeps the script the font had";
}

TEST(StoredFontText, is_the_font_text_cut_to_80_characters) {
  TFontValue font;
  font.Size = 10;
  font.Style = fsBold | fsItalic;
  font.Name = "Arial";
  EXPECT_EQ(StoredFontText(font).str(), "10,0, BI,Arial");

  font.Name = std::string(100, 'F');
  const std::string full = FontToText(font).str();
  // Without a text longer than 80 the comparison below would pass with no cut made; here it has 9
  // + 100 = 109 characters.
  ASSERT_GT(full.size(), 80u);
  EXPECT_EQ(StoredFontText(font).str(), full.substr(0, 80));
}

}  // namespace
