// The splitter in a real window: mouse messages to its parent, Esc to the
// focused control, alignment of the neighbours afterwards.
#include "pictures/Splitter.h"

#include <gtest/gtest.h>

#include <memory>

#include "paint_probe_win32.h"
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"

namespace cantava {
namespace {

// MAKELPARAM keeps the low 16 bits of each coordinate, so a negative y such as -500 travels as
// 0xFE0C and has to be sign-extended by whoever unpacks it.
LPARAM At(int x, int y) {
  return MAKELPARAM(x, y);
}

// A borderless form of 400 x 300 with a top panel, a 2-pixel bar below it
// and a client-aligned panel: the full-screen arrangement.
struct SplitterWindow : ::testing::Test {
  // The bounds add up without a gap: the top panel fills rows 0 to 64, the bar rows 65 and 66, and
  // the client panel starts at 67. The tests compute their mouse positions from these numbers, so
  // changing one here means changing them there.
  void SetUp() override {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 400, 300);
    top.SetBounds(0, 0, 400, 65);
    top.SetAlign(alTop);
    top.SetParent(&form);
    // A new splitter is aligned left, so it needs alTop before it can act on the panel above it.
    bar.SetAlign(alTop);
    bar.SetBounds(0, 65, 400, 2);
    bar.SetParent(&form);
    rest.SetAlign(alClient);
    rest.SetParent(&form);
    rest.SetTabStop(true);
    bar.OnMoved = [this](TComponent*) { ++moved; };
    form.Show();
    // Esc reaches the drag through the focused control, so the key tests depend on this panel
    // having the focus, and the form has to be shown first.
    rest.SetFocus();
    // Records the keys that get through to the control's own handler; a key the drag takes for
    // itself leaves lastKey unchanged.
    rest.OnKeyDown = [this](TComponent*, TKeyCode& key, TShiftState) { lastKey = key; };
  }
  HWND Wnd() { return form.Handle(); }
  // The bar has no window of its own, so the press goes to the form, in the form's client
  // coordinates. SendMessageA returns after the message is handled, so a test can check the result
  // at once.
  void Press(int x, int y, UINT msg = WM_LBUTTONDOWN, WPARAM mk = MK_LBUTTON) {
    SendMessageA(Wnd(), msg, mk, At(x, y));
  }
  void Move(int x, int y) { SendMessageA(Wnd(), WM_MOUSEMOVE, MK_LBUTTON, At(x, y)); }
  void Release(int x, int y) { SendMessageA(Wnd(), WM_LBUTTONUP, 0, At(x, y)); }
  // Goes to the focused panel's window, not the form's; the final 1 is the key's repeat count.
  void Key(WPARAM vk) { SendMessageA(rest.Handle(), WM_KEYDOWN, vk, 1); }

  // Declared first and therefore destroyed last, after the panels and the bar that name it as
  // their owner and parent.
  TForm form{nullptr};
  TPanel top{&form};
  TZubSplitter bar{&form};
  TPanel rest{&form};
  int moved = 0;
  TKeyCode lastKey = 0;
};

// The press is at row 66 and the release at row 166, so the panel grows by 100, from 65 to 165.
// The 2-pixel bar then sits at 165, and the remaining panel runs from 167 to 300, which is 133
// rows.
TEST_F(SplitterWindow, dragging_down_resizes_the_top_panel_and_the_rest_follows) {
  EXPECT_EQ(bar.FindResizeTarget(), &top);
  Press(200, 66);
  EXPECT_EQ(bar.ResizeTarget(), &top);
  Move(200, 166);
  EXPECT_EQ(bar.PendingSize(), 165);
  EXPECT_EQ(top.Height(), 65) << "nothing changes before the release";
  Release(200, 166);
  EXPECT_EQ(top.Height(), 165);
  EXPECT_EQ(bar.Top(), 165);
  EXPECT_EQ(rest.Top(), 167);
  EXPECT_EQ(rest.Height(), 300 - 167);
  EXPECT_EQ(bar.ResizeTarget(), nullptr);
  EXPECT_EQ(moved, 1);
}

// The upper limit is 300 - 32 = 268, which leaves 30 rows for the last panel once the 2-pixel bar
// is taken off.
TEST_F(SplitterWindow, the_top_panel_stays_between_30_and_client_height_less_32) {
  Press(200, 66);
  Move(200, 2000);
  EXPECT_EQ(bar.PendingSize(), 300 - 32);
  Release(200, 2000);
  EXPECT_EQ(top.Height(), 268);
  EXPECT_EQ(rest.Height(), 30);

  // The bar now covers rows 268 and 269, so this press hits its second row. The move asks for 268
  // - 769 = -501, which is raised to the minimum of 30.
  Press(200, 269);
  Move(200, -500);
  Release(200, -500);
  EXPECT_EQ(top.Height(), 30);
  EXPECT_EQ(moved, 2);
}

TEST_F(SplitterWindow, esc_gives_the_drag_up_through_the_active_controls_key_handler) {
  ASSERT_EQ(form.ActiveControl(), &rest);
  Press(200, 66);
  Move(200, 120);
  ASSERT_TRUE(bar.DragLineShown());
  Key('A');
  EXPECT_EQ(lastKey, 'A') << "other keys reach the control's own handler";
  EXPECT_NE(bar.ResizeTarget(), nullptr);
  Key(VK_ESCAPE);
  EXPECT_EQ(bar.ResizeTarget(), nullptr);
  EXPECT_FALSE(bar.DragLineShown()) << "line erased";
  // Giving up a drag still raises OnMoved once, so a handler cannot take the event as proof that a
  // size changed.
  EXPECT_EQ(moved, 1);
  EXPECT_NE(lastKey, VK_ESCAPE) << "Esc went to the drag, not to the control";
  Release(200, 120);
  EXPECT_EQ(top.Height(), 65) << "no size change";
  EXPECT_EQ(moved, 1) << "the release after Esc is no second drag end";
  Key(VK_ESCAPE);
  EXPECT_EQ(lastKey, VK_ESCAPE) << "the control has its handler back";
}

TEST_F(SplitterWindow, cancelling_gives_the_drag_up_as_esc_does_and_without_a_drag_does_nothing) {
  // No press came before this, so the call must leave the counter alone; the same call during a
  // drag raises it to 1.
  bar.CancelDrag();
  EXPECT_EQ(moved, 0) << "no drag, no end of one";
  Press(200, 66);
  Move(200, 120);
  ASSERT_TRUE(bar.Dragging());
  bar.CancelDrag();
  EXPECT_FALSE(bar.Dragging());
  EXPECT_FALSE(bar.DragLineShown());
  EXPECT_EQ(moved, 1);
  Release(200, 120);
  EXPECT_EQ(top.Height(), 65);
  Key(VK_ESCAPE);
  EXPECT_EQ(lastKey, VK_ESCAPE) << "the control has its handler back";
}

TEST_F(SplitterWindow, the_drag_line_is_drawn_inverted_and_leaves_no_trace) {
  // Forces any pending paint out first; otherwise the pixel read as the starting colour could be
  // one that was not drawn yet.
  UpdateWindow(Wnd());
  // drawn over the children, as the drag line is
  HDC dc = GetDCEx(Wnd(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  const COLORREF before = GetPixel(dc, 200, 120);
  Press(200, 66);
  Move(200, 120);  // the line now covers rows 119 and 120
  const COLORREF during = GetPixel(dc, 200, 120);
  // Brings the line back to its starting row, so row 120 has to be restored by a second inversion,
  // and the release then covers a distance of zero.
  Move(200, 66);
  Release(200, 66);  // back where it started: no size change
  const COLORREF after = GetPixel(dc, 200, 120);
  ReleaseDC(Wnd(), dc);
  // The XOR flips all 24 colour bits, so 0xC0C0C0 would read 0x3F3F3F; inverting again gives the
  // old colour back without it having been saved.
  EXPECT_EQ(during, before ^ 0xFFFFFF);
  EXPECT_EQ(after, before);
  EXPECT_EQ(top.Height(), 65);
}

TEST_F(SplitterWindow, right_and_middle_buttons_start_no_drag) {
  Press(200, 66, WM_RBUTTONDOWN, MK_RBUTTON);
  EXPECT_EQ(bar.ResizeTarget(), nullptr);
  SendMessageA(Wnd(), WM_RBUTTONUP, 0, At(200, 66));
  Press(200, 66, WM_MBUTTONDOWN, MK_MBUTTON);
  EXPECT_EQ(bar.ResizeTarget(), nullptr);
  SendMessageA(Wnd(), WM_MBUTTONUP, 0, At(200, 66));
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(top.Height(), 65);
}

TEST_F(SplitterWindow, a_bar_without_a_neighbour_on_its_side_does_nothing) {
  top.Hide();  // the bar now touches nothing above it
  form.Realign();
  bar.SetTop(0);
  EXPECT_EQ(bar.FindResizeTarget(), nullptr);
  Press(200, bar.Top() + 1);
  Move(200, 150);
  Release(200, 150);
  EXPECT_EQ(moved, 0);
}

TEST_F(SplitterWindow, destroyed_mid_drag_it_gives_the_key_handler_back) {
  // It has no owner, so the test alone decides when it dies and can destroy it while the form is
  // still alive.
  auto second = std::make_unique<TZubSplitter>(nullptr);
  second->SetAlign(alTop);
  second->SetBounds(0, 67, 400, 2);
  second->SetParent(&form);
  int secondMoved = 0;
  second->OnMoved = [&](TComponent*) { ++secondMoved; };
  form.Realign();
  // Realign may have moved the bar, so the press is computed from its actual top.
  Press(200, second->Top() + 1);
  ASSERT_NE(second->ResizeTarget(), nullptr);
  // Destruction has to end the drag silently: OnMoved is not raised, and the focused panel's key
  // handler is put back, or the next Esc would not reach it.
  second.reset();
  EXPECT_EQ(secondMoved, 0);
  Key(VK_ESCAPE);
  EXPECT_EQ(lastKey, VK_ESCAPE);
}

TEST(ZubSplitter, starts_as_a_three_pixel_left_bar_with_a_bevel) {
  TZubSplitter bar(nullptr);
  EXPECT_EQ(bar.Align(), alLeft);
  EXPECT_EQ(bar.Width(), 3);
  EXPECT_EQ(bar.Cursor(), crHSplit);
  EXPECT_EQ(bar.MinSize(), 30);
  EXPECT_TRUE(bar.Beveled());
  EXPECT_TRUE(bar.ParentColor());
}

TEST(ZubSplitter, bar_aligned_none_or_client_has_no_target) {
  TWinControl form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  TCustomControl left(nullptr);
  left.SetBounds(0, 0, 50, 100);
  left.SetParent(&form);
  // The left control ends at x = 50, exactly where the bar begins, so a neighbour does touch it;
  // the alignment alone must rule out a target.
  for (TAlign a : {alNone, alClient}) {
    TZubSplitter bar(nullptr);
    bar.SetAlign(a);
    bar.SetParent(&form);
    bar.SetBounds(50, 0, 3, 100);
    EXPECT_EQ(bar.FindResizeTarget(), nullptr);
  }
}

// A bottom panel under a bottom-aligned bar: releasing moves its top edge and
// keeps its bottom edge at the bottom of the window.
TEST(ZubSplitter, a_bottom_neighbour_keeps_its_far_edge) {
  // At the bottom the direction is reversed: dragging from row 138 up to 118 adds 20 to the
  // panel's 60. Its top becomes 200 - 80 = 120, the 3-pixel bar goes to 117, and the client
  // control keeps the 117 rows above.
  TWinControl form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  TCustomControl main(nullptr), bottom(nullptr);
  TZubSplitter bar(nullptr);
  main.SetAlign(alClient);
  main.SetParent(&form);
  bottom.SetBounds(0, 140, 300, 60);
  bottom.SetAlign(alBottom);
  bottom.SetParent(&form);
  bar.SetBounds(0, 137, 300, 3);
  bar.SetAlign(alBottom);
  bar.SetParent(&form);
  form.Realign();
  ASSERT_EQ(bottom.Top(), 140);
  ASSERT_EQ(bar.Top(), 137);
  ASSERT_EQ(bar.FindResizeTarget(), &bottom);

  ShowWindow(form.Handle(), SW_SHOWNORMAL);
  SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 138));
  SendMessageA(form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 118));
  EXPECT_EQ(bar.PendingSize(), 80);
  SendMessageA(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 118));
  EXPECT_EQ(bottom.Top(), 120);
  EXPECT_EQ(bottom.Top() + bottom.Height(), 200);
  EXPECT_EQ(bar.Top(), 117);
  EXPECT_EQ(main.Height(), 117);
}

TEST(ZubSplitter, paints_its_colour_with_a_light_and_a_dark_line_when_beveled) {
  TZubSplitter bar(nullptr);
  bar.SetBounds(0, 0, 3, 20);
  // ParentColor starts out true, so it is switched off for the bar's own colour to be the one
  // tested.
  bar.SetParentColor(false);
  bar.SetColor(clGray);
  test::TPaintProbe probe(3, 20);
  probe.Paint(bar);
  EXPECT_EQ(probe.At(0, 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(probe.At(1, 10), ColorToRGB(clGray));
  EXPECT_EQ(probe.At(2, 10), ColorToRGB(clBtnHighlight));
  bar.SetBeveled(false);
  probe.Paint(bar);
  // The probe refills its bitmap before each paint, so 60 grey pixels mean that the plain bar
  // covers its whole area and no bevel line is left from the first paint.
  EXPECT_EQ(probe.Count(ColorToRGB(clGray)), 3 * 20);
}

}  // namespace
}  // namespace cantava
