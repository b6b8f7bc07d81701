// Lines sung together in the real window: an original and its translation
// share one stamp, and both rows light up, by the list's own state and on
// screen, and stay in view together.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tablist/tablist.h"
#include "tags/tag_fixture.h"
#include "ui/canvas_win32.h"
#include "ui/gdi_win32.h"
#include "window/showlyr.h"
#include "window/window_fixture_win32.h"

namespace cantava {
namespace {

using test::Lyrics3v2Field;
using test::Lyrics3v2Tag;

const test::TID3v1Fields kTag{"Song", "Band", "Record", "1999", "", 13};

// Pairs at 10 and 20 seconds, a single line at 30.
std::string PairedLyrics() {
  return "[00:10]Good morning\r\n[00:10]Bonjour\r\n[00:20]Good night\r\n[00:20]Bonne nuit\r\n"
         "[00:30]The end\r\n";
}

class LinesTogetherTest : public TWindowFixture {
 protected:
  void Song(const std::string& lyrics) {
    const std::string path =
        dir.Write("song.mp3", test::Mp3Bytes(600, Lyrics3v2Tag({Lyrics3v2Field("LYR", lyrics)}), kTag));
    dir.Write("WINAMP.M3U", path + "\r\n");
    winamp.playlistIndex = 0;
  }
  // The lines the list shows as highlighted, by its own state.
  std::vector<int> Marked() const {
    std::vector<int> out;
    TStringsTabLB& list = *form->Lyrics;
    for (int i = 0; i < static_cast<int>(list.Items().Count()); ++i) {
      std::string text;
      bool selected = false, current = false;
      const int row = i - list.TopIndex();
      if (row < 0) continue;
      list.GetRowItem(row, text, selected, current);
      if (selected) out.push_back(i);
    }
    return out;
  }
  // The bands of pixel rows (top, height) that the list paints mostly in
  // its highlight colour.
  std::vector<std::pair<int, int>> HighlightBands() const {
    TStringsTabLB& list = *form->Lyrics;
    TPixelBitmap pixels(list.Width(), list.Height());
    list.PaintTo(pixels.Dc(), 0, 0);
    GdiFlush();
    const COLORREF highlight = ColorToRGB(list.HasFocus() ? list.SelCol() : list.SelNoFocusCol());
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < pixels.Height(); ++y) {
      int filled = 0;
      for (int x = 0; x < pixels.Width(); ++x) filled += pixels.Pixel(x, y) == highlight;
      if (filled * 2 < pixels.Width()) continue;
      if (!bands.empty() && bands.back().first + bands.back().second == y)
        ++bands.back().second;
      else
        bands.emplace_back(y, 1);
    }
    return bands;
  }
  int HighlightHeight() const {
    TStringsTabLB& list = *form->Lyrics;
    return list.HasFocus() ? list.SelItemHeight() : list.SelNoFocItemHeight();
  }
};

TEST_F(LinesTogetherTest, both_lines_of_a_stamp_light_up_and_the_next_pair_replaces_them) {
  Song(PairedLyrics());
  TLyricsForm& w = Open();
  ASSERT_TRUE(w.RefreshTrack(false));
  ASSERT_EQ(w.Lyrics->Items().Count(), 5u);

  TickAt(10);
  EXPECT_EQ(w.Lyrics->ItemIndex(), 0);
  EXPECT_EQ(Marked(), (std::vector<int>{0, 1}));
  std::vector<std::pair<int, int>> bands = HighlightBands();
  ASSERT_EQ(bands.size(), 1u) << "one band over both rows";
  EXPECT_EQ(bands[0].second, 2 * HighlightHeight());
  EXPECT_EQ(w.Lyrics->RowMap().substr(0, 5), "**   ");

  TickAt(20);
  EXPECT_EQ(w.Lyrics->ItemIndex(), 2);
  EXPECT_EQ(Marked(), (std::vector<int>{2, 3}));
  bands = HighlightBands();
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].second, 2 * HighlightHeight());
  EXPECT_EQ(w.Lyrics->RowMap().substr(0, 5), "  ** ");

  TickAt(30);  // a line of its own: lit alone, as in any other file
  EXPECT_EQ(Marked(), (std::vector<int>{4}));
  EXPECT_FALSE(w.Lyrics->MultiSelect());
  bands = HighlightBands();
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].second, HighlightHeight());
}

TEST_F(LinesTogetherTest, a_double_click_on_either_line_of_a_pair_jumps_to_its_stamp) {
  Song(PairedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  TickAt(10);
  w.Lyrics->SetItemIndex(1);
  w.LyricsDblClick(w.Lyrics);
  w.Lyrics->SetItemIndex(3);
  w.LyricsDblClick(w.Lyrics);
  EXPECT_EQ(winamp.Jumps(), (std::vector<std::uintptr_t>{10000, 20000}));
}

TEST_F(LinesTogetherTest, a_pair_far_down_a_long_text_is_kept_in_view_whole) {
  std::string lyrics;
  for (int i = 0; i < 60; ++i) {
    const std::string stamp = "[00:" + std::string(i / 2 < 10 ? "0" : "") + std::to_string(i / 2) + "]";
    lyrics += stamp + "Line " + std::to_string(i) + "\r\n";
  }
  Song(lyrics);
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  ASSERT_EQ(w.Lyrics->Items().Count(), 60u);
  const int page = w.Lyrics->ItemsPerPage();
  ASSERT_GT(page, 2);
  TickAt(20);  // lines 40 and 41
  EXPECT_EQ(Marked(), (std::vector<int>{40, 41}));
  EXPECT_LE(w.Lyrics->TopIndex(), 40);
  EXPECT_GT(w.Lyrics->TopIndex() + page, 41);

  // A page that shrank keeps the whole pair in view once the window is laid out anew.
  w.SetBounds(Settings.Screen_x, Settings.Screen_y, Settings.Screen_xs, Settings.Screen_ys / 2);
  const int smaller = w.Lyrics->ItemsPerPage();
  ASSERT_LT(smaller, page);
  ASSERT_GT(smaller, 2);
  EXPECT_EQ(Marked(), (std::vector<int>{40, 41}));
  EXPECT_LE(w.Lyrics->TopIndex(), 40);
  EXPECT_GT(w.Lyrics->TopIndex() + smaller, 41);
}

BOOL WINAPI NoSystemParameters(UINT, UINT, PVOID, UINT) {
  return TRUE;
}

TEST_F(LinesTogetherTest, the_pair_stays_lit_in_the_full_screen_band_and_back_in_the_window) {
  Settings.ImageText = 1;  // the lyrics in a band below the picture
  Song(PairedLyrics());
  TLyricsForm& w = Open();
  w.SetSystemParameters(&NoSystemParameters);
  w.RefreshTrack(false);
  TickAt(10);
  ASSERT_EQ(Marked(), (std::vector<int>{0, 1}));
  w.ImageDblClick(w.btnImages);
  ASSERT_NE(w.FullScreenForm(), nullptr);
  EXPECT_EQ(w.Lyrics->ItemIndex(), 0);
  EXPECT_EQ(Marked(), (std::vector<int>{0, 1}));
  w.ImageDblClick(w.btnImages);  // the same toggle as a double click on the picture
  Application().ProcessMessages();
  ASSERT_EQ(w.FullScreenForm(), nullptr);
  EXPECT_EQ(Marked(), (std::vector<int>{0, 1}));
}

TEST_F(LinesTogetherTest, a_file_of_one_line_per_stamp_keeps_the_list_as_it_was) {
  Song("[00:10]One\r\n[00:20]Two\r\n[00:30]Three\r\n");
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  for (int s : {10, 20}) {
    TickAt(s);
    EXPECT_FALSE(w.Lyrics->MultiSelect());
  }
  EXPECT_EQ(Marked(), (std::vector<int>{1}));
  EXPECT_EQ(HighlightBands().size(), 1u);
  EXPECT_EQ(HighlightBands()[0].second, HighlightHeight());
}

TEST_F(LinesTogetherTest, the_next_track_starts_without_the_pair_of_the_one_before) {
  Song(PairedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  TickAt(10);
  ASSERT_TRUE(w.Lyrics->MultiSelect());
  Song("[00:10]One\r\n[00:20]Two\r\n");
  winamp.lengthSec = 123;  // another song
  TickAt(1);
  EXPECT_FALSE(w.Lyrics->MultiSelect());
  EXPECT_TRUE(Marked().empty());
}

}  // namespace
}  // namespace cantava
