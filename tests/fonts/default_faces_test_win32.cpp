// The faces the window, its dialogs and the system's own captions and menus
// draw with show the letters of every script a lyric may hold. Each letter is
// drawn alone, as ExtTextOutW draws a row (and as a right-to-left row, which
// takes a path of its own through the system's layout), and its pixels are
// compared with those of a code point no font has: the same picture, or no
// ink at all, is the missing-glyph box.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/canvas_win32.h"
#include "ui/font.h"
#include "ui/gdi_win32.h"
#include "util/font_value.h"
#include "util/wide_text_win32.h"

using namespace cantava;

namespace {

constexpr int kSide = 64;
constexpr wchar_t kUnassigned = 0x0378;  // in the Greek block, assigned to nothing

struct TScript {
  const char* name;
  std::wstring letters;
  bool in_every_face;  // in each face's own font, not only in the one linked to it
};

// A few letters of each script, the ones the demo songs and real files use.
const std::vector<TScript>& Scripts() {
  static const std::vector<TScript> scripts = {
      {"Latin and digits", L"Aag09", true},
      {"Hebrew", L"\x05D0\x05E9\x05DD\x05E8\x05D9", true},    // אשםרי
      {"Arabic", L"\x0627\x0644\x0645\x062D\x0628", true},    // المحب
      {"Cyrillic", L"\x0416\x0434\x042F\x0451", true},        // ЖдЯё
      {"Greek", L"\x03A9\x03B1\x03BB\x03C2", true},           // Ωαλς
      {"Chinese", L"\x6771\x4EAC\x6B4C\x6211", false},        // 東京歌我
      {"Japanese kana", L"\x3042\x306E\x30AB\x30F3", false},  // あのカン
      {"Korean", L"\xAC00\xB178\xB798", false},               // 가노래
  };
  return scripts;
}

// The pixels a code point leaves, drawn black on white.
std::vector<bool> Ink(TPixelBitmap& pixels, HFONT font, wchar_t c, UINT flags) {
  pixels.Fill(RGB(255, 255, 255));
  TSelection selected(pixels.Dc(), font);
  SetBkMode(pixels.Dc(), TRANSPARENT);
  SetTextColor(pixels.Dc(), RGB(0, 0, 0));
  ExtTextOutW(pixels.Dc(), 8, 8, flags, nullptr, &c, 1, nullptr);
  GdiFlush();
  std::vector<bool> ink(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) ink[y * kSide + x] = pixels.Pixel(x, y) != RGB(255, 255, 255);
  return ink;
}

bool Blank(const std::vector<bool>& ink) {
  for (bool on : ink)
    if (on) return false;
  return true;
}

// Every letter of every script that draws as a box or not at all, named. A
// right-to-left row is drawn from the selected font alone, without the fonts
// linked to it: for the faces the program asks for by default, every script
// must be in the font itself (the song "שיר – 東京" has both in one line).
std::vector<std::string> MissingLetters(HFONT font, bool every_script_in_rtl) {
  TPixelBitmap pixels(kSide, kSide);
  std::vector<std::string> missing;
  for (UINT flags : {0u, static_cast<UINT>(ETO_RTLREADING)}) {
    const std::vector<bool> box = Ink(pixels, font, kUnassigned, flags);
    for (const TScript& script : Scripts()) {
      if (flags == ETO_RTLREADING && !script.in_every_face && !every_script_in_rtl) continue;
      for (wchar_t c : script.letters) {
        const std::vector<bool> ink = Ink(pixels, font, c, flags);
        if (Blank(ink) || ink == box) {
          missing.push_back(std::string(script.name) + " " + Narrow(std::wstring(1, c)) +
                            (flags ? " (right to left)" : ""));
        }
      }
    }
  }
  return missing;
}

std::string Describe(const LOGFONTW& lf) {
  return Narrow(lf.lfFaceName) + " " + std::to_string(lf.lfHeight) + (lf.lfWeight >= FW_BOLD ? " bold" : "") +
         (lf.lfItalic ? " italic" : "");
}

// A font as the program's font objects make it: the settings' default (MS
// Sans Serif, 8 points) or another face, height and style.
TFont ProgramFont(const char* face, int height, TFontStyles style) {
  TFont font;
  font.FromValue(TFontValue{});
  if (face) font.SetName(face);
  if (height) font.SetHeight(height);
  font.SetStyle(style);
  return font;
}

TEST(DefaultFaces, the_settings_default_and_design_fonts_have_every_scripts_letters) {
  struct TCase {
    const char* face;  // null: the settings' default face
    int height;        // 0: the settings' default size
    TFontStyles style;
  };
  const TCase cases[] = {
      {nullptr, 0, 0},                 // lyric lines, title lines, extra information
      {nullptr, 0, fsBold},            // a bold choice of the same
      {nullptr, 0, fsItalic},          //
      {"MS Sans Serif", -16, 0},       // the dialogs' and forms' design font
      {"MS Sans Serif", -16, fsBold},  // the picture's caption
      {"MS Sans Serif", -29, fsBold},  // large lines over pictures in full-screen mode
      {"Tahoma", -11, 0},              // the editor's rows, the list demo
      {"Tahoma", -29, fsBold},         // the demo's full-screen lyrics
  };
  for (const TCase& c : cases) {
    const TFont font = ProgramFont(c.face, c.height, c.style);
    LOGFONTW lf{};
    ASSERT_TRUE(GetObjectW(FontHandle(font), sizeof lf, &lf));
    const std::vector<std::string> missing = MissingLetters(FontHandle(font), true);
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << Describe(lf) << " has no glyph for:" << list;
  }
}

TEST(DefaultFaces, the_systems_caption_menu_message_and_dialog_fonts_have_every_scripts_letters) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  std::vector<LOGFONTW> faces = {metrics.lfCaptionFont, metrics.lfSmCaptionFont, metrics.lfMenuFont,
                                 metrics.lfStatusFont, metrics.lfMessageFont};
  LOGFONTW gui{};
  ASSERT_TRUE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui));
  faces.push_back(gui);
  for (const wchar_t* shell : {L"MS Shell Dlg", L"MS Shell Dlg 2", L"Segoe UI", L"Arial"}) {
    LOGFONTW lf{};
    lf.lfHeight = -11;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(lf.lfFaceName, shell);
    faces.push_back(lf);
  }
  for (const LOGFONTW& lf : faces) {
    TOwnedFont font(CreateFontIndirectW(&lf));
    ASSERT_TRUE(font.Get()) << Describe(lf);
    // Wine's stand-ins for faces it lacks (Segoe UI, Arial) link CJK only.
    const bool own = lf.lfFaceName != std::wstring(L"Segoe UI") && lf.lfFaceName != std::wstring(L"Arial");
    const std::vector<std::string> missing = MissingLetters(font.Get(), own);
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << Describe(lf) << " has no glyph for:" << list;
  }
}

// The check itself tells a box from a letter: a face that lacks CJK, asked
// for without links, shows the box for a Chinese character and a letter for
// a Latin one.
TEST(DefaultFaces, a_letter_the_font_lacks_draws_as_the_unassigned_code_points_box) {
  TPixelBitmap pixels(kSide, kSide);
  LOGFONTW lf{};
  lf.lfHeight = -16;
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy_s(lf.lfFaceName, L"DejaVu Sans Mono");  // linked to nothing
  TOwnedFont font(CreateFontIndirectW(&lf));
  ASSERT_TRUE(font.Get());
  const std::vector<bool> box = Ink(pixels, font.Get(), kUnassigned, 0);
  EXPECT_FALSE(Blank(box));
  EXPECT_EQ(Ink(pixels, font.Get(), 0x6771, 0), box);
  EXPECT_NE(Ink(pixels, font.Get(), L'A', 0), box);
}

}  // namespace
