// The font previews of the preferences dialog on real windows: each button
// draws its caption fitted and on its row's background, while the font it
// holds, and OK stores, stays exactly the one chosen.
#include <gtest/gtest.h>

#include <string>

#include "prefs/setup_win32.h"
#include "settings/settings.h"
#include "ui/canvas_win32.h"
#include "ui/colors.h"
#include "ui/font_preview_win32.h"

using namespace cantava;

namespace {

// The form's client area as painted, read back pixel by pixel.
class TFormPicture {
 public:
  explicit TFormPicture(TForm& form) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, form.ClientWidth(), form.ClientHeight());
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    form.PaintTo(dc_, 0, 0);
  }
  ~TFormPicture() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // The pixels of a control's inside (a frame of `inset` left out).
  int Count(TForm& form, TControl& control, int inset, COLORREF rgb) const {
    const TPoint origin = form.ScreenToClient(control.ClientToScreen(TPoint{0, 0}));
    int n = 0;
    for (int y = inset; y < control.Height() - inset; ++y)
      for (int x = inset; x < control.Width() - inset; ++x)
        n += GetPixel(dc_, origin.X + x, origin.Y + y) == rgb;
    return n;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

TEST(FontPreview, a_font_too_big_for_its_button_is_drawn_smaller_but_kept_and_stored_as_chosen) {
  TSetupForm form(nullptr);
  TLyricsSettings s;
  s.Font = "28,0, B,Tahoma";
  s.Font2 = "12,16777215, B,Tahoma";
  s.Font5 = "12,16777215, ,Tahoma";
  form.LoadFrom(s);
  for (int row : {1, 2, 5}) {
    TFontPreviewButton& button = *form.FontButton(row);
    const int chosen = button.Font().Height();
    const int drawn = button.PreviewFontHeight();
    EXPECT_EQ(drawn < 0, chosen < 0) << row;
    EXPECT_LE(std::abs(drawn), std::abs(chosen)) << row;
    // The caption at the drawn size fits inside the face, frame and margin left free.
    TFont fitted(button.Font());
    fitted.SetHeight(drawn);
    TClientDC screen(nullptr);
    TSelection sel(screen.Get(), FontHandle(fitted));
    SIZE extent{};
    const std::string caption = button.Caption();
    GetTextExtentPoint32A(screen.Get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
    EXPECT_LE(extent.cx, button.Width() - 6 - 4) << row << " " << caption;
  }
  // 28 points bold never fits a 150 x 38 button: the preview is shrunk...
  EXPECT_LT(std::abs(form.FontButton(1)->PreviewFontHeight()), std::abs(form.FontButton(1)->Font().Height()));
  EXPECT_EQ(form.FontButton(1)->Font().Size(), 28);
  // ...and the panel beside it fits "Background" the same way, in its row's font.
  TFontPreviewPanel* panel = form.ColorPanel(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Font().Size(), 28);
  EXPECT_LT(std::abs(panel->CaptionFontHeight()), std::abs(panel->Font().Height()));

  TLyricsSettings stored = s;
  form.StoreInto(stored);
  EXPECT_EQ(stored.Font.str(), s.Font.str());
  EXPECT_EQ(stored.Font2.str(), s.Font2.str());
  EXPECT_EQ(stored.Font5.str(), s.Font5.str());
}

TEST(FontPreview, each_button_previews_on_its_rows_colour_and_outlines_only_text_that_would_vanish) {
  TSetupForm form(nullptr);
  TLyricsSettings s;  // white lyrics at an image on black, by default
  form.LoadFrom(s);
  form.Show();
  Application().ProcessMessages();
  const TCaptionColors image = form.FontButton(5)->PreviewColors();
  EXPECT_EQ(image.Text, 0xFFFFFFu);
  EXPECT_EQ(image.Back, 0x000000u);
  EXPECT_FALSE(image.Outlined);
  {
    TFormPicture picture(form);
    // Most of the face is the panel's black, and the white caption is there.
    TControl& button = *form.FontButton(5);
    const int inside = (button.Width() - 6) * (button.Height() - 6);
    EXPECT_GT(picture.Count(form, button, 3, RGB(0, 0, 0)), inside / 2);
    EXPECT_GT(picture.Count(form, button, 3, RGB(255, 255, 255)), 20);
  }

  // The panel's colour changes: the preview follows, and white on white gets a black ring.
  form.ColorPanel(5)->SetColor(clWhite);
  const TCaptionColors white = form.FontButton(5)->PreviewColors();
  EXPECT_EQ(white.Back, 0xFFFFFFu);
  EXPECT_TRUE(white.Outlined);
  EXPECT_EQ(white.Outline, 0x000000u);
  Application().ProcessMessages();
  {
    TFormPicture picture(form);
    TControl& button = *form.FontButton(5);
    EXPECT_GT(picture.Count(form, button, 3, RGB(255, 255, 255)),
              (button.Width() - 6) * (button.Height() - 6) / 2);
    EXPECT_GT(picture.Count(form, button, 3, RGB(0, 0, 0)), 20);
  }
  form.Hide();
}

}  // namespace
