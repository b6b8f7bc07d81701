// GDI objects in their owners: deleted with the last owner, never while a DC
// still has them selected (GDI refuses that, and the object would leak).
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "ui/gdi_win32.h"

namespace cantava {
namespace {

// GetObjectType answers 0 for a handle that no longer names a GDI object, so a raw handle kept
// past its owner can still be probed.
bool Exists(HGDIOBJ object) {
  return GetObjectType(object) != 0;
}

TEST(GdiHandles, an_owned_object_is_deleted_with_its_last_owner_and_not_before) {
  HBRUSH raw = nullptr;
  {
    TOwnedBrush first(CreateSolidBrush(RGB(1, 2, 3)));
    ASSERT_TRUE(first);
    // Get leaves ownership with first; raw is only a copy for asking later whether the brush is
    // alive.
    raw = first.Get();
    TOwnedBrush second;
    second = std::move(first);
    EXPECT_TRUE(Exists(raw));
    TOwnedBrush other(CreateSolidBrush(RGB(4, 5, 6)));
    HBRUSH replaced = other.Get();
    // Two effects are checked here: the brush other held is deleted at once, and the one from
    // first has now passed through three owners undeleted.
    other = std::move(second);
    EXPECT_FALSE(Exists(replaced)) << "the object moved over is deleted";
    EXPECT_TRUE(Exists(raw));
  }
  EXPECT_FALSE(Exists(raw));
}

TEST(GdiHandles, a_selection_puts_the_old_object_back_so_the_new_one_can_be_deleted) {
  TMemoryDC dc;
  const HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_BITMAP);
  HBITMAP raw = nullptr;
  {
    TOwnedBitmap bitmap(CreateCompatibleBitmap(dc.Get(), 4, 4));
    ASSERT_TRUE(bitmap);
    raw = bitmap.Get();
    // Declared after bitmap, so it is destroyed first: the original bitmap is back in the DC
    // before the owner deletes this one. The reverse order would make the deletion fail.
    const TSelection selected(dc.Get(), bitmap.Get());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), raw);
  }
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), original);
  EXPECT_FALSE(Exists(raw));
}

TEST(GdiHandles, a_pixel_bitmap_draws_into_its_own_bitmap_and_leaves_nothing_behind) {
  HGDIOBJ dib = nullptr;
  HDC dc = nullptr;
  {
    TPixelBitmap pixels(3, 2);
    ASSERT_TRUE(pixels.Valid());
    dc = pixels.Dc();
    dib = GetCurrentObject(dc, OBJ_BITMAP);
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for an ordinary bitmap it answers
    // the smaller size of a BITMAP.
    ASSERT_EQ(GetObjectA(dib, sizeof ds, &ds), static_cast<int>(sizeof ds)) << "its own DIB is selected";
    EXPECT_EQ(ds.dsBm.bmWidth, 3);
    pixels.Fill(RGB(0, 0, 255));
    // SetPixel answers the colour it set, or -1 on failure.
    EXPECT_TRUE(::SetPixel(dc, 1, 1, RGB(255, 0, 0)) != static_cast<COLORREF>(-1));
    // GDI may batch drawing calls, so they are flushed before the pixels are read back.
    GdiFlush();
    EXPECT_EQ(pixels.Pixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(pixels.Pixel(0, 0), RGB(0, 0, 255));
  }
  EXPECT_FALSE(Exists(dib)) << "selected out first, so the bitmap could be deleted";
  EXPECT_FALSE(Exists(dc));
}

}  // namespace
}  // namespace cantava
