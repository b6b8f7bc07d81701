// The picture controls painted into a memory bitmap: where the picture, the
// frame and the caption land, pixel by pixel.
#include "pictures/enhimage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "paint_probe_win32.h"
#include "support/test_paths.h"
#include "ui/forms_win32.h"

namespace cantava {
namespace {

using test::TPaintProbe;

// The probe is searched for exact colours, so picture, background and border have to stay
// different from each other.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The bitmap handle passes to the picture's TBitmap, which deletes it when another takes its
// place.
std::unique_ptr<TPicture> SolidPicture(int width, int height, COLORREF color) {
  auto picture = std::make_unique<TPicture>();
  picture->Bitmap().SetHandle(test::SolidBitmap(width, height, color));
  return picture;
}

// A control of the given client size showing a red picture on white, no frame.
struct TScaled {
  // A negative picW leaves the control with no picture at all, which is not the same as a picture
  // with an empty bitmap.
  TScaled(int width, int height, TScaleStyle style, int picW, int picH) : probe(width, height) {
    image.SetBounds(0, 0, width, height);
    image.SetBackColor(clWhite);
    image.SetScaleStyle(style);
    if (picW >= 0) image.SetPicture(SolidPicture(picW, picH, kRed));
  }
  TScaleImage image{nullptr};
  TPaintProbe probe;
};

// The picture area starts at (3, 4) and the client is 8 wider and 6 higher, which leaves 5 columns
// free on the right and 2 rows below.
struct TGeometryCase {
  const char* what;
  int availW, availH;  // the picture area, client size availW + 8 x availH + 6
  int picW, picH;
  TScaleStyle style;
  bool center;
  TRect dest;  // in client coordinates
};

class ScaleImageGeometry : public ::testing::TestWithParam<TGeometryCase> {};

TEST_P(ScaleImageGeometry, draws_the_picture_exactly_into_its_destination) {
  const TGeometryCase& c = GetParam();
  TScaled s(c.availW + 8, c.availH + 6, c.style, c.picW, c.picH);
  s.image.SetCenter(c.center);
  s.probe.Paint(s.image);
  // A destination may reach past the client. The 200 x 30 picture in a client 68 wide goes to
  // columns 3 to 203, of which the probe can show only those up to 68. Left and top need no
  // clipping, since no case starts outside.
  TRect clipped = c.dest;
  clipped.Right = std::min(clipped.Right, s.probe.Width());
  clipped.Bottom = std::min(clipped.Bottom, s.probe.Height());
  // The bounds alone would also match a picture with holes; the count after them makes sure that
  // the rectangle is filled.
  EXPECT_EQ(s.probe.BoundsOf(kRed), clipped);
  EXPECT_EQ(s.probe.Count(kRed), clipped.Width() * clipped.Height()) << "a solid rectangle";
  EXPECT_EQ(s.probe.Count(TPaintProbe::kUntouched), 0) << "every pixel painted";
}

// Scaling takes the smaller ratio. 100 x 50 in 110 x 90 could grow 1.1 times, but so small a
// growth is left out, and the picture is centred at 3 + 5 and 4 + 20. 400 x 100 in 200 x 200
// halves to 200 x 50 at 4 + 75 = 79. The stretch styles measure from the client, not the area: a
// height of 20 in 86 starts at 33, where ssNormal starts at 34. A picture wider than the area
// stays at its left edge, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleImageGeometry,
    ::testing::Values(
        // the fit rule: area corner at (3, 4)
        TGeometryCase{"scale_grows_by_a_tenth_kept_natural", 110, 90, 100, 50, ssScale, true,
                      Bounds(8, 24, 100, 50)},
        TGeometryCase{"scale_fits_exactly", 100, 100, 100, 100, ssScale, true, Bounds(3, 4, 100, 100)},
        TGeometryCase{"scale_grows_by_half", 150, 150, 100, 100, ssScale, true, Bounds(3, 4, 150, 150)},
        TGeometryCase{"scale_shrinks_to_half", 200, 200, 400, 100, ssScale, true, Bounds(3, 79, 200, 50)},
        TGeometryCase{"normal_centred", 100, 80, 40, 20, ssNormal, true, Bounds(33, 34, 40, 20)},
        TGeometryCase{"normal_at_the_corner", 100, 80, 40, 20, ssNormal, false, Bounds(3, 4, 40, 20)},
        TGeometryCase{"normal_larger_overflows_the_frame", 60, 40, 200, 30, ssNormal, true,
                      Bounds(3, 9, 200, 30)},
        TGeometryCase{"stretch_xy_covers_the_client", 100, 80, 10, 10, ssStretchXY, true,
                      Rect(0, 0, 108, 86)},
        TGeometryCase{"stretch_x_full_width", 100, 80, 10, 20, ssStretchX, true, Rect(0, 33, 108, 53)},
        TGeometryCase{"stretch_y_full_height", 100, 80, 30, 5, ssStretchY, true, Rect(39, 0, 69, 86)},
        TGeometryCase{"stretch_y_at_the_left", 100, 80, 30, 5, ssStretchY, false, Rect(0, 0, 30, 86)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ScaleImage, without_a_picture_or_with_an_empty_bitmap_paints_only_the_background) {
  TScaled none(60, 50, ssScale, -1, -1);
  none.probe.Paint(none.image);
  EXPECT_EQ(none.probe.Count(kWhite), 60 * 50);

  // Here the control does hold a picture, but its bitmap has no handle, so looking for a null
  // pointer alone would not cover this case.
  TScaled empty(60, 50, ssScale, -1, -1);
  empty.image.SetPicture(std::make_unique<TPicture>());
  empty.probe.Paint(empty.image);
  EXPECT_EQ(empty.probe.Count(kWhite), 60 * 50);
}

TEST(ScaleImage, paints_with_back_color_even_after_color_was_assigned) {
  TScaled s(40, 30, ssScale, -1, -1);
  s.image.SetColor(clRed);
  s.probe.Paint(s.image);
  EXPECT_EQ(s.probe.Count(kWhite), 40 * 30);
  // Color reads back as the back colour after the paint, so a value given to SetColor does not
  // last.
  EXPECT_EQ(s.image.Color(), clWhite);
}

TEST(ScaleImage, starts_with_its_documented_values) {
  TScaleImage image(nullptr);
  EXPECT_EQ(image.Width(), 100);
  EXPECT_EQ(image.Height(), 100);
  EXPECT_EQ(image.Picture(), nullptr);
  EXPECT_EQ(image.ScaleStyle(), ssNormal);
  EXPECT_TRUE(image.Center());
  EXPECT_EQ(image.BackColor(), clBtnFace);
  EXPECT_EQ(image.BevelInner(), bvNone);
  EXPECT_EQ(image.BevelOuter(), bvNone);
  EXPECT_EQ(image.BevelWidth(), 0);
  EXPECT_EQ(image.BorderWidth(), 0);
  EXPECT_EQ(image.Caption(), "");
  // csOpaque says that the control fills its whole rectangle itself; the geometry cases hold it to
  // that by counting untouched pixels.
  EXPECT_TRUE(image.ControlStyle() & csOpaque);
}

// SetPicture takes ownership of the new picture and returns the old one with its ownership, so a
// caller who ignores the result frees the old picture at once. The raw pointer is taken first only
// to compare identity.
TEST(ScaleImage, hands_back_the_picture_it_held_when_another_is_assigned) {
  TScaleImage image(nullptr);
  image.SetPicture(SolidPicture(5, 5, kRed));
  TPicture* first = image.Picture();
  std::unique_ptr<TPicture> previous = image.SetPicture(SolidPicture(6, 6, kRed));
  EXPECT_EQ(previous.get(), first);
  EXPECT_EQ(previous->Width(), 5) << "still whole: the control did not free it";
  // PictureWidth and PictureHeight are read after this call, which takes them from the picture now
  // held; with no picture both become 0.
  image.UpdatePictureSize();
  EXPECT_EQ(image.PictureWidth(), 6);
  image.SetPicture(nullptr);
  image.UpdatePictureSize();
  EXPECT_EQ(image.PictureWidth(), 0);
  EXPECT_EQ(image.PictureHeight(), 0);
}

TEST(ScaleImage, replacing_the_bitmap_shows_the_new_size_at_the_next_paint) {
  TScaled s(108, 106, ssScale, 100, 100);
  s.probe.Paint(s.image);
  // The bitmap changes behind the control's back, without any of its setters, so the paint itself
  // has to fetch the size again. 50 x 20 in the 100 x 100 area doubles to 100 x 40, centred 30
  // rows down.
  s.image.Picture()->Bitmap().SetHandle(test::SolidBitmap(50, 20, kRed));
  s.probe.Paint(s.image);
  EXPECT_EQ(s.probe.BoundsOf(kRed), Bounds(3, 4 + 30, 100, 40)) << "50 x 20 grown twice";
}

// The frame, pixel by pixel: a 1-pixel black border, a raised outer bevel and
// a lowered inner bevel, each 2 pixels wide.
TEST(ScaleImage, draws_border_outer_and_inner_bevels_from_the_edge_inwards) {
  // From the left edge, column 0 is border, 1 and 2 the outer bevel, 3 and 4 the inner one, and
  // the background starts at 5. On the right the same order runs from 39 down to 34.
  TScaled s(40, 30, ssScale, -1, -1);
  s.image.SetBorderWidth(1);
  s.image.SetBevelOuter(bvRaised);
  s.image.SetBevelInner(bvLowered);
  s.image.SetBevelWidth(2);
  s.probe.Paint(s.image);
  // Bevel colours belong to the system's colour scheme, so they are looked up when the test runs
  // instead of being written as numbers.
  const COLORREF hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow);
  struct {
    int x, y;
    COLORREF want;
  } expected[] = {
      {0, 0, kBlack}, {39, 29, kBlack}, {20, 0, kBlack},                // border
      {1, 1, hi},     {2, 15, hi},      {38, 28, sh},    {37, 10, sh},  // raised: light top-left
      {3, 3, sh},     {4, 20, sh},      {36, 26, hi},    {35, 5, hi},   // lowered: dark top-left
      {5, 5, kWhite}, {34, 24, kWhite},                                 // background inside
  };
  for (const auto& e : expected) EXPECT_EQ(s.probe.At(e.x, e.y), e.want) << e.x << "," << e.y;
}

TEST(ScaleImage, without_border_and_bevels_fills_the_whole_client_with_the_background) {
  TScaled s(40, 30, ssScale, -1, -1);
  // A bevel width draws nothing by itself: both bevels are still bvNone, and the border width is
  // 0.
  s.image.SetBevelWidth(3);
  s.probe.Paint(s.image);
  EXPECT_EQ(s.probe.Count(kWhite), 40 * 30);
}

// ---------------------------------------------------------------- captions

int LineHeightOf(const TFont& font) {
  // Caption positions depend on the height of the font the system supplies, so the tests measure
  // the control's own font and work out the rows from it.
  TMemoryDC dc;
  TSelection sel(dc.Get(), FontHandle(font));
  SIZE size{};
  GetTextExtentPoint32A(dc.Get(), "W", 1, &size);
  return size.cy;
}

// Rows of the probe that hold any pixel of the colour, within columns [left, right).
std::pair<int, int> RowsWith(const TPaintProbe& probe, COLORREF color, int left, int right) {
  // Both ends stay -1 when the colour is not found, so a caller has to rule that out before
  // comparing rows. The first hit fixes the top row; each later one moves the bottom.
  int first = -1, last = -1;
  for (int y = 0; y < probe.Height(); ++y)
    for (int x = left; x < right; ++x)
      if (probe.At(x, y) == color) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

TEST(ScaleImageCaption, ends_the_picture_area_above_the_caption_box) {
  TScaled s(200, 120, ssStretchXY, -1, -1);
  s.image.SetCaption("Cover");
  s.probe.Paint(s.image);
  const int lh = LineHeightOf(s.image.Font());
  // Counting up from the client's bottom: 3 pixels of margin, the line height, 2 more to the top
  // of the box, and 1 to the end of the picture area. With a line of 13 that is 101.
  EXPECT_EQ(s.image.PictureRect().Bottom, 120 - 3 - lh - 2 - 1);
  // the text lies in the box, below the picture area
  auto [first, last] = RowsWith(s.probe, ColorToRGB(clWindowText), 0, 200);
  ASSERT_GE(first, 0) << "caption drawn";
  EXPECT_GT(first, s.image.PictureRect().Bottom);
  EXPECT_LT(last, 120 - 3);
}

TEST(ScaleImageCaption, a_long_caption_takes_two_lines_the_upper_over_the_picture_area) {
  TScaled s(160, 120, ssScale, -1, -1);
  s.image.SetCaption("one two three four five six seven eight nine ten eleven");
  s.probe.Paint(s.image);
  const int lh = LineHeightOf(s.image.Font());
  // With a line height of 13 the box starts at row 102. The first ink must then lie in rows 89 to
  // 101, within one line above the box, and the last ink below 102.
  const int boxTop = 120 - 3 - lh - 2;
  auto [first, last] = RowsWith(s.probe, ColorToRGB(clWindowText), 0, 160);
  ASSERT_GE(first, 0);
  EXPECT_LT(first, boxTop) << "upper line above the box";
  EXPECT_GE(first, boxTop - lh);
  EXPECT_GT(last, boxTop) << "lower line in the box";
}

TEST(ScaleImageCaption, a_word_too_wide_for_the_box_ends_in_an_ellipsis_inside_the_box) {
  TScaled s(90, 60, ssScale, -1, -1);
  s.image.SetCaption("Supercalifragilisticexpialidocious");
  s.probe.Paint(s.image);
  const COLORREF ink = ColorToRGB(clWindowText);
  // Built the way LayoutCaption places its box: 1 in from the area's left edge, and 2 in from the
  // area's right edge, which is 6 short of the client's width. That makes the right edge 82.
  const TRect box = Rect(s.image.PictureRect().Left + 1, 0, 90 - 6 - 2, 60);  // right edge of the box
  // Finds the last column with ink anywhere in the control, so text running out of the box on the
  // right is noticed in any row.
  int rightmost = -1;
  for (int x = 0; x < 90; ++x)
    for (int y = 0; y < 60; ++y)
      if (s.probe.At(x, y) == ink) rightmost = std::max(rightmost, x);
  ASSERT_GE(rightmost, 0);
  EXPECT_LT(rightmost, box.Right) << "nothing drawn past the box";
  // The last characters are dots: the ink of the rightmost columns sits in
  // no more than two rows, where letters would be much taller.
  auto [first, last] = RowsWith(s.probe, ink, rightmost - 6, rightmost + 1);
  EXPECT_LE(last - first, 2) << "rows " << first << ".." << last;
  // The first 20 columns must span at least 6 rows; otherwise a caption that had shrunk to nothing
  // but dots would also pass the check above.
  auto [wordFirst, wordLast] = RowsWith(s.probe, ink, box.Left, box.Left + 20);
  EXPECT_GE(wordLast - wordFirst, 5) << "letters at the front";
}

TEST(ScaleImageCaption, an_ampersand_in_a_caption_is_drawn_not_taken_as_a_prefix) {
  // The second caption is the first without its ampersand, so its ink is the amount to beat.
  // Windows text drawing with DrawText swallows an ampersand as a prefix unless told not to.
  TScaled a(200, 60, ssScale, -1, -1), b(200, 60, ssScale, -1, -1);
  a.image.SetCaption("Tom & Jerry");
  b.image.SetCaption("Tom  Jerry");
  a.probe.Paint(a.image);
  b.probe.Paint(b.image);
  EXPECT_GT(a.probe.Count(ColorToRGB(clWindowText)), b.probe.Count(ColorToRGB(clWindowText)));
}

// A picture named in Hebrew, Russian and Japanese on a Western system: its
// caption shows those letters, where 8-bit drawing showed a question mark for each.
TEST(ScaleImageCaption, a_caption_in_scripts_the_system_code_page_lacks_is_drawn_as_its_letters) {
  // The comparison means something only where the system's code page lacks these letters, so on
  // any other code page the test fails here instead of passing for the wrong reason.
  ASSERT_EQ(GetACP(), 1252u);
  TScaled named(240, 60, ssScale, -1, -1), marks(240, 60, ssScale, -1, -1);
  named.image.SetCaption("שיר Песня 東京");
  // One question mark for each letter, 3, 5 and 2, which is what a conversion to the code page
  // would leave. Were the letters lost on the way, both controls would look alike.
  marks.image.SetCaption("??? ????? ??");
  named.probe.Paint(named.image);
  marks.probe.Paint(marks.image);
  const COLORREF ink = ColorToRGB(clWindowText);
  EXPECT_GT(named.probe.Count(ink), 20);
  // Counts the positions where the two paintings differ, since a similar amount of ink would say
  // nothing about its shape.
  int differ = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 240; ++x) differ += named.probe.At(x, y) != marks.probe.At(x, y);
  EXPECT_GT(differ, 20);
}

TEST(ScaleImageCaption, a_plain_control_draws_its_caption_in_window_text_not_in_the_font_colour) {
  TScaled s(120, 60, ssScale, -1, -1);
  // The font gets the very colour that is counted at the end, so a single red pixel means that the
  // font's colour reached the text.
  s.image.Font().SetColor(clRed);
  s.image.SetCaption("Cover");
  s.probe.Paint(s.image);
  s.probe.Paint(s.image);  // the second paint starts from what the first left
  EXPECT_GT(s.probe.Count(ColorToRGB(clWindowText)), 0);
  EXPECT_EQ(s.probe.Count(kRed), 0);
}

// ------------------------------------------------------------- TWrenImage

TEST(WrenImage, bevel_width_is_one_on_a_640_pixel_screen_and_two_on_wider_ones) {
  // The second argument takes the place of the screen's width, so both sides of the 640 limit can
  // be tried on any machine. Left out, the real width is used, and the last check works out its
  // expectation from that.
  EXPECT_EQ(TWrenImage(nullptr, 640).BevelWidth(), 1);
  EXPECT_EQ(TWrenImage(nullptr, 800).BevelWidth(), 2);
  EXPECT_EQ(TWrenImage(nullptr, 1920).BevelWidth(), 2);
  EXPECT_EQ(TWrenImage(nullptr).BevelWidth(), GetSystemMetrics(SM_CXSCREEN) <= 640 ? 1 : 2) << "this screen";
}

TEST(WrenImage, starts_flat_with_a_one_pixel_border_and_a_bold_font) {
  TWrenImage image(nullptr, 1024);
  EXPECT_EQ(image.BevelOuter(), bvNone);
  EXPECT_EQ(image.BorderWidth(), 1) << "the flag alone does not change the frame";
  EXPECT_TRUE(image.Win95Style());
  EXPECT_EQ(image.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(image.Font().Size(), 8);
  EXPECT_EQ(image.Font().Style(), fsBold);
  EXPECT_EQ(image.CaptionColor(), clBlack);
  EXPECT_EQ(image.Side(), 0);
}

// On a width of 1024 the bevel is 2 wide: the border takes column 0, the bevel 1 and 2, and the
// background starts at 3. Likewise (37, 27) is the inner line of the bevel on the far side, shaded
// because a raised bevel is dark at the bottom right.
TEST(WrenImage, raised_style_shows_a_black_border_with_a_raised_bevel_and_flat_style_removes_both) {
  TWrenImage image(nullptr, 1024);
  image.SetBounds(0, 0, 40, 30);
  image.SetBackColor(clWhite);
  TPaintProbe probe(40, 30);

  image.SetWin95Style(false);
  EXPECT_EQ(image.BevelOuter(), bvRaised);
  EXPECT_EQ(image.BorderWidth(), 1);
  probe.Paint(image);
  EXPECT_EQ(probe.At(0, 0), kBlack);
  EXPECT_EQ(probe.At(1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(probe.At(2, 2), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(probe.At(37, 27), ColorToRGB(clBtnShadow));
  EXPECT_EQ(probe.At(3, 3), kWhite);

  // Going back to flat has to take away the border as well as the bevel: every one of the 1200
  // pixels must be background.
  image.SetWin95Style(true);
  probe.Paint(image);
  EXPECT_EQ(probe.Count(kWhite), 40 * 30);

  // The style governs the border and the outer bevel only. With those gone the inner bevel moves
  // out to (0, 0), dark at the top left because it is lowered.
  image.SetBevelInner(bvLowered);
  probe.Paint(image);
  EXPECT_EQ(probe.At(0, 0), ColorToRGB(clBtnShadow)) << "the inner bevel stays";
}

TEST(WrenImage, draws_its_caption_in_black_whatever_the_font_colour) {
  // A new control reports Win95Style as true and still has a border width of 1, which is why the
  // style is set once more below. A black border alone would be enough to pass the count of black
  // pixels.
  TWrenImage image(nullptr, 1024);
  image.SetWin95Style(true);  // no black border to confuse with the text
  image.SetBounds(0, 0, 120, 60);
  image.SetBackColor(clWhite);
  image.Font().SetColor(clRed);
  image.SetCaption("Cover");
  TPaintProbe probe(120, 60);
  probe.Paint(image);
  EXPECT_GT(probe.Count(kBlack), 5);
  EXPECT_EQ(probe.Count(kRed), 0);
}

TEST(WrenImage, side_chooses_the_cursor) {
  TWrenImage image(nullptr, 1024);
  image.SetSide(2);
  EXPECT_EQ(image.Cursor(), 6);
  image.SetSide(1);
  EXPECT_EQ(image.Cursor(), 5);
  // Back to 0 after the others, so that the default cursor is seen to return and not merely to be
  // there from the start.
  image.SetSide(0);
  EXPECT_EQ(image.Cursor(), crDefault);
}

// Invalidation seen from the parent's window: whether a change asks for a repaint.
struct ImageOnForm : ::testing::Test {
  // Showing the form asks for a paint of its own, so the fixture ends by clearing that request;
  // without this the first RepaintAsked in a test would be true whatever the test did.
  void SetUp() override {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 200, 150);
    image.SetBounds(10, 10, 100, 80);
    image.SetParent(&form);
    form.Show();
    Validate();
  }
  // UpdateWindow has a waiting paint carried out at once, then ValidateRect drops whatever is
  // still marked. Afterwards the form has no update region, and the next request must come from
  // the test.
  void Validate() {
    UpdateWindow(form.Handle());
    ValidateRect(form.Handle(), nullptr);
  }
  // Only asks: FALSE keeps the background from being erased, and the update region stays as it is.
  // The answer therefore remains true until Validate is called.
  bool RepaintAsked() {
    RECT r;
    return GetUpdateRect(form.Handle(), &r, FALSE) != 0;
  }
  // Declared before the image, which takes its address on construction, and so destroyed after it.
  TForm form{nullptr};
  TWrenImage image{&form, 1024};
};

TEST_F(ImageOnForm, setters_repaint_only_when_the_value_changes) {
  // 0, ssNormal and centred are the values the control starts with, so these calls change nothing.
  image.SetSide(0);
  EXPECT_FALSE(RepaintAsked()) << "same side";
  image.SetSide(2);
  EXPECT_TRUE(RepaintAsked()) << "new side";
  // Needed after each expected repaint: a request left standing would make the next check true by
  // itself.
  Validate();
  image.SetScaleStyle(ssNormal);
  image.SetCenter(true);
  EXPECT_FALSE(RepaintAsked()) << "same style and centring";
  image.SetScaleStyle(ssScale);
  EXPECT_TRUE(RepaintAsked());
  Validate();
  image.SetCenter(false);
  EXPECT_TRUE(RepaintAsked());
  Validate();
  image.SetPicture(SolidPicture(4, 4, kRed));
  EXPECT_TRUE(RepaintAsked()) << "a new picture";
}

TEST_F(ImageOnForm, frame_properties_show_at_the_next_paint_without_asking_for_one) {
  // Each of the four values differs from the one the control starts with, so the missing repaint
  // is not due to an unchanged value. Code that wants a new frame to appear at once has to ask for
  // the repaint itself.
  image.SetWin95Style(false);
  image.SetBevelInner(bvRaised);
  image.SetBevelWidth(3);
  image.SetBorderWidth(2);
  EXPECT_FALSE(RepaintAsked());
}

// ----------------------------------------------------------------- TPicture

TEST(Picture, loads_a_windows_bitmap_file_as_a_dib_section) {
  test::TTempDir dir;
  std::string path = dir.File("scan.bmp");
  {
    // a 3 x 2 24-bit bitmap file, bottom-up rows padded to 4 bytes
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = 3;
    ih.biHeight = 2;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    // Three pixels of 3 bytes make 9, padded to 12. The length is passed along because the text
    // contains zero bytes; without it the string would end at the first of them, after two bytes.
    std::string pixels;
    for (int row = 0; row < 2; ++row)
      pixels += std::string("\xFF\x80\x00\xFF\x80\x00\xFF\x80\x00\x00\x00\x00", 12);
    fh.bfType = 0x4D42;
    // 14 + 40 = 54, directly after the headers. With the 24 bytes of pixels the file is 78 long.
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size());
    std::string bytes(reinterpret_cast<const char*>(&fh), sizeof fh);
    bytes.append(reinterpret_cast<const char*>(&ih), sizeof ih);
    bytes += pixels;
    dir.Write("scan.bmp", bytes);
  }
  TPicture picture;
  EXPECT_TRUE(picture.LoadFromFile(path));
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Height(), 2);
  // GetObject fills a whole DIBSECTION, and returns its size, only for a DIB section; for a
  // device-dependent bitmap it returns the smaller size of BITMAP.
  DIBSECTION ds{};
  EXPECT_EQ(GetObjectA(picture.Bitmap().Handle(), sizeof ds, &ds), static_cast<int>(sizeof ds))
      << "a DIB section";
}

TEST(Picture, other_extensions_missing_and_broken_files_are_refused_and_keep_the_bitmap) {
  test::TTempDir dir;
  TPicture picture;
  // The 4 x 4 bitmap is the mark to look for after each refusal: a load that dropped or replaced
  // it before failing would change the width.
  picture.Bitmap().SetHandle(test::SolidBitmap(4, 4, kRed));
  // Each path fails for its own reason: an extension that is not taken, no file, content that is
  // no bitmap, and a name without an extension even though its content starts with BM.
  for (const std::string& path : {dir.Write("image.png", "\x89PNG...."), dir.File("missing.bmp"),
                                  dir.Write("text.bmp", "not a bitmap at all"), dir.Write("noext", "BM")}) {
    EXPECT_FALSE(LoadPictureFile(path)) << path;
    EXPECT_FALSE(picture.LoadFromFile(path)) << path;
    EXPECT_EQ(picture.Width(), 4) << path;
  }
}

TEST(Bitmap, release_gives_the_handle_up_and_set_handle_deletes_the_old_one) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  HBITMAP first = test::SolidBitmap(2, 2, kRed);
  bitmap.SetHandle(first);
  EXPECT_EQ(bitmap.Width(), 2);
  // From here the handle belongs to the caller, and the TBitmap is empty. GetObjectA then returns
  // something other than 0, which shows that the system object is still alive.
  HBITMAP released = bitmap.ReleaseHandle();
  EXPECT_EQ(released, first);
  EXPECT_TRUE(bitmap.Empty());
  BITMAP bm{};
  EXPECT_NE(GetObjectA(released, sizeof bm, &bm), 0) << "still alive after release";

  bitmap.SetHandle(released);
  // The new bitmap is created before SetHandle deletes the old one, so it cannot be given the old
  // handle's value, and the query below really asks about the deleted bitmap.
  bitmap.SetHandle(test::SolidBitmap(3, 3, kRed));
  EXPECT_EQ(GetObjectA(released, sizeof bm, &bm), 0) << "deleted on replacement";
  EXPECT_EQ(bitmap.Width(), 3);
}

}  // namespace
}  // namespace cantava
