/*
 * Runs the control classes against real Win32 windows: layout, reparenting, painting, input,
 * reflected notifications, fonts and canvases. A test usually builds a THost, gives it children
 * with MakeComponent and SetParent, and then sends messages straight to the window procedure or
 * paints into a TDib and reads single pixels back. Those pixels compare as COLORREF values, blue
 * in the high byte, so red is 0x0000FF and navy 0x800000. Application() is shared by the tests, so
 * a handler set on it has to be cleared again and faults caused on purpose have to be taken.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/fault_watch_win32.h"
#include "ui/canvas_win32.h"
#include "ui/controls_win32.h"
#include "ui/text_metrics_win32.h"
#include "ui_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// A custom control that paints a frame and a fill, and counts its paints.
struct TBox : TCustomControl {
  using TCustomControl::TCustomControl;
  int paints = 0;
  void Paint() override {
    ++paints;
    TRect r = ClientRect();
    // Frame3D narrows r by the 2 pixels it draws on each side, so the fill below covers only what
    // is inside the frame and leaves the frame visible.
    Frame3D(Canvas(), r, clBlack, clWhite, 2);
    Canvas().Brush().SetColor(clNavy);
    Canvas().FillRect(r);
  }
};

// A windowless control that tries to paint far beyond its bounds.
struct TSpot : TGraphicControl {
  using TGraphicControl::TGraphicControl;
  void Paint() override {
    Canvas().Brush().SetColor(clRed);
    // The rectangle is 2000 pixels each way, so only clipping to the control's own bounds can keep
    // the red from covering the parent and its other children.
    Canvas().FillRect(Rect(-1000, -1000, 1000, 1000));
  }
};

TEST(Alignment, panels_take_top_bottom_and_client_bands_and_follow_a_resize) {
  THost host(nullptr, 300, 400);
  host.HandleNeeded();
  TWinControl& top = MakeComponent<TWinControl>(host);
  TWinControl& bottom = MakeComponent<TWinControl>(host);
  TWinControl& client = MakeComponent<TWinControl>(host);
  TWinControl& second = MakeComponent<TWinControl>(host);
  for (TWinControl* c : {&top, &bottom, &client, &second}) c->SetParent(&host);
  top.SetHeight(32);
  top.SetAlign(alTop);
  // The top of 100 places this band below the first one, and its height of 129 is kept while its
  // width is stretched. It therefore runs from 32 to 32 + 129 = 161, and the client band gets what
  // is left above the bottom band, 161 to 400 - 20 = 380.
  second.SetBounds(0, 100, 10, 129);
  second.SetAlign(alTop);
  bottom.SetHeight(20);
  bottom.SetAlign(alBottom);
  client.SetAlign(alClient);

  EXPECT_EQ(top.BoundsRect(), Rect(0, 0, 300, 32));
  EXPECT_EQ(second.BoundsRect(), Rect(0, 32, 300, 161));
  EXPECT_EQ(bottom.BoundsRect(), Rect(0, 380, 300, 400));
  EXPECT_EQ(client.BoundsRect(), Rect(0, 161, 300, 380));
  // The windows are where the objects say.
  RECT r;
  GetWindowRect(client.Handle(), &r);
  // GetWindowRect answers in screen coordinates. Mapping the RECT as two points turns them into
  // the host's client coordinates, the ones BoundsRect uses.
  MapWindowPoints(HWND_DESKTOP, host.Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.top, 161);
  EXPECT_EQ(r.bottom, 380);

  host.SetBounds(10, 10, 200, 300);
  EXPECT_EQ(top.BoundsRect(), Rect(0, 0, 200, 32));
  EXPECT_EQ(bottom.BoundsRect(), Rect(0, 280, 200, 300));
  EXPECT_EQ(client.BoundsRect(), Rect(0, 161, 200, 280));

  // A hidden band gives its room to the others; a taller one takes more.
  second.Hide();
  EXPECT_EQ(client.BoundsRect(), Rect(0, 32, 200, 280));
  top.SetHeight(50);
  EXPECT_EQ(client.BoundsRect(), Rect(0, 50, 200, 280));
}

TEST(Reparenting, a_control_moves_to_another_parent_and_owner_with_its_window) {
  THost first(nullptr, 300, 200), second(nullptr, 500, 100);
  first.HandleNeeded();
  second.HandleNeeded();
  TBox& box = MakeComponent<TBox>(first);
  box.SetParent(&first);
  box.SetAlign(alClient);
  HWND wnd = box.Handle();
  EXPECT_EQ(GetParent(wnd), first.Handle());
  EXPECT_EQ(box.BoundsRect(), Rect(0, 0, 300, 200));

  box.SetParent(&second);
  // Owner and parent are separate links, so moving the window to another parent leaves the owner
  // to be changed by a call of its own.
  box.ChangeOwner(&second);
  EXPECT_EQ(box.Handle(), wnd);  // the same window, moved
  EXPECT_EQ(GetParent(wnd), second.Handle());
  EXPECT_EQ(box.BoundsRect(), Rect(0, 0, 500, 100));
  EXPECT_EQ(first.ControlCount(), 0u);
  EXPECT_EQ(second.ControlCount(), 1u);
  EXPECT_EQ(box.Owner(), &second);
}

TEST(Reparenting, a_window_made_before_its_parent_had_one_is_made_with_it) {
  THost host;
  TBox& box = MakeComponent<TBox>(host);
  box.SetParent(&host);
  box.SetBounds(5, 6, 50, 40);
  // Until the parent has a window the bounds live only in the object. Making the host's window
  // then makes the child's as well, without a call on the child.
  EXPECT_FALSE(box.HandleAllocated());
  host.HandleNeeded();
  ASSERT_TRUE(box.HandleAllocated());
  EXPECT_EQ(GetParent(box.Handle()), host.Handle());
  EXPECT_EQ(TWinControl::FromHandle(box.Handle()), &box);
}

TEST(Painting, a_custom_control_paints_on_its_canvas_and_a_graphic_child_stays_in_its_bounds) {
  THost host(nullptr, 100, 80);
  TBox& box = MakeComponent<TBox>(host);
  box.SetParent(&host);
  box.SetBounds(10, 10, 40, 30);
  TSpot& spot = MakeComponent<TSpot>(host);
  spot.SetParent(&host);
  spot.SetBounds(60, 20, 10, 10);
  host.HandleNeeded();

  TDib dib(100, 80);
  // Painting goes into a memory bitmap, so the host is never shown and nothing on the screen can
  // cover the pixels checked below.
  host.PaintTo(dib.Dc(), 0, 0);
  EXPECT_EQ(dib.At(0, 0), 0x00FF00u);    // the host's colour
  // The box covers x 10 to 49 and y 10 to 39. Its frame of 2 takes 10 and 11 at the top left and
  // the last two pixels at the bottom right, so navy runs from (12, 12) to (47, 37).
  EXPECT_EQ(dib.At(10, 10), 0x000000u);  // frame, top left
  EXPECT_EQ(dib.At(11, 11), 0x000000u);
  EXPECT_EQ(dib.At(49, 39), 0xFFFFFFu);  // frame, bottom right
  EXPECT_EQ(dib.At(12, 12), 0x800000u);  // inside: navy
  EXPECT_EQ(dib.At(47, 37), 0x800000u);
  EXPECT_EQ(dib.CountOf(0x0000FF, RECT{0, 0, 100, 80}), 100);  // only its 10 x 10
  EXPECT_EQ(dib.At(60, 20), 0x0000FFu);
  EXPECT_EQ(dib.At(70, 20), 0x00FF00u);
  EXPECT_GE(box.paints, 1);
}

TEST(Painting, a_shown_window_gets_real_paint_messages_without_erasing) {
  THost host(nullptr, 100, 80);
  TBox& box = MakeComponent<TBox>(host);
  box.SetParent(&host);
  box.SetBounds(0, 0, 50, 50);
  ShowWindow(host.Handle(), SW_SHOWNA);
  UpdateWindow(host.Handle());
  // Showing may paint more than once, so the count is taken here and the later check asks for
  // exactly one more. UpdateWindow delivers the paint before it returns, so no message loop is
  // needed.
  const int before = box.paints;
  EXPECT_GE(before, 1);
  box.Invalidate();
  UpdateWindow(box.Handle());
  EXPECT_EQ(box.paints, before + 1);
  // A nonzero answer tells Windows that the background is dealt with, so it is not filled before
  // each paint.
  EXPECT_EQ(box.Perform(WM_ERASEBKGND, 0, 0), 1);
}

// Records what reaches it, with the platform's buttons and shift state.
struct TRecorder : TGraphicControl {
  using TGraphicControl::TGraphicControl;
  std::vector<std::string> log;
};

// Packs a point as mouse messages carry it, x in the low word and y in the high word.
LPARAM At(int x, int y) {
  return MAKELPARAM(x, y);
}

TEST(Mouse, a_windowless_child_gets_the_mouse_in_its_own_coordinates_and_holds_it_while_pressed) {
  THost host;
  TRecorder& rec = MakeComponent<TRecorder>(host);
  rec.SetParent(&host);
  rec.SetBounds(20, 30, 40, 20);
  rec.OnMouseDown = [&](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
    rec.log.push_back("down " + std::to_string(b) + " " + std::to_string(sh) + " " + std::to_string(x) + "," +
                      std::to_string(y));
  };
  rec.OnMouseUp = [&](TComponent*, TMouseButton b, TShiftState, int x, int y) {
    rec.log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  rec.OnMouseMove = [&](TComponent*, TShiftState sh, int x, int y) {
    rec.log.push_back("move " + std::to_string(sh) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  rec.OnClick = [&](TComponent* s) { rec.log.push_back(s == &rec ? "click" : "click?"); };
  rec.OnDblClick = [&](TComponent*) { rec.log.push_back("dblclick"); };
  HWND wnd = host.Handle();

  // The recorder has no window, so the host receives the message and passes it on less the child's
  // origin: (25, 35) becomes (5, 5). The capture is held the same way, by the host's window for
  // the system and by the child among the host's controls.
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(25, 35));
  EXPECT_TRUE(rec.MouseCapture());
  EXPECT_EQ(GetCapture(), wnd);
  SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, At(30, 40));
  // Released outside: no click, but the captured child still gets the release.
  SendMessageA(wnd, WM_LBUTTONUP, 0, At(200, 150));
  EXPECT_FALSE(rec.MouseCapture());
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(21, 31));
  SendMessageA(wnd, WM_LBUTTONUP, 0, At(22, 32));
  // Windows sends this message in place of the second button press, so the child has to turn it
  // into both a double click and a press.
  SendMessageA(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, At(22, 32));
  SendMessageA(wnd, WM_LBUTTONUP, 0, At(22, 32));
  SendMessageA(wnd, WM_RBUTTONDOWN, MK_RBUTTON, At(5, 5));  // on the host, not the child

  // The shift state is a sum of flags: 9 is the left button (8) with Shift (1), and 72 is the left
  // button with the double-click flag (64). The release at (200, 150) is logged as 180,120, since
  // a captured point may lie outside the 40 by 20 control. The right press at (5, 5) misses the
  // child and leaves no entry.
  const std::vector<std::string> want = {
      // The release after a double click is no second click.
      "down 0 9 5,5", "move 8 10,10", "up 180,120",    "down 0 8 1,1", "click",
      "up 2,2",       "dblclick",     "down 0 72 2,2", "up 2,2",
  };
  EXPECT_EQ(rec.log, want);
}

struct TKeyed : TCustomControl {
  using TCustomControl::TCustomControl;
  // Claims all keys but Tab for the control itself, among them the Down arrow sent in the test
  // below.
  bool WantSpecialKey(TKeyCode key, TShiftState) override { return key != VK_TAB; }
};

TEST(Keyboard, key_handlers_see_virtual_keys_and_can_consume_them) {
  THost host;
  TKeyed& c = MakeComponent<TKeyed>(host);
  c.SetParent(&host);
  std::vector<std::string> log;
  c.OnKeyDown = [&](TComponent*, TKeyCode& key, TShiftState) {
    log.push_back("down " + std::to_string(key));
    // The key arrives by reference, and setting it to 0 consumes it. That affects this message
    // only: the WM_KEYUP sent later still reports 40. Messages sent directly skip
    // TranslateMessage, which is why the test sends WM_CHAR itself.
    if (key == VK_DOWN) key = 0;
  };
  c.OnKeyPress = [&](TComponent*, char& ch) {
    log.push_back(std::string("press ") + ch);
    if (ch == 'x') ch = 0;
  };
  c.OnKeyUp = [&](TComponent*, TKeyCode& key, TShiftState) { log.push_back("up " + std::to_string(key)); };
  HWND wnd = c.Handle();
  SendMessageA(wnd, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(wnd, WM_CHAR, 'x', 0);
  SendMessageA(wnd, WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"down 40", "press x", "up 40"}));
}

struct TThrower : TCustomControl {
  using TCustomControl::TCustomControl;
  void Paint() override { throw std::runtime_error("paint failed"); }
};

TEST(WindowProcedure, an_exception_in_a_handler_is_reported_and_never_escapes) {
  THost host;
  TThrower& t = MakeComponent<TThrower>(host);
  t.SetParent(&host);
  t.SetBounds(0, 0, 20, 20);
  t.OnClick = [](TComponent*) { throw std::logic_error("click failed"); };
  std::vector<std::string> seen;
  // The handler holds a reference to the local seen and Application() outlives the test, so it is
  // reset to nullptr before the test ends.
  Application().OnException = [&](const std::string& m) { seen.push_back(m); };
  HWND wnd = t.Handle();
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
  SendMessageA(wnd, WM_LBUTTONUP, 0, At(1, 1));
  TDib dib(20, 20);
  SendMessageA(wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.Dc()), PRF_CLIENT);
  Application().OnException = nullptr;
  EXPECT_EQ(seen, (std::vector<std::string>{"click failed", "paint failed"}));
  EXPECT_TRUE(IsWindow(wnd));
  // Both are in the record, at the window procedure's guard, and reached the watch.
  const std::vector<TCaughtFault> caught = Application().Faults().Take();
  ASSERT_EQ(caught.size(), 2u);
  EXPECT_TRUE(caught[1].where.starts_with("src/ui/window_proc_win32.cpp:")) << caught[1].where;
  // Taking the faults also clears them from the watch, which would otherwise fail this test for
  // exceptions it raised on purpose.
  EXPECT_EQ(TakeFaultsSeen().size(), 2u);
}

// A standard push button, superclassed: its notification comes back to its own object.
struct TPush : TWinControl {
  explicit TPush(TComponent* owner) : TWinControl(owner) { SetControlStyle(0); }
  int commands = 0;
  // The base class fills p first. The class name is then replaced by the system's, while the
  // button style is added to the flags already there.
  void CreateParams(TCreateParams& p) override {
    TWinControl::CreateParams(p);
    p.ClassName = "BUTTON";
    p.Style |= BS_PUSHBUTTON;
  }
  // Called when the parent's window hands a WM_COMMAND back to the control that sent it. True
  // means the code was used, and anything other than a click is left to the default handling.
  bool CommandNotify(unsigned code) override {
    if (code != BN_CLICKED) return false;
    ++commands;
    Click();
    return true;
  }
  std::vector<unsigned> notified;
  bool Notify(const NMHDR& header) override {
    notified.push_back(header.code);
    return header.code == 7;
  }
};

TEST(Reflection, a_child_notification_reaches_the_childs_own_object) {
  THost host;
  TPush& push = MakeComponent<TPush>(host);
  push.SetParent(&host);
  push.SetBounds(0, 0, 80, 24);
  push.SetCaption("OK");
  int clicks = 0;
  push.OnClick = [&](TComponent*) { ++clicks; };
  // The button answers BM_CLICK by sending BN_CLICKED to its parent, so the path is button, host,
  // CommandNotify, Click and then OnClick. One count each shows that the click is not raised
  // twice.
  SendMessageA(push.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(push.commands, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(push.Caption(), "OK");

  // A WM_NOTIFY reaches the child's Notify; one it does not use goes on to the parent's default.
  NMHDR header{push.Handle(), 0, 7};
  EXPECT_EQ(SendMessageA(host.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 0);
  header.code = 8;
  SendMessageA(host.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(push.notified, (std::vector<unsigned>{7, 8}));
  // A command from no child (a menu) reaches none.
  SendMessageA(host.Handle(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), 0);
  // With an lParam of 0 the command names no control window, so it is not reflected although its
  // high word is BN_CLICKED. The count stays at the 1 from BM_CLICK.
  EXPECT_EQ(push.commands, 1);

  // The colour question is answered with the child's own colours and brush.
  push.SetColor(clRed);
  push.Font().SetColor(clBlue);
  HDC dc = GetDC(host.Handle());
  // The parent is asked on the child's behalf: the answer sets the text and background colours on
  // the DC passed in and returns the brush for the background.
  const LRESULT brush = SendMessageA(host.Handle(), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(push.Handle()));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 0, 0));
  LOGBRUSH lb{};
  GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, RGB(255, 0, 0));
  ReleaseDC(host.Handle(), dc);

  // Re-creating the window keeps its text and its place.
  HWND old = push.Handle();
  // The text and bounds must be carried over to the new window, because the old one is destroyed.
  push.RecreateWnd();
  EXPECT_NE(push.Handle(), old);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(push.Caption(), "OK");
  EXPECT_EQ(push.BoundsRect(), Rect(0, 0, 80, 24));
  // The window font is the control's.
  LOGFONTA lf{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(push.Handle(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, push.Font().Height());
}

TEST(Fonts, children_follow_the_parent_font_until_given_their_own) {
  THost host;
  TBox& a = MakeComponent<TBox>(host);
  TBox& b = MakeComponent<TBox>(host);
  a.SetParent(&host);
  b.SetParent(&host);
  // Touching its own font detaches b from the parent, so the host's later change to Tahoma reaches
  // a but leaves b with the name it had.
  b.Font().SetColor(clRed);  // its own now
  EXPECT_FALSE(b.ParentFont());
  host.Font().SetName("Tahoma");
  host.Font().SetHeight(-16);
  EXPECT_EQ(a.Font().Name(), "Tahoma");
  EXPECT_EQ(a.Font().Height(), -16);
  EXPECT_TRUE(a.ParentFont());
  EXPECT_EQ(b.Font().Name(), "MS Sans Serif");
}

TEST(Scaling, scale_by_scales_bounds_and_own_fonts) {
  THost host(nullptr, 300, 300);
  TBox& box = MakeComponent<TBox>(host);
  box.SetParent(&host);
  box.SetBounds(30, 60, 90, 45);
  box.Font().SetHeight(-16);
  // The edges are scaled by 2/3 rather than only the size: 30 and 120 become 20 and 80, 60 and 105
  // become 40 and 70. The font height -16 gives -10.67, rounded to -11.
  box.ScaleBy(2, 3);
  EXPECT_EQ(box.BoundsRect(), Rect(20, 40, 80, 70));
  EXPECT_EQ(box.Font().Height(), -11);
}

TEST(Canvas, text_measures_and_helpers_draw_where_they_say) {
  TDib dib(60, 40);
  TCanvas c;
  c.SetHandle(dib.Dc());
  c.Font().SetName("MS Sans Serif");
  c.Font().SetHeight(-16);
  EXPECT_GT(c.TextWidth("Lyrics"), c.TextWidth("L"));
  EXPECT_EQ(c.TextHeight("T"), 20);  // MS Sans Serif at -16: cell height 20

  // The returned rectangle is the face less the bevel of 2 on each side, which is where a caller
  // may draw. Highlight at the top left and dark shadow at the bottom right give the raised look.
  TRect inner = DrawButtonFace(c, Rect(0, 0, 30, 20), 2, false);
  EXPECT_EQ(inner, Rect(2, 2, 28, 18));
  EXPECT_EQ(dib.At(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(dib.At(29, 19), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(dib.At(10, 10), ColorToRGB(clBtnFace));

  // A vertical hatch frames with vertical lines only.
  c.Brush().SetColor(clRed);
  c.Brush().SetStyle(bsVertical);
  dib.Fill(0xFFFFFF);
  c.FrameRect(Rect(0, 0, 60, 40));
  c.Brush().SetStyle(bsSolid);
  // The top edge is red only where a line (one every 8 pixels) crosses it.
  const int top_red = dib.CountOf(0x0000FF, RECT{0, 0, 60, 1});
  // 60 pixels at one line every 8 make 7.5, so it is 7 or 8 depending on where the pattern starts.
  EXPECT_GE(top_red, 7);
  EXPECT_LE(top_red, 8);
  EXPECT_EQ(dib.CountOf(0x0000FF, RECT{1, 1, 59, 39}), 0);  // inside untouched

  c.Pen().SetColor(clBlue);
  c.MoveTo(0, 30);
  c.LineTo(10, 30);
  EXPECT_EQ(dib.At(5, 30), 0xFF0000u);
  EXPECT_EQ(dib.At(10, 30), 0xFFFFFFu);  // lines stop short of their end
  c.SetHandle(nullptr);
}

TEST(Canvas, fonts_become_font_objects_of_the_same_height) {
  TFont f;
  f.SetHeight(-14);
  f.SetStyle(fsBold);
  LOGFONTA lf{};
  GetObjectA(FontHandle(f), sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -14);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  // The handle belongs to the cache behind FontHandle, so callers do not delete it. Fonts with
  // equal attributes share one object, and changing the height below selects another.
  HFONT first = FontHandle(f);
  EXPECT_EQ(FontHandle(f), first);  // cached
  TFont same(f);
  EXPECT_EQ(FontHandle(same), first);  // shared while alive
  f.SetHeight(-20);
  GetObjectA(FontHandle(f), sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -20);
}

TEST(Canvas, block_transfers_stretch_and_use_the_copy_mode) {
  TClientDC screen(nullptr);
  // The bitmap is made compatible with the screen, not with the memory DC: a new memory DC holds a
  // monochrome bitmap, and one made to match it would lose the colours.
  TOwnedBitmap owned(CreateCompatibleBitmap(screen.Get(), 2, 2));
  HBITMAP bmp = owned.Get();
  {
    // The block ends the selection and the DC before the bitmap is drawn, since a bitmap can be
    // selected into only one DC at a time.
    TMemoryDC mem(screen.Get());
    TSelection sel(mem.Get(), bmp);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        SetPixel(mem.Get(), x, y, x == 1 && y == 1 ? RGB(0, 255, 0) : RGB(255, 0, 0));
  }
  TDib dst(8, 8);
  dst.Fill(0xFFFFFF);
  TCanvas c;
  c.SetHandle(dst.Dc());
  // The 2 by 2 bitmap doubles in size, so its green pixel at (1, 1) fills 2 to 3 each way and the
  // pixel at (4, 4) stays white.
  c.StretchDraw(Rect(0, 0, 4, 4), bmp);
  EXPECT_EQ(dst.At(0, 0), 0x0000FFu);
  EXPECT_EQ(dst.At(3, 3), 0x00FF00u);  // each source pixel became 2 x 2
  EXPECT_EQ(dst.At(2, 2), 0x00FF00u);
  EXPECT_EQ(dst.At(4, 4), 0xFFFFFFu);
  c.SetCopyMode(cmNotSrcCopy);
  c.Draw(6, 6, bmp);
  EXPECT_EQ(dst.At(6, 6), 0xFFFF00u);  // inverted red
  c.SetHandle(nullptr);
}

TEST(Canvas, a_windowless_control_measures_text_outside_painting) {
  THost host;
  TSpot& spot = MakeComponent<TSpot>(host);
  spot.SetParent(&host);
  spot.Canvas().Font().SetHeight(-16);
  // Outside painting the canvas holds no DC (and makes no window for one):
  // text is measured in the control's font without it.
  EXPECT_EQ(MeasureText(spot.Canvas().Font(), "T").cy, 20);
  EXPECT_GT(MeasureText(spot.Canvas().Font(), "TT").cx, MeasureText(spot.Canvas().Font(), "T").cx);
  EXPECT_FALSE(spot.Canvas().HandleAllocated());
  EXPECT_FALSE(host.HandleAllocated());
}

// Records whether its canvas had a DC, and what it measured, while painting.
struct TMeasuringBox : TCustomControl {
  explicit TMeasuringBox(TComponent* owner) : TCustomControl(owner) {}
  bool had_dc = false;
  TSize measured;
  void Paint() override {
    had_dc = Canvas().HandleAllocated();
    // The height set here stays on the control's font after the paint, so the measurement made
    // outside later uses the same font.
    Canvas().Font().SetHeight(-16);
    measured = Canvas().TextExtent("Words");
  }
};

TEST(Canvas, a_control_canvas_has_a_dc_only_while_it_paints_and_measures_there_as_outside) {
  THost host;
  TMeasuringBox& box = MakeComponent<TMeasuringBox>(host);
  box.SetParent(&host);
  box.SetBounds(0, 0, 60, 30);
  EXPECT_FALSE(box.Canvas().HandleAllocated());
  ShowWindow(host.Handle(), SW_SHOWNA);
  // RDW_UPDATENOW paints before the call returns, so had_dc and measured are filled in by the next
  // line.
  RedrawWindow(box.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(box.had_dc);
  EXPECT_FALSE(box.Canvas().HandleAllocated()) << "let go of when the paint ends";
  EXPECT_EQ(box.measured, MeasureText(box.Canvas().Font(), "Words"));
  // Drawing outside painting draws nothing and keeps no DC.
  box.Canvas().FillRect(Rect(0, 0, 10, 10));
  EXPECT_FALSE(box.Canvas().HandleAllocated());
}

}  // namespace
