// The 32-bit scroll bar over the system's window class.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tablist_fixture_win32.h"
#include "util/errors.h"

using namespace cantava;
using namespace cantava::test;

namespace {

class Scroll32Test : public THostedTest {
 protected:
  Scroll32Test() : THostedTest(300, 300) {}
  void SetUp() override {
    bar = &Make<TScrollbar32>(10, 10, 16, 200);
    ShowHost(*bar);
  }
  // Asks the window itself for its range, page and position, so that tests can tell what reached
  // Windows from what the component stores. GetScrollInfo needs the structure's size filled in
  // beforehand.
  SCROLLINFO Info() {
    SCROLLINFO si{sizeof si, SIF_ALL};
    GetScrollInfo(bar->Handle(), SB_CTL, &si);
    return si;
  }

  TScrollbar32* bar = nullptr;
};

TEST_F(Scroll32Test, a_new_bar_is_a_vertical_system_scroll_bar_with_the_documented_range) {
  // The defaults are read from a second bar, because SetUp has already given the first one its own
  // bounds; the window checks below use the first, whose window exists.
  TScrollbar32& fresh = MakeComponent<TScrollbar32>(host);
  EXPECT_EQ(fresh.Width(), GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(fresh.Height(), GetSystemMetrics(SM_CYVSCROLL));
  EXPECT_EQ(fresh.Kind(), sbVertical);
  EXPECT_EQ(fresh.Min(), 0);
  EXPECT_EQ(fresh.Max(), 100);
  EXPECT_TRUE(fresh.TabStop());
  char cls[32] = {};
  GetClassNameA(bar->Handle(), cls, sizeof cls);
  EXPECT_NE(std::string(cls).find("SCROLLBAR"), std::string::npos);  // the system class, superclassed
  EXPECT_TRUE(GetWindowLongA(bar->Handle(), GWL_STYLE) & SBS_VERT);
}

TEST_F(Scroll32Test, range_page_and_position_reach_the_window_in_32_bits) {
  // The arguments are position, minimum, maximum and page size.
  bar->SetParams(0, 0, 5000000, 100);
  // The highest position is 5000000 - 100 + 1 = 4999901, so this request is 49 too high and is cut
  // back.
  bar->SetPosition(4999950);
  SCROLLINFO si = Info();
  EXPECT_EQ(si.nMax, 5000000);
  EXPECT_EQ(si.nPage, 100u);
  EXPECT_EQ(si.nPos, 4999901);  // max - page + 1
  EXPECT_EQ(bar->Position(), 4999901);
  bar->SetMax(999);
  bar->SetPageSize(20);
  bar->SetPosition(990);
  // The same rule on the smaller range: 999 - 20 + 1 = 980.
  EXPECT_EQ(bar->Position(), 980);
  bar->SetPageSize(5000);
  // The page can be no larger than the whole range, and 0 to 999 holds 1000 positions.
  EXPECT_EQ(bar->PageSize(), 1000u);
}

TEST_F(Scroll32Test, max_below_min_raises_and_leaves_the_bar_unchanged) {
  bar->SetParams(10, 0, 50, 5);
  try {
    bar->SetMax(-1);
    // Reached only when SetMax did not raise.
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Max<Min");
  }
  // The component's value and the window's are both checked, since the refusal has to come before
  // either is changed.
  EXPECT_EQ(bar->Max(), 50);
  EXPECT_EQ(Info().nMax, 50);
  EXPECT_EQ(bar->Position(), 10);
}

TEST_F(Scroll32Test, change_fires_only_when_the_position_moves) {
  int changes = 0;
  bar->OnChange = [&](TComponent*) { ++changes; };
  bar->SetPosition(5);
  bar->SetPosition(5);
  // A wider range leaves position 5 valid, so neither this call nor the repeated 5 counts as a
  // change.
  bar->SetMax(200);
  EXPECT_EQ(changes, 1);
}

TEST_F(Scroll32Test, scroll_messages_step_by_the_changes_and_the_handler_may_replace_the_position) {
  bar->SetParams(50, 0, 1000, 10);
  bar->SetSmallChange(3);
  bar->SetLargeChange(40);
  std::vector<TScrollCode> codes;
  // The position is passed by reference, and what the handler leaves in it is what the bar takes.
  bar->OnScroll = [&](TComponent*, TScrollCode code, int& pos) {
    codes.push_back(code);
    if (code == scBottom) pos = 7;
  };
  HWND wnd = bar->Handle();
  // A scroll bar notifies its parent, so the messages go to the host with the bar's handle in
  // LPARAM, and the host has to pass them on to the bar.
  SendMessageA(host.Handle(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(wnd));
  EXPECT_EQ(bar->Position(), 53);
  SendMessageA(host.Handle(), WM_VSCROLL, SB_PAGEUP, reinterpret_cast<LPARAM>(wnd));
  EXPECT_EQ(bar->Position(), 13);
  SendMessageA(host.Handle(), WM_VSCROLL, SB_PAGEUP, reinterpret_cast<LPARAM>(wnd));
  // 53 - 40 gives 13, and 13 - 40 would be -27, which stops at the minimum; the code is still
  // reported as scPageUp.
  EXPECT_EQ(bar->Position(), 0);
  SendMessageA(host.Handle(), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(wnd));
  // The bottom would be 1000 - 10 + 1 = 991, but the handler has put 7 in its place.
  EXPECT_EQ(bar->Position(), 7);
  EXPECT_EQ(codes, (std::vector<TScrollCode>{scLineDown, scPageUp, scPageUp, scBottom}));
}

TEST_F(Scroll32Test, dragging_the_thumb_over_a_million_reports_exact_track_positions) {
  bar->SetParams(0, 0, 1000000, 1);
  std::vector<std::pair<TScrollCode, int>> seen;
  bar->OnScroll = [&](TComponent*, TScrollCode code, int& pos) { seen.emplace_back(code, pos); };
  int arrow = GetSystemMetrics(SM_CYVSCROLL);
  HWND wnd = bar->Handle();
  int x = 8, y = arrow + 2;  // on the thumb at the top of the track
  // The system's scroll bar tracks the thumb in a loop of its own that reads
  // the queue: the moves and the release wait there before the press.
  PostMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 50));
  // The bar is 200 pixels high with its arrows, so 100 pixels down is more than half of the track
  // and stands for over 500000 positions, far beyond 16 bits.
  PostMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 100));
  PostMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y + 100));
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  Pump();
  int lastTrack = -1;
  for (auto& [code, pos] : seen)
    if (code == scTrack) lastTrack = pos;
  ASSERT_GT(lastTrack, 65535) << "no track position above 16 bits was seen";
  // The exact value is what the window reports, not a 16-bit message field.
  EXPECT_EQ(bar->Position(), lastTrack);
  auto released = std::find_if(seen.begin(), seen.end(), [](auto& e) { return e.first == scPosition; });
  // The release report is compared only when one arrived; the final position is checked either
  // way.
  if (released != seen.end()) EXPECT_EQ(released->second, lastTrack);
  EXPECT_EQ(Info().nPos, lastTrack);
}

TEST_F(Scroll32Test, changing_kind_swaps_width_and_height) {
  bar->SetBounds(0, 0, 16, 100);
  bar->SetKind(sbHorizontal);
  EXPECT_EQ(bar->Width(), 100);
  EXPECT_EQ(bar->Height(), 16);
  // The handle is asked for again after the change instead of being kept from before, so the style
  // is read from the bar's current window.
  EXPECT_TRUE((GetWindowLongA(bar->Handle(), GWL_STYLE) & SBS_VERT) == 0);
}

}  // namespace
