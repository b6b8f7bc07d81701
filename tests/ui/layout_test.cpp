#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/align.h"
#include "ui/colors.h"
#include "ui/font.h"
#include "ui/scaling.h"

using namespace cantava;

namespace {

// 8*96/72 is 10.67 and gives 11; 5*-1/2 is -2.5 and gives -3. A result too large for an int, as
// 2000000000*4/2, gives -1 just as a zero divisor does, so -1 alone doesn't prove a failure.
TEST(MulDiv, rounds_halves_away_from_zero_and_fails_on_zero_divisor) {
  struct Case {
    int a, b, c, want;
  } cases[] = {
      {8, 96, 72, 11}, {8, 144, 72, 16}, {10, 96, 72, 13},       {-14, 96, 144, -9},
      {3, 1, 2, 2},    {-3, 1, 2, -2},   {5, -1, 2, -3},         {7, 2, -4, -4},
      {0, 5, 3, 0},    {1, 1, 0, -1},    {2000000000, 4, 2, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

// A point is 1/72 inch: 8 points at 96 per inch are 10.67 pixels, hence -11. Going back, 16*72/96
// is 12.
TEST(FontSize, converts_points_to_negative_pixel_heights_and_back) {
  EXPECT_EQ(FontHeightFromSize(8, 96), -11);
  EXPECT_EQ(FontHeightFromSize(8, 144), -16);
  EXPECT_EQ(FontHeightFromSize(12, 96), -16);
  EXPECT_EQ(FontSizeFromHeight(-16, 96), 12);
  EXPECT_EQ(FontSizeFromHeight(-14, 144), 7);
  // A positive height is a cell height; the platform reports it as a negative size.
  EXPECT_EQ(FontSizeFromHeight(20, 96), -15);
}

// The target resolution comes before the source one: 33*96/144 is 22 for the shared edge in both
// rectangles, and the height 10 becomes 6.67, rounded to 7.
TEST(ScaledBounds, keeps_adjacent_controls_adjacent) {
  const TRect a = ScaledBounds(Bounds(0, 0, 33, 10), 96, 144);
  const TRect b = ScaledBounds(Bounds(33, 0, 33, 10), 96, 144);
  EXPECT_EQ(a.Right, b.Left);
  EXPECT_EQ(a, Rect(0, 0, 22, 7));
}

TEST(Align, top_bottom_and_client_bands_share_the_client_area) {
  std::vector<TAlignItem> items = {
      {alClient, Bounds(5, 5, 1, 1)}, {alTop, Bounds(0, 40, 10, 32)}, {alBottom, Bounds(0, 0, 10, 20)},
      {alTop, Bounds(0, 0, 10, 129)}, {alNone, Bounds(3, 4, 5, 6)},
  };
  const TRect left = AlignItems(Rect(0, 0, 300, 400), items);
  // The top band nearer the edge (top 0) goes first, whatever the list order.
  EXPECT_EQ(items[3].Bounds, Rect(0, 0, 300, 129));
  // The 32 high band starts where the 129 high one ended, 129 + 32 = 161; its old left and width
  // are replaced by the full width.
  EXPECT_EQ(items[1].Bounds, Rect(0, 129, 300, 161));
  EXPECT_EQ(items[2].Bounds, Rect(0, 380, 300, 400));
  EXPECT_EQ(items[0].Bounds, Rect(0, 161, 300, 380));
  EXPECT_EQ(items[4].Bounds, Bounds(3, 4, 5, 6));
  // The client item fills the remaining space but isn't subtracted from it, so the returned
  // rectangle equals its bounds.
  EXPECT_EQ(left, Rect(0, 161, 300, 380));
}

TEST(Align, left_and_right_bands_come_after_top_and_bottom) {
  std::vector<TAlignItem> items = {
      {alRight, Bounds(0, 0, 30, 5)},
      {alLeft, Bounds(0, 0, 20, 5)},
      {alTop, Bounds(0, 0, 5, 10)},
      {alLeft, Bounds(50, 0, 25, 5)},
  };
  AlignItems(Rect(0, 0, 200, 100), items);
  EXPECT_EQ(items[2].Bounds, Rect(0, 0, 200, 10));
  EXPECT_EQ(items[1].Bounds, Rect(0, 10, 20, 100));
  // Left bands go by their old Left, 0 before 50, so this one starts at 20 and keeps its width of
  // 25.
  EXPECT_EQ(items[3].Bounds, Rect(20, 10, 45, 100));
  EXPECT_EQ(items[0].Bounds, Rect(170, 10, 200, 100));
}

TEST(Align, equal_positions_keep_the_control_order) {
  std::vector<TAlignItem> items = {{alTop, Bounds(0, 0, 1, 10)}, {alTop, Bounds(0, 0, 1, 20)}};
  AlignItems(Rect(0, 0, 50, 50), items);
  EXPECT_EQ(items[0].Bounds.Top, 0);
  EXPECT_EQ(items[1].Bounds.Top, 10);
}

// Puts the index into the third byte, so the resolved colour shows which index was asked for.
std::uint32_t FakeSysColors(int index) {
  return 0x010000u * index + 0xAB;
}

TEST(Colors, system_colours_carry_their_index_in_the_low_byte) {
  EXPECT_EQ(static_cast<std::uint32_t>(clWindow), 0x80000005u);
  EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
  EXPECT_TRUE(IsSystemColor(clHighlight));
  EXPECT_FALSE(IsSystemColor(clNavy));
  // The index of clBtnShadow is 0x10, which the fake turns into 0x1000AB. An ordinary colour such
  // as clNavy passes through unchanged.
  EXPECT_EQ(ResolveColor(clBtnShadow, &FakeSysColors), 0x1000ABu);
  EXPECT_EQ(ResolveColor(clNavy, &FakeSysColors), 0x800000u);
  EXPECT_EQ(RGBColor(1, 2, 3), 0x030201);
}

TEST(Font, notifies_each_change_once_and_drops_its_cache) {
  TFont f;
  f.SetPixelsPerInch(96);
  int changes = 0;
  f.OnChange = [&] { ++changes; };
  struct TProbe : TCachedResource {};
  f.SetCache(std::make_unique<TProbe>());
  f.SetSize(12);
  EXPECT_EQ(f.Height(), -16);
  EXPECT_EQ(f.Cache(), nullptr);
  f.SetSize(12);  // no change, no notice
  f.SetStyle(fsBold | fsItalic);
  f.SetColor(clRed);
  f.SetName("Tahoma");
  // Size, style, colour and name count once each; setting the cache and repeating the size add
  // nothing.
  EXPECT_EQ(changes, 4);
}

TEST(Font, gives_its_cache_back_only_as_the_class_it_was_put_in_as) {
  struct TMine : TCachedResource {};
  struct TOther : TCachedResource {};
  TFont f;
  EXPECT_EQ(f.CacheAs<TMine>(), nullptr);
  auto mine = std::make_unique<TMine>();
  // Kept before the move empties mine, to compare the address later; the font owns the object from
  // then on.
  TMine* held = mine.get();
  f.SetCache(std::move(mine));
  EXPECT_EQ(f.CacheAs<TMine>(), held);
  EXPECT_EQ(f.CacheAs<TOther>(), nullptr);
  f.SetCache(std::make_unique<TOther>());
  EXPECT_EQ(f.CacheAs<TMine>(), nullptr);
  EXPECT_NE(f.CacheAs<TOther>(), nullptr);
  f.SetStyle(fsBold);  // a change drops it
  EXPECT_EQ(f.CacheAs<TOther>(), nullptr);
}

TEST(Font, converts_to_and_from_the_settings_value) {
  TFont f;
  f.SetPixelsPerInch(96);
  TFontValue v;
  v.Name = "Tahoma";
  v.Size = 10;
  v.Color = clNavy;
  v.Style = fsBold | fsUnderline;
  f.FromValue(v);
  EXPECT_EQ(f.Name(), "Tahoma");
  EXPECT_EQ(f.Height(), -13);
  // The height of -13 still gives the size back: 13*72/96 is 9.75, rounded to 10.
  EXPECT_EQ(f.ToValue(), v);

  TFont copy;
  int changes = 0;
  copy.OnChange = [&] { ++changes; };
  copy.Assign(f);
  EXPECT_TRUE(copy.SameAttributes(f));
  // Several attributes differ, yet Assign gives a single notice for them together.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(static_cast<bool>(copy.OnChange));  // Assign keeps the copy's own listener
}

}  // namespace
