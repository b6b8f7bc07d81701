// The same lines drawn on systems of different ANSI code pages must come out
// the same: text is UTF-8 inside and UTF-16 at every drawing call, so the
// system's code page has no say. same_drawing_on_every_code_page.sh runs this
// under a 1252 and a 1255 system and compares what each drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tablist_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class CodePageDrawingTest : public THostedTest {};

TEST_F(CodePageDrawingTest, lines_of_every_script_are_drawn_and_their_pixels_reported) {
  const char* expected = std::getenv("CANTAVA_EXPECT_ACP");
  if (!expected) GTEST_SKIP() << "run by same_drawing_on_every_code_page.sh";
  ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
  const std::string lines[] = {
      "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd",        // Hebrew
      "\u05e9\u05d9\u05e8 Winamp 5.9 \u05e9\u05dc\u05d9!",        // Hebrew with English and a number
      "Caf\u00e9 d\u00e9j\u00e0 vu \u00bd",                       // Latin-1, in code page 1252 only
      "\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440",  // Cyrillic, in neither
      "\u03ba\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u20ac",  // Greek and the euro sign
      "\u0645\u0631\u062d\u0628\u0627",                           // Arabic
  };
  const int width = 300, height = 24 * 6 + 4;
  TStringsTabLB& list = Make<TStringsTabLB>(0, 0, width, height);
  list.SetItemHeight(24);
  list.SetSelNoFocItemHeight(24);
  list.SetColor(clWhite);
  list.Font().SetName("DejaVu Sans");
  list.Font().SetHeight(-14);
  list.Font().SetColor(clBlack);
  ShowHost(list);
  for (const std::string& line : lines) list.Items().Add(line);
  TPixelCanvas pixels(width, height);
  std::uint64_t hash = 1469598103934665603ull;
  for (bool hebrewMode : {false, true}) {
    list.SetHebrew(hebrewMode);
    pixels.Fill(RGB(255, 0, 255));
    list.PaintTo(pixels.Dc(), 0, 0);
    for (int row = 0; row < 6; ++row) {
      RECT band{2, 2 + row * 24, width - 2, 2 + (row + 1) * 24};
      int area = (band.right - band.left) * (band.bottom - band.top);
      int ink = area - pixels.Count(band, kWhite);
      EXPECT_GT(ink, 30) << "row " << row << " shows nothing";
      EXPECT_LT(ink, area / 3) << "row " << row << " is not in its fill colour";
    }
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) hash = (hash ^ pixels.At(x, y)) * 1099511628211ull;
  }
  std::printf("drawing fingerprint %016llx\n", static_cast<unsigned long long>(hash));
}

}  // namespace
