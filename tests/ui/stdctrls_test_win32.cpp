/*
 * Drives the buttons, edits, lists, tabs, panels and labels as a user would, by sending window
 * messages straight to their handles, and checks the control objects against what the system's own
 * windows and painted pixels report. A test typically builds its own form, makes controls owned by
 * it, gives them a parent, and then asks for a handle or shows the form. Controls without a window
 * get their mouse input through the parent's window. A recurring concern is which changes fire an
 * event: radio buttons and check boxes click when code checks them, while combo boxes and page
 * controls report only the user's choice. The speed button tests share one fixture; the last test
 * checks the class casts without showing anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>

#include "ui/buttons_win32.h"
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"
#include "ui/stdctrls_win32.h"
#include "ui_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// Packs a client position the way mouse messages carry it, x in the low word and y in the high
// word.
LPARAM At(int x, int y) {
  return MAKELPARAM(x, y);
}

// Presses and releases the left button at a point of a window.
void ClickAt(HWND wnd, int x, int y) {
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  SendMessageA(wnd, WM_LBUTTONUP, 0, At(x, y));
}

// A panel with a row of four speed buttons, each noting its click by name in clicks. The form is
// declared first because the members after it are made with it as their owner, and members are
// initialised in declaration order.
struct TButtonsFixture : ::testing::Test {
  TForm form{nullptr};
  TPanel& panel = MakeComponent<TPanel>(form);
  TSpeedButton& on_top = MakeComponent<TSpeedButton>(form);
  TSpeedButton& stamps = MakeComponent<TSpeedButton>(form);
  TSpeedButton& images = MakeComponent<TSpeedButton>(form);
  TSpeedButton& play = MakeComponent<TSpeedButton>(form);
  std::vector<std::string> clicks;

  void SetUp() override {
    panel.SetParent(&form);
    panel.SetAlign(alTop);
    panel.SetHeight(32);
    int x = 2;
    // Each button is 30 wide with a gap of 4, so the left edges are 2, 36, 70 and 104 and the row
    // ends at 134. Tests that aim outside a button rely on this.
    for (TSpeedButton* b : {&on_top, &stamps, &images, &play}) {
      b->SetParent(&panel);
      b->SetBounds(x, 2, 30, 26);
      x += 34;
    }
    // on_top is alone in group 1, stamps and images share group 2, and play gets no group, which
    // makes it a plain push button.
    on_top.SetGroupIndex(1);
    on_top.SetAllowAllUp(true);
    stamps.SetGroupIndex(2);
    images.SetGroupIndex(2);
    // Set on stamps only; the toggle test then lets images go up too, so the setting has to reach
    // the whole group.
    stamps.SetAllowAllUp(true);
    on_top.OnClick = [&](TComponent*) { clicks.push_back("ontop"); };
    stamps.OnClick = [&](TComponent*) { clicks.push_back("stamps"); };
    images.OnClick = [&](TComponent*) { clicks.push_back("images"); };
    play.OnClick = [&](TComponent*) { clicks.push_back("play"); };
    form.HandleNeeded();
  }
  // Speed buttons have no window of their own, so the press goes to the panel in its coordinates,
  // 5 pixels inside the button's top left corner.
  void Press(TSpeedButton& b) { ClickAt(panel.Handle(), b.Left() + 5, b.Top() + 5); }
};

TEST_F(TButtonsFixture, toggle_groups_keep_one_button_down_and_may_all_go_up) {
  Press(on_top);
  EXPECT_TRUE(on_top.Down());
  Press(on_top);
  EXPECT_FALSE(on_top.Down());  // alone in its group and allowed up

  Press(stamps);
  EXPECT_TRUE(stamps.Down());
  Press(images);
  EXPECT_TRUE(images.Down());
  EXPECT_FALSE(stamps.Down());  // pressing one releases the other
  Press(images);
  EXPECT_FALSE(images.Down());  // all up is allowed for the whole group

  Press(play);
  EXPECT_FALSE(play.Down());  // a push button never stays down
  // Without a group, setting Down from code is ignored as well.
  play.SetDown(true);
  EXPECT_FALSE(play.Down());
  // One entry per press, including those that release a button. Neither stamps being released by
  // images nor the SetDown call adds one.
  EXPECT_EQ(clicks, (std::vector<std::string>{"ontop", "ontop", "stamps", "images", "images", "play"}));
}

TEST_F(TButtonsFixture, a_group_without_all_up_keeps_its_down_button_down) {
  stamps.SetAllowAllUp(false);
  stamps.SetDown(true);
  Press(stamps);
  EXPECT_TRUE(stamps.Down());
  // Code cannot raise the last button either; it goes up only when another one of the group goes
  // down, as images does next.
  stamps.SetDown(false);
  EXPECT_TRUE(stamps.Down());
  images.SetDown(true);
  EXPECT_FALSE(stamps.Down());
}

TEST_F(TButtonsFixture, a_disabled_button_or_a_release_outside_is_no_click) {
  play.SetEnabled(false);
  Press(play);
  play.SetEnabled(true);
  // The button is pressed by hand here instead of with Press, so that the mouse can leave before
  // the release. A y of 5 is inside it, since its top is 2.
  SendMessageA(panel.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(play.Left() + 5, 5));
  EXPECT_TRUE(play.Pressed());
  // 400 is far right of the button's edge at 134. Moving off while the mouse button is held must
  // already lift it, before any release.
  SendMessageA(panel.Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(400, 5));
  EXPECT_FALSE(play.Pressed());
  SendMessageA(panel.Handle(), WM_LBUTTONUP, 0, At(400, 5));
  // Covers both halves of the test: the press while disabled and the release outside.
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TButtonsFixture, glyphs_are_drawn_centred_with_their_transparent_colour_left_out) {
  // The second argument of MakeGlyph and of SetGlyph is the number of states in the strip; with
  // one state the glyph width is the whole bitmap's.
  play.SetGlyph(MakeGlyph(gkPlay, 1), 1);
  EXPECT_EQ(play.GlyphWidth(), 16);
  EXPECT_EQ(play.GlyphHeight(), 16);
  play.SetHint("Play Track or Selections");
  play.SetShowHint(true);
  form.Show();
  // The glyph sits at ((30 - 16) / 2, (26 - 16) / 2) = (7, 5) inside the button.
  TDib own(200, 40);
  panel.PaintTo(own.Dc(), 0, 0);
  const int gx = play.Left() + 7, gy = play.Top() + 5;
  EXPECT_EQ(own.At(gx + 8, gy + 7), static_cast<std::uint32_t>(RGB(0, 140, 0)));  // inside the triangle
  EXPECT_EQ(own.At(gx, gy + 15), ColorToRGB(clBtnFace));  // transparent corner shows the face
  EXPECT_EQ(Application().HintShownFor(play), "Play Track or Selections");
  play.SetHint("No next track found");
  EXPECT_EQ(Application().HintShownFor(play), "No next track found");
  // A control follows its parent's ShowHint until given its own.
  stamps.SetHint("Scroll by TimeStamps");
  // Empty although the hint is set: stamps follows the panel, which follows the form, and the form
  // does not show hints yet. Turning it on at the form is enough to reach the button two levels
  // down.
  EXPECT_EQ(Application().HintShownFor(stamps), "");
  form.SetShowHint(true);
  EXPECT_EQ(Application().HintShownFor(stamps), "Scroll by TimeStamps");
  stamps.SetShowHint(false);
  EXPECT_EQ(Application().HintShownFor(stamps), "");
}

TEST(Glyphs, every_kind_is_a_strip_of_sixteen_pixel_states) {
  // Walks the enumeration by number, so a new kind is covered only if it lies between gkOnTop and
  // gkCancel.
  for (int k = gkOnTop; k <= gkCancel; ++k) {
    TOwnedBitmap g = MakeGlyph(static_cast<TGlyphKind>(k), 4);
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(g.Get(), sizeof info, &info));
    // Four states of 16 pixels side by side make 64.
    EXPECT_EQ(info.bmWidth, 64);
    EXPECT_EQ(info.bmHeight, 16);
    TMemoryDC mem;
    // Declared after the bitmap and the DC, so it is destroyed before either of them.
    TSelection sel(mem.Get(), g.Get());
    int drawn = 0;
    // Only the first state is scanned. Its picture must have more than 10 drawn pixels out of 256
    // and leave the bottom left corner transparent, where the glyph drawing test expects to see
    // the button's face.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) drawn += GetPixel(mem.Get(), x, y) != kGlyphTransparent;
    EXPECT_GT(drawn, 10) << "kind " << k;
    EXPECT_EQ(GetPixel(mem.Get(), 0, 15), kGlyphTransparent);
  }
}

TEST(Edit, a_key_press_filter_swallows_what_it_rejects_and_max_length_holds) {
  TForm form(nullptr);
  TEdit& edit = MakeComponent<TEdit>(form);
  edit.SetParent(&form);
  edit.OnKeyPress = [](TComponent*, char& ch) {
    // Setting ch to 0 swallows the key. Codes 1 to 31 must pass, or Backspace, which arrives as
    // character 8, would stop working.
    if (!((ch >= '0' && ch <= '9') || (ch >= 1 && ch <= 31))) ch = 0;
  };
  int changes = 0;
  edit.OnChange = [&](TComponent*) { ++changes; };
  HWND wnd = edit.Handle();
  for (char ch : std::string("1a-5x")) SendMessageA(wnd, WM_CHAR, static_cast<unsigned char>(ch), 0);
  EXPECT_EQ(edit.Text(), "15");
  SendMessageA(wnd, WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(edit.Text(), "1");
  // The typed 1 and 5 and the Backspace; the three swallowed characters cause no change.
  EXPECT_EQ(changes, 3);
  edit.SetMaxLength(3);
  // The text is "1" at this point, so with a limit of 3 only the 2 and the 3 still fit.
  for (char ch : std::string("2345")) SendMessageA(wnd, WM_CHAR, ch, 0);
  EXPECT_EQ(edit.Text(), "123");
}

TEST(Panel, children_align_inside_its_bevels_and_border) {
  TForm form(nullptr);
  form.SetClientSize(300, 200);
  TPanel& panel = MakeComponent<TPanel>(form);
  panel.SetParent(&form);
  panel.SetAlign(alClient);
  panel.SetBevelOuter(bvLowered);
  panel.SetBevelInner(bvRaised);
  panel.SetBevelWidth(2);
  panel.SetBorderWidth(3);
  TPanel& inner = MakeComponent<TPanel>(form);
  inner.SetParent(&panel);
  inner.SetAlign(alClient);
  form.HandleNeeded();
  // Outer bevel 2, border 3 and inner bevel 2 add up to 7, and the aligned child is inset by that
  // much on all four sides.
  EXPECT_EQ(panel.FrameWidth(), 7);
  EXPECT_EQ(inner.BoundsRect(), Rect(7, 7, panel.Width() - 7, panel.Height() - 7));

  // Outer bevel lowered: shadow at the top left, highlight at the bottom right.
  panel.SetColor(clWhite);
  // The child fills the inside of the panel and would cover the pixel read at (20, 20).
  inner.Hide();
  TDib dib(panel.Width(), panel.Height());
  panel.PaintTo(dib.Dc(), 0, 0);
  EXPECT_EQ(dib.At(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(dib.At(panel.Width() - 1, panel.Height() - 1), ColorToRGB(clBtnHighlight));
  // From the edge inwards, pixels 0 and 1 are the outer bevel, 2 to 4 the border and 5 and 6 the
  // inner bevel, so (2, 2) and (5, 5) are the first pixels of their bands.
  EXPECT_EQ(dib.At(2, 2), 0xFFFFFFu);                   // the border, in the panel's colour
  EXPECT_EQ(dib.At(5, 5), ColorToRGB(clBtnHighlight));  // inner bevel raised
  EXPECT_EQ(dib.At(20, 20), 0xFFFFFFu);
}

// The glyph area of a button as painted, pixel by pixel.
std::vector<std::uint32_t> GlyphArea(TPanel& panel, TSpeedButton& b) {
  TDib dib(panel.Width(), panel.Height());
  panel.PaintTo(dib.Dc(), 0, 0);
  std::vector<std::uint32_t> px;
  // Centres the glyph as the button does: for a button of 30 by 26 and a glyph of 16 the offset is
  // (7, 5).
  const int gx = b.Left() + (b.Width() - kGlyphSize) / 2, gy = b.Top() + (b.Height() - kGlyphSize) / 2;
  // Stored row by row, so entry i is the pixel at column i % kGlyphSize and row i / kGlyphSize;
  // the comparison with a glyph drawn alone depends on this order.
  for (int y = 0; y < kGlyphSize; ++y)
    for (int x = 0; x < kGlyphSize; ++x) px.push_back(dib.At(gx + x, gy + y));
  return px;
}

TEST_F(TButtonsFixture, a_disabled_one_state_glyph_is_drawn_embossed_grey_and_a_two_state_one_its_own_way) {
  form.Show();
  const std::uint32_t face = ColorToRGB(clBtnFace), shadow = ColorToRGB(clBtnShadow),
                      light = ColorToRGB(clBtnHighlight);
  for (TGlyphKind kind : {gkPlay, gkNext, gkPreviousPicture}) {
    play.SetGlyph(MakeGlyph(kind, 1), 1);
    play.SetEnabled(true);
    // The enabled picture is taken first as the reference that tells which pixels belong to a
    // stroke.
    const std::vector<std::uint32_t> enabled = GlyphArea(panel, play);
    play.SetEnabled(false);
    const std::vector<std::uint32_t> disabled = GlyphArea(panel, play);
    EXPECT_NE(enabled, disabled) << kind;
    int shaded = 0;
    for (std::size_t i = 0; i < disabled.size(); ++i) {
      // Only the face and the two bevel colours; every stroke of the picture turns to shadow.
      EXPECT_TRUE(disabled[i] == face || disabled[i] == shadow || disabled[i] == light)
          << kind << " pixel " << i << " is " << std::hex << disabled[i];
      // A pixel that differs from the face when enabled is part of the picture and has to turn to
      // shadow. Highlight may therefore appear only where the enabled glyph showed the face.
      if (enabled[i] != face) {
        EXPECT_EQ(disabled[i], shadow) << kind << " pixel " << i;
      }
      shaded += disabled[i] == shadow;
    }
    // Guards against a disabled glyph that is hardly drawn at all.
    EXPECT_GT(shaded, 10) << kind;
  }

  // Two states: the glyph's own disabled picture, exactly as it is drawn alone.
  play.SetGlyph(MakeGlyph(gkPreferences, 2), 2);
  // play is still disabled from the last round of the loop, so this captures the disabled state.
  const std::vector<std::uint32_t> own = GlyphArea(panel, play);
  TDib alone(kGlyphSize, kGlyphSize);
  // The transparent pixels let the background through, so it must be the same face colour as the
  // button's for the two pictures to match.
  alone.Fill(face);
  DrawGlyph(alone.Dc(), play.Glyph(), 2, 1, 0, 0);
  for (int i = 0; i < kGlyphSize * kGlyphSize; ++i)
    EXPECT_EQ(own[i], alone.At(i % kGlyphSize, i / kGlyphSize)) << "pixel " << i;
}

TEST(RadioButton, checking_one_of_a_parent_unchecks_the_others_and_clicks) {
  TForm form(nullptr);
  TGroupBox& group = MakeComponent<TGroupBox>(form);
  group.SetParent(&form);
  group.SetCaption("Images slide show");
  TRadioButton* r[3];
  std::vector<std::intptr_t> clicked;
  for (int i = 0; i < 3; ++i) {
    r[i] = &MakeComponent<TRadioButton>(form);
    r[i]->SetParent(&group);
    r[i]->SetTag(i + 1);
    r[i]->SetTop(20 + 20 * i);
    r[i]->OnClick = [&clicked](TComponent* s) { clicked.push_back(static_cast<TControl*>(s)->Tag()); };
  }
  // Checked before the form's HandleNeeded call; the window must still report the check
  // afterwards.
  r[1]->SetChecked(true);
  form.HandleNeeded();
  EXPECT_EQ(SendMessageA(r[1]->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageA(r[2]->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(r[2]->Checked());
  EXPECT_FALSE(r[1]->Checked());
  EXPECT_EQ(SendMessageA(r[1]->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // Checking a button from code fires its click just as the user does: tag 2 comes from SetChecked
  // and tag 3 from BM_CLICK. Losing the check fires nothing, or r[1] would appear again.
  EXPECT_EQ(clicked, (std::vector<std::intptr_t>{2, 3}));
  EXPECT_GT(group.AlignRect().Top, 5);  // room for the caption
}

TEST(CheckBox, keeps_its_state_across_a_new_window) {
  TForm form(nullptr);
  TCheckBox& box = MakeComponent<TCheckBox>(form);
  box.SetParent(&form);
  box.SetCaption("Hide when no lyrics");
  int clicks = 0;
  box.OnClick = [&](TComponent*) { ++clicks; };
  box.SetChecked(true);
  EXPECT_EQ(SendMessageA(box.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageA(box.Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(box.Checked());
  box.SetChecked(true);
  box.RecreateWnd();
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(box.Caption(), "Hide when no lyrics");
  // Two calls of SetChecked that changed the state and one BM_CLICK. Making the window again
  // restores the check without counting as a click.
  EXPECT_EQ(clicks, 3);
}

TEST(ComboBox, items_and_index_reach_the_list_and_only_the_user_fires_on_change) {
  TForm form(nullptr);
  TComboBox& combo = MakeComponent<TComboBox>(form);
  combo.SetParent(&form);
  int changes = 0;
  combo.OnChange = [&](TComponent*) { ++changes; };
  combo.Items().Add("cover.jpg");
  combo.Items().Add("band.gif");
  // Items and index are set before the test asks for the handle, and the list must hold them once
  // it does.
  combo.SetItemIndex(1);
  HWND wnd = combo.Handle();
  EXPECT_EQ(SendMessageA(wnd, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(combo.Text(), "band.gif");
  EXPECT_EQ(changes, 0);
  // CB_SETCURSEL sends no notification, so the test sends the parent the CBN_SELCHANGE that a
  // choice by the user would bring.
  SendMessageA(wnd, CB_SETCURSEL, 0, 0);
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(wnd), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(wnd));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo.ItemIndex(), 0);
  combo.Items().Clear();
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_LT(combo.Height(), 40);  // the closed height, not the list's
}

TEST(Memo, shows_its_lines_and_keeps_them_when_its_window_is_made_anew) {
  TForm form(nullptr);
  TMemo& memo = MakeComponent<TMemo>(form);
  memo.SetParent(&form);
  memo.SetReadOnly(true);
  memo.SetWordWrap(false);
  memo.Lines().Add("Title");
  memo.Lines().Add("Artist");
  // Lines are joined by CR LF with none after the last one.
  EXPECT_EQ(memo.Text(), "Title\r\nArtist");
  memo.SetAlignment(taCenter);
  memo.SetBorderStyle(bsNone);
  memo.SetScrollBars(ssVertical);
  // Taken after the alignment, border and scroll bar settings, so the styles read below have to
  // reflect all three.
  HWND wnd = memo.Handle();
  EXPECT_TRUE(GetWindowLongA(wnd, GWL_STYLE) & ES_CENTER);
  EXPECT_TRUE(GetWindowLongA(wnd, GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(memo.Text(), "Title\r\nArtist");
  memo.Lines().Clear();
  EXPECT_EQ(memo.Text(), "");
  // Without WantReturns, Enter is left to the form.
  memo.SetWantReturns(false);
  // A dialog asks with WM_GETDLGCODE, passing the key in wParam, whether the control wants it;
  // claiming all keys would keep Enter from the form.
  EXPECT_FALSE(SendMessageA(wnd, WM_GETDLGCODE, VK_RETURN, 0) & DLGC_WANTALLKEYS);
}

TEST(PageControl, pages_show_one_at_a_time_and_hidden_tabs_leave_the_row) {
  TForm form(nullptr);
  form.SetClientSize(400, 300);
  TPageControl& nb = MakeComponent<TPageControl>(form);
  nb.SetParent(&form);
  nb.SetAlign(alClient);
  TTabSheet* pages[3];
  const char* names[] = {"Lyrics", "Extra Info", "Images"};
  for (int i = 0; i < 3; ++i) {
    pages[i] = &MakeComponent<TTabSheet>(form);
    pages[i]->SetCaption(names[i]);
    pages[i]->SetPageControl(&nb);
  }
  int changes = 0;
  nb.OnChange = [&](TComponent*) { ++changes; };
  form.Show();
  HWND tabs = nb.Handle();
  // No page was chosen, so showing the form makes the first one active.
  EXPECT_EQ(nb.ActivePage(), pages[0]);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_TRUE(pages[0]->Visible());
  EXPECT_FALSE(pages[1]->Visible());
  // A page that is not shown is laid out as well, to the same area as the active one would have.
  EXPECT_EQ(pages[1]->BoundsRect(), nb.AlignRect());

  nb.SetActivePage(pages[2]);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
  // Switching pages from code moves the tab but fires no OnChange.
  EXPECT_EQ(changes, 0);
  // The user picks the second tab.
  SendMessageA(tabs, TCM_SETCURSEL, 1, 0);
  // TCM_SETCURSEL does not notify the parent either, so the TCN_SELCHANGE is built by hand with
  // the tab control's handle and id.
  NMHDR hdr{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(form.Handle(), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
  EXPECT_EQ(nb.ActivePage(), pages[1]);
  EXPECT_EQ(changes, 1);

  for (TTabSheet* p : pages) p->SetTabVisible(false);
  pages[0]->SetTabVisible(true);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 1);
  nb.SetActivePage(pages[0]);
  // The index counts only the tabs in the row, and a page whose tab is hidden has none, hence -1
  // for pages[2].
  EXPECT_EQ(nb.TabIndexOf(pages[0]), 0);
  EXPECT_EQ(nb.TabIndexOf(pages[2]), -1);

  // A press anywhere on the page control reaches its mouse-down event.
  std::vector<int> downs;
  nb.OnMouseDown = [&](TComponent*, TMouseButton b, TShiftState, int, int) { downs.push_back(b); };
  SendMessageA(tabs, WM_RBUTTONDOWN, MK_RBUTTON, At(5, 5));
  SendMessageA(tabs, WM_RBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(downs, (std::vector<int>{mbRight}));

  const TRect top = nb.AlignRect();
  nb.SetTabPosition(tpBottom);
  // Reads the style through the handle taken at the start, so the window must survive the changes
  // of tab position and of multi-line; a destroyed window would give 0.
  EXPECT_TRUE(GetWindowLongA(tabs, GWL_STYLE) & TCS_BOTTOM);
  // With the tabs below, the page area begins higher up than before.
  EXPECT_LT(nb.AlignRect().Top, top.Top);
  nb.SetMultiLine(true);
  EXPECT_TRUE(GetWindowLongA(tabs, GWL_STYLE) & TCS_MULTILINE);
}

TEST(Label, sizes_itself_to_its_text_and_serves_as_a_link) {
  TForm form(nullptr);
  TLabel& label = MakeComponent<TLabel>(form);
  label.SetParent(&form);
  label.SetCaption("Lyrics (LRC && TXT) search path");
  // With prefixes on, "&&" is drawn as a single ampersand, so this is the narrower width.
  const int with_prefix = label.Width();
  label.SetShowAccelChar(false);
  EXPECT_GT(label.Width(), with_prefix);  // "&&" counts twice without prefixes
  EXPECT_GT(label.Height(), 5);
  int clicks = 0;
  label.SetCursor(crHandPoint);
  label.OnClick = [&](TComponent*) { ++clicks; };
  label.SetLeft(10);
  label.SetTop(10);
  // The label has no window, so the click goes to the form, 2 pixels inside the label's corner at
  // (10, 10).
  ClickAt(form.Handle(), 12, 12);
  EXPECT_EQ(clicks, 1);
}

// ControlAs stands in for dynamic_cast: a control is its own class and the
// classes it derives from (a class without a kind of its own is its base's),
// and no other.
TEST(ControlKinds, a_control_is_its_own_class_and_its_bases_and_nothing_else) {
  TComponent owner;
  // One control and the full list of kinds it must answer to; a kind not listed must be denied.
  struct TCase {
    TControl* control;
    std::vector<TControlKind> is;
    const char* what;
  };
  const std::vector<TCase> cases = {
      {&MakeComponent<TWinControl>(owner), {ckWinControl}, "window control"},
      {&MakeComponent<TGroupBox>(owner), {ckWinControl}, "group box"},
      {&MakeComponent<TForm>(owner), {ckWinControl, ckForm}, "form"},
      {&MakeComponent<TButton>(owner), {ckWinControl, ckButton}, "button"},
      {&MakeComponent<TBitBtn>(owner), {ckWinControl, ckButton}, "bitmap button"},
      {&MakeComponent<TCheckBox>(owner), {ckWinControl, ckCheckBox}, "check box"},
      {&MakeComponent<TRadioButton>(owner), {ckWinControl, ckRadioButton}, "radio button"},
      {&MakeComponent<TTabSheet>(owner), {ckWinControl, ckTabSheet}, "tab sheet"},
      {&MakeComponent<TLabel>(owner), {ckGraphicControl}, "label"},
      {&MakeComponent<TSpeedButton>(owner), {ckGraphicControl, ckSpeedButton}, "speed button"},
  };
  const TControlKind kinds[] = {ckWinControl, ckGraphicControl, ckForm,        ckButton,
                                ckCheckBox,   ckRadioButton,    ckSpeedButton, ckTabSheet};
  for (const TCase& c : cases)
    for (TControlKind kind : kinds) {
      // Checking each control against all eight kinds catches a wrong yes as well as a missing
      // one.
      const bool expected = std::find(c.is.begin(), c.is.end(), kind) != c.is.end();
      EXPECT_EQ(c.control->IsKind(kind), expected) << c.what << ", kind " << int(kind);
    }

  // Picked by position: 4 is the bitmap button and, below, 8 is the label. Adding or moving a case
  // above them shifts these indexes.
  TControl* bit_btn = cases[4].control;
  // The expected pointer is cast down by way of the real class, TBitBtn, and then up to its base.
  EXPECT_EQ(ControlAs<TButton>(bit_btn), static_cast<TButton*>(static_cast<TBitBtn*>(bit_btn)));
  EXPECT_EQ(ControlAs<TWinControl>(static_cast<const TControl*>(bit_btn)), bit_btn);
  EXPECT_EQ(ControlAs<TGraphicControl>(bit_btn), nullptr);
  EXPECT_EQ(ControlAs<TSpeedButton>(cases[8].control), nullptr) << "a label is no speed button";
  // A null control gives null instead of being asked for its kind.
  EXPECT_EQ(ControlAs<TForm>(static_cast<TControl*>(nullptr)), nullptr);
}

}  // namespace
