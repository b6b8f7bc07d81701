// The editor's timing list as it draws: the row the user picked keeps the
// highlight while the "»" of the sung line moves on through other rows.
// The editor runs in the test's process beside a Winamp stand-in.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "player/player_link.h"
#include "support/fake_winamp.h"
#include "support/test_paths.h"
#include "ui/application_win32.h"
#include "versapen/editor_form_win32.h"

using namespace cantava;

namespace {

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    Application().ProcessMessages();
    Sleep(5);
  }
}

// What the list shows, row by row: whether a row is highlighted (most of it
// the highlight's colour) and whether its first column holds dark ink (the
// sung line's mark) on the list's own background.
struct TRowLook {
  bool highlighted = false;
  bool marked = false;
};

class TListPixels {
 public:
  explicit TListPixels(HWND list) {
    GetClientRect(list, &area_);
    HDC screen = GetDC(list);
    mem_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, area_.right, area_.bottom);
    old_ = SelectObject(mem_, bitmap_);
    BitBlt(mem_, 0, 0, area_.right, area_.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(list, screen);
  }
  ~TListPixels() {
    SelectObject(mem_, old_);
    DeleteObject(bitmap_);
    DeleteDC(mem_);
  }
  TListPixels(const TListPixels&) = delete;
  TListPixels& operator=(const TListPixels&) = delete;

  // The row between two heights of the client area.
  TRowLook Row(int top, int bottom) const {
    TRowLook look;
    int blue = 0, all = 0, ink = 0;
    for (int y = top + 2; y < bottom - 2; ++y) {
      for (int x = 20; x < area_.right - 40; x += 3) {
        const COLORREF c = GetPixel(mem_, x, y);
        ++all;
        blue += GetBValue(c) > 120 && GetRValue(c) < 110 && GetGValue(c) < 130;
      }
      for (int x = 3; x < 18; ++x) {
        const COLORREF c = GetPixel(mem_, x, y);
        ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
      }
    }
    look.highlighted = all > 0 && blue * 2 > all;
    look.marked = !look.highlighted && ink >= 3;
    return look;
  }

 private:
  RECT area_{};
  HDC mem_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST(TimingRows, the_row_picked_keeps_the_highlight_while_the_sung_mark_moves_through_other_rows) {
  test::TTempDir dir;
  const std::string song = dir.Write("song.mp3", std::string(4170, '\0'));
  dir.Write("song.lrc",
            "[00:01.00]First line\r\n[00:02.00]Second line\r\n[00:03.00]Third line\r\n"
            "[00:04.00]Fourth line\r\n");
  test::TFakeWinamp winamp;
  winamp.playlistDir = &dir;
  winamp.playlist = {song};
  winamp.positionMs = 500;
  TPlayerLink link(winamp);
  link.SetWinampDir(dir.Path());
  TEditorSettings settings;
  TEditorForm form(link, settings);
  form.OpenSong(song);
  form.Show();
  form.FocusRows();
  PumpFor(700);
  // The list by its own handle: another test's window on the shared desktop
  // may hold the focus at any moment.
  HWND list = form.RowsWindow();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(form.Document().Count(), 4);

  // Rows of 20 pixels, the highlighted one 22, inside a frame of 2.
  auto rowsOf = [&](int picked) {
    std::vector<std::pair<int, int>> rows;
    int y = 2;
    for (int i = 0; i < 4; ++i) {
      const int h = i == picked ? 22 : 20;
      rows.emplace_back(y, y + h);
      y += h;
    }
    return rows;
  };
  auto expectRows = [&](int picked, int sung, const char* when) {
    SCOPED_TRACE(when);
    TListPixels pixels(list);
    const auto rows = rowsOf(picked);
    for (int i = 0; i < 4; ++i) {
      const TRowLook look = pixels.Row(rows[i].first, rows[i].second);
      EXPECT_EQ(look.highlighted, i == picked) << "row " << i;
      if (i != picked) EXPECT_EQ(look.marked, i == sung) << "row " << i;
    }
  };
  expectRows(0, -1, "before the first line");

  // The second line picked with the keys, as the user does.
  SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0x01500001);
  SendMessageW(list, WM_KEYUP, VK_DOWN, 0xC1500001);
  PumpFor(200);
  winamp.positionMs = 3500;  // the third line is sung
  PumpFor(700);
  expectRows(1, 2, "the third line sung");
  winamp.positionMs = 4500;
  PumpFor(700);
  expectRows(1, 3, "the fourth line sung");
  EXPECT_EQ(form.Document().Current(), 1);
  form.Hide();
  Application().ProcessMessages();
}

}  // namespace
