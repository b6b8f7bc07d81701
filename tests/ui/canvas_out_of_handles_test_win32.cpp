// A canvas that cannot make a pen or brush (the process is out of GDI
// handles) still draws in the colour asked for, and never deletes the pen or
// brush it had while the DC still holds it: GDI would keep that one for ever.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "ui/canvas_win32.h"
#include "ui/gdi_win32.h"
#include "ui/ui_fixture_win32.h"

namespace cantava::test {
namespace {

// Holds every GDI handle the process can still get, until it goes.
class TGdiExhausted {
 public:
  TGdiExhausted() {
    for (int i = 0; i < 200000; ++i) {
      TOwnedBrush b(CreateSolidBrush(RGB(1, 2, 3)));
      if (!b) break;
      held_.push_back(std::move(b));
    }
  }
  bool Exhausted() const {
    TOwnedPen probe(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    return !probe;
  }

 private:
  std::vector<TOwnedBrush> held_;
};

bool Exists(HGDIOBJ object) {
  return GetObjectType(object) != 0;
}

TEST(CanvasOutOfHandles, draws_with_a_stock_stand_in_and_lets_the_old_pen_and_brush_go) {
  TDib dib(40, 30);
  dib.Fill(0xFFFFFF);
  TCanvas c;
  c.SetHandle(dib.Dc());
  c.Pen().SetColor(clRed);
  c.MoveTo(0, 2);
  c.LineTo(40, 2);
  c.Brush().SetColor(clRed);
  c.FillRect(TRect{0, 10, 40, 14});
  ASSERT_EQ(dib.At(5, 2), 0x0000FFu);
  ASSERT_EQ(dib.At(5, 12), 0x0000FFu);
  const HGDIOBJ red_pen = GetCurrentObject(dib.Dc(), OBJ_PEN);
  const HGDIOBJ red_brush = GetCurrentObject(dib.Dc(), OBJ_BRUSH);
  {
    TGdiExhausted gdi;
    ASSERT_TRUE(gdi.Exhausted());
    c.Pen().SetColor(clBlue);
    c.MoveTo(0, 5);
    c.LineTo(40, 5);
    c.Brush().SetColor(clBlue);
    c.FillRect(TRect{0, 16, 40, 20});
    EXPECT_EQ(dib.At(5, 5), 0xFF0000u) << "the line in the colour asked for";
    EXPECT_EQ(dib.At(5, 18), 0xFF0000u) << "the fill in the colour asked for";
    EXPECT_NE(GetCurrentObject(dib.Dc(), OBJ_PEN), red_pen);
    EXPECT_NE(GetCurrentObject(dib.Dc(), OBJ_BRUSH), red_brush);
    EXPECT_FALSE(Exists(red_pen)) << "the old pen left the DC and was deleted";
    EXPECT_FALSE(Exists(red_brush)) << "the old brush left the DC and was deleted";
  }
  // Handles to be had again: the canvas makes its own once more.
  c.Pen().SetColor(clLime);
  c.MoveTo(0, 7);
  c.LineTo(40, 7);
  c.Brush().SetColor(clLime);
  c.FillRect(TRect{0, 22, 40, 26});
  EXPECT_EQ(dib.At(5, 7), 0x00FF00u);
  EXPECT_EQ(dib.At(5, 24), 0x00FF00u);
  EXPECT_NE(GetCurrentObject(dib.Dc(), OBJ_PEN), GetStockObject(DC_PEN));
  EXPECT_NE(GetCurrentObject(dib.Dc(), OBJ_BRUSH), GetStockObject(DC_BRUSH));
  c.SetHandle(nullptr);
}

}  // namespace
}  // namespace cantava::test
