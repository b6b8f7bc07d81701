/*
 * Drives forms, their controls, timers, the clipboard and the common dialogs through real windows
 * and messages. SendMessage is used where the effect must be there on return. PostMessage comes
 * before ShowModal, whose own loop then finds the message waiting, and PumpUntil runs the loop for
 * what happens later, such as a timer tick or a released form going away. The tests share one
 * Application(), with its main form and its record of faults, so a test that sets either has to
 * leave it as the next one expects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/fault_watch_win32.h"
#include "ui/buttons_win32.h"
#include "ui/dialogs_win32.h"
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"
#include "ui/scaling.h"
#include "ui/stdctrls_win32.h"
#include "ui_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// Pumps messages until done() or about two seconds have passed.
template <class F>
bool PumpUntil(F done) {
  // The unsigned difference stays right when the tick count wraps round to 0.
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > 2000) return false;
    // Sleeps until a message arrives or 10 ms pass, so the loop neither spins nor misses a
    // condition that changes without a message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application().ProcessMessages();
  }
  return true;
}

TEST(Form, key_preview_lets_the_form_see_and_consume_keys_first) {
  TForm form(nullptr);
  form.SetKeyPreview(true);
  TEdit& edit = MakeComponent<TEdit>(form);
  edit.SetParent(&form);
  std::vector<std::string> log;
  form.OnKeyDown = [&](TComponent* s, TKeyCode& key, TShiftState) {
    log.push_back(s == &form ? "form " + std::to_string(key) : "?");
    // Zeroing the key in the form's handler keeps it from the edit: F5 (116) is logged by the form
    // alone, while A (65) is logged by the form and then by the edit. The character 3 is stopped
    // in the same way below, which leaves only "a" in the text.
    if (key == VK_F5) key = 0;
  };
  form.OnKeyPress = [&](TComponent*, char& ch) {
    log.push_back(std::string("form press ") + ch);
    if (ch == 3) ch = 0;
  };
  edit.OnKeyDown = [&](TComponent*, TKeyCode& key, TShiftState) {
    log.push_back("edit " + std::to_string(key));
  };
  edit.OnKeyPress = [&](TComponent*, char& ch) { log.push_back(std::string("edit press ") + ch); };
  HWND wnd = edit.Handle();
  SendMessageA(wnd, WM_KEYDOWN, VK_F5, 0);
  SendMessageA(wnd, WM_KEYDOWN, 'A', 0);
  SendMessageA(wnd, WM_CHAR, 'a', 0);
  SendMessageA(wnd, WM_CHAR, 3, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"form 116", "form 65", "edit 65", "form press a", "edit press a",
                                           "form press \x03"}));
  EXPECT_EQ(edit.Text(), "a");

  // An Alt combination the form handled leaves no character for the menu.
  int accelerators = 0;
  TButton& button = MakeComponent<TButton>(form);
  button.SetParent(&form);
  button.SetCaption("&Copy");
  button.OnClick = [&](TComponent*) { ++accelerators; };
  form.Show();
  form.OnKeyDown = [&](TComponent*, TKeyCode& key, TShiftState) {
    if (key == 'C') key = 0;
  };
  SendMessageA(wnd, WM_SYSKEYDOWN, 'C', 0);
  SendMessageA(wnd, WM_SYSCHAR, 'c', 0);
  EXPECT_EQ(accelerators, 0);
  // Whether the character is dropped depends on the key press just before it, not on its letter: X
  // was not consumed, so the same 'c' now presses the button.
  SendMessageA(wnd, WM_SYSKEYDOWN, 'X', 0);
  SendMessageA(wnd, WM_SYSCHAR, 'c', 0);  // not handled on the way down: the accelerator works
  EXPECT_EQ(accelerators, 1);

  form.SetKeyPreview(false);
  form.OnKeyDown = nullptr;
  log.clear();
  SendMessageA(wnd, WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"edit 116"}));
}

TEST(Form, show_modal_answers_the_modal_result_of_the_button_pressed) {
  TForm dialog(nullptr);
  dialog.SetBorderStyle(bsDialog);
  dialog.SetPosition(poScreenCenter);
  TBitBtn& ok = MakeComponent<TBitBtn>(dialog);
  ok.SetParent(&dialog);
  // The kind sets the caption, the modal result and whether the button answers Enter or Escape, so
  // none of them is set by hand here.
  ok.SetKind(bkOK);
  TBitBtn& cancel = MakeComponent<TBitBtn>(dialog);
  cancel.SetParent(&dialog);
  cancel.SetKind(bkCancel);
  cancel.SetLeft(80);
  EXPECT_EQ(ok.Caption(), "OK");
  EXPECT_EQ(cancel.Caption(), "Cancel");

  // ShowModal returns only when there is a result, so the click must already be in the queue.
  // Asking for the button's handle makes its window before the dialog is shown.
  PostMessageA(ok.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_FALSE(dialog.Showing());

  // Enter presses the default button, or the button that has the focus.
  PostMessageA(ok.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  // The focus outranks the default button: with Cancel active, Enter answers mrCancel although OK
  // is the default.
  dialog.SetActiveControl(&cancel);
  PostMessageA(cancel.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(dialog.ShowModal(), mrCancel);

  // Escape reaches the cancel button through the form's dialog keys.
  PostMessageA(ok.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(dialog.ShowModal(), mrCancel);

  // Closing the window is a cancel; a close query can refuse it once.
  int asked = 0;
  // The first query counts to 1 and refuses, the second counts to 2 and agrees. Two WM_CLOSE
  // messages are therefore posted, and the modal loop has to survive the first.
  dialog.OnCloseQuery = [&](TComponent*, bool& can) { can = ++asked > 1; };
  PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
  PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST(Form, a_modal_form_that_fails_to_show_gives_the_other_windows_back) {
  TForm other(nullptr);
  other.Show();
  ASSERT_TRUE(IsWindowEnabled(other.Handle()));
  TForm dialog(nullptr);
  // The exception leaves ShowModal after it has begun to take over, so the windows it disabled
  // must be enabled again on this path as well as on the normal one. Otherwise the rest of the
  // program would stay locked.
  dialog.OnShow = [](TComponent*) { throw std::runtime_error("cannot fill the dialog"); };
  EXPECT_THROW(dialog.ShowModal(), std::runtime_error);
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
  EXPECT_FALSE(dialog.Modal());

  // The form may be shown modally again, and its loop gives the windows back too.
  dialog.OnShow = [&](TComponent*) {
    EXPECT_FALSE(IsWindowEnabled(other.Handle())) << "disabled while the dialog runs";
    dialog.SetModalResult(mrOk);
  };
  // Hiding first makes sure that the next ShowModal has a showing to do, and with it the OnShow
  // that sets mrOk and so ends the loop.
  dialog.Hide();
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
}

TEST(Form, release_destroys_the_form_after_the_current_message) {
  TComponent owner;
  TForm& form = MakeComponent<TForm>(owner);
  bool destroyed = false;
  form.OnDestroy = [&](TComponent*) { destroyed = true; };
  TButton& button = MakeComponent<TButton>(form);
  button.SetParent(&form);
  button.OnClick = [&](TComponent*) {
    // The click handler still runs inside a child of the form, so destroying the form here would
    // pull the button away under its own code. Release leaves the work to a later message, which
    // only a running loop delivers.
    form.Release();
    EXPECT_FALSE(destroyed);  // still here while its own message runs
  };
  form.Show();
  // The handle is kept because the form cannot be asked for it once it is gone. After the pump
  // below, the form and button references must not be used.
  HWND wnd = form.Handle();
  SendMessageA(button.Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(PumpUntil([&] { return destroyed; }));
  EXPECT_EQ(owner.ComponentCount(), 0u);
  EXPECT_FALSE(IsWindow(wnd));
}

TEST(Form, close_hides_or_frees_as_the_close_event_decides) {
  TComponent owner;
  TForm& form = MakeComponent<TForm>(owner);
  form.Show();
  EXPECT_TRUE(form.Showing());
  form.Close();
  EXPECT_FALSE(form.Showing());
  // Without a handler a close only hides the form, as the lines above show. With caFree the form
  // is destroyed, but through the message loop, so the test pumps until the owner is empty.
  form.OnClose = [](TComponent*, TCloseAction& a) { a = caFree; };
  form.Show();
  form.Close();
  EXPECT_TRUE(PumpUntil([&] { return owner.ComponentCount() == 0; }));
}

// A form that takes part in its own events through the virtuals, as our forms
// do, and leaves the event slots to its users.
struct TOwnForm : TForm {
  // While the TForm part is being constructed or destroyed, virtual calls do not reach the
  // overrides here. The derived constructor and destructor therefore call DoCreate and DoDestroy
  // themselves.
  explicit TOwnForm(std::vector<std::string>& log) : TForm(nullptr), log_(log) { DoCreate(); }
  ~TOwnForm() override { DoDestroy(); }
  // The form writes to this log even from its destructor, so the vector must outlive the form.
  std::vector<std::string>& log_;
  bool refuse_close = false;

 protected:
  void DoCreate() override {
    log_.push_back("own create");
    TForm::DoCreate();
  }
  void DoDestroy() override {
    log_.push_back("own destroy");
    TForm::DoDestroy();
  }
  void DoShow() override {
    // Each override logs before it calls the base, and the base raises the user's event. That
    // fixes the order: the form's own entry, then the user's.
    log_.push_back("own show");
    TForm::DoShow();
  }
  void DoHide() override {
    log_.push_back("own hide");
    TForm::DoHide();
  }
  bool CloseQuery() override {
    log_.push_back("own query");
    // When the form itself refuses, the base is not called, so the user's OnCloseQuery is never
    // asked.
    return !refuse_close && TForm::CloseQuery();
  }
  void DoClose(TCloseAction& action) override {
    log_.push_back("own close");
    TForm::DoClose(action);
  }
};

TEST(Form, a_derived_form_takes_part_through_the_virtuals_and_its_users_keep_the_events) {
  std::vector<std::string> log;
  {
    TOwnForm form(log);
    EXPECT_FALSE(form.OnCreate || form.OnShow || form.OnHide || form.OnClose || form.OnCloseQuery ||
                 form.OnDestroy);
    form.OnShow = [&](TComponent*) { log.push_back("user show"); };
    form.OnHide = [&](TComponent*) { log.push_back("user hide"); };
    form.OnCloseQuery = [&](TComponent*, bool&) { log.push_back("user query"); };
    form.OnClose = [&](TComponent*, TCloseAction&) { log.push_back("user close"); };
    form.OnDestroy = [&](TComponent*) { log.push_back("user destroy"); };
    form.Show();
    form.Close();
    EXPECT_FALSE(form.Showing());
    form.refuse_close = true;
    form.Show();
    form.Close();
    EXPECT_TRUE(form.Showing()) << "the form's own close query refused";
    form.Hide();
  }
  // The log is read after the block because the last two entries are written as the form ends. The
  // second Close leaves only "own query", and the direct Hide after it adds the two hide entries
  // without a query or close.
  EXPECT_EQ(log, (std::vector<std::string>{"own create", "own show", "user show", "own query", "user query",
                                           "own close", "user close", "own hide", "user hide", "own show",
                                           "user show", "own query", "own hide", "user hide", "own destroy",
                                           "user destroy"}))
      << "OnDestroy fires once, from the derived form's destructor";
}

TEST(Form, the_topmost_band_is_set_and_cleared_without_moving_the_window) {
  TForm form(nullptr);
  form.SetBounds(40, 50, 300, 200);
  form.Show();
  RECT before, after;
  GetWindowRect(form.Handle(), &before);
  // The window is compared in screen coordinates before and after, so a change of band that also
  // moved or resized it would show.
  form.SetFormStyle(fsStayOnTop);
  EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  form.SetFormStyle(fsNormal);
  EXPECT_FALSE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  GetWindowRect(form.Handle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(form.BoundsRect(), Rect(40, 50, 340, 250));
}

TEST(Form, an_owned_form_leaves_the_topmost_band_and_keeps_its_owner) {
  // The main form is declared first and so destroyed last. Windows destroys the windows that a
  // window owns along with it, so the owner has to outlast the form.
  std::unique_ptr<TForm> main = MakeHiddenMainForm();
  TForm form(nullptr);
  form.SetBounds(40, 50, 300, 200);
  form.Show();
  HWND owner = GetWindow(form.Handle(), GW_OWNER);
  ASSERT_EQ(owner, main->Handle());
  form.SetFormStyle(fsStayOnTop);
  EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  form.SetFormStyle(fsNormal);
  EXPECT_FALSE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), owner);
  EXPECT_EQ(form.BoundsRect(), Rect(40, 50, 340, 250));
}

TEST(Form, size_limits_answer_the_tracking_size_request) {
  TForm form(nullptr);
  form.Constraints().MinWidth = 250;
  form.Constraints().MinHeight = 120;
  form.Constraints().MaxWidth = 900;
  // Starts zeroed, so the limits checked below can only come from the answer to the message.
  MINMAXINFO info{};
  SendMessageA(form.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 250);
  EXPECT_EQ(info.ptMinTrackSize.y, 120);
  EXPECT_EQ(info.ptMaxTrackSize.x, 900);
  // 100 by 50 is below the limits. Windows asks for them during the resize, and the object has to
  // take over the width that was really given.
  form.SetBounds(0, 0, 100, 50);
  EXPECT_GE(form.Width(), 250);  // the window system keeps to the limits
}

TEST(Form, a_client_size_set_before_the_window_exists_is_the_client_size_after) {
  TForm form(nullptr);
  form.SetBorderStyle(bsDialog);
  // No frame exists yet to measure, so the size of the dialog border has to be allowed for when
  // the window is made, or the client area would no longer be 606 by 462.
  form.SetClientSize(606, 462);
  EXPECT_EQ(form.ClientWidth(), 606);
  form.HandleNeeded();
  EXPECT_EQ(form.ClientWidth(), 606);
  EXPECT_EQ(form.ClientHeight(), 462);
}

TEST(Form, a_layout_made_at_144_pixels_per_inch_scales_to_the_screen) {
  TForm form(nullptr);
  form.SetBorderStyle(bsDialog);
  form.SetClientSize(606, 462);
  TPanel& panel = MakeComponent<TPanel>(form);
  panel.SetParent(&form);
  panel.SetBounds(30, 60, 300, 90);
  form.Font().SetHeight(-16);
  // At 96 pixels per inch the client becomes 404 by 308, the panel moves to (20, 40) with a size
  // of 200 by 60, and the font height -16 becomes -11. At 144 nothing changes.
  form.ScaleFromDesign(144);
  const int ppi = Screen().PixelsPerInch();
  // The namespace is spelled out because windows.h declares a MulDiv too, and the using directive
  // would make the plain name ambiguous.
  EXPECT_EQ(form.ClientWidth(), cantava::MulDiv(606, ppi, 144));
  EXPECT_EQ(form.ClientHeight(), cantava::MulDiv(462, ppi, 144));
  EXPECT_EQ(panel.BoundsRect(), ScaledBounds(Bounds(30, 60, 300, 90), ppi, 144));
  EXPECT_EQ(form.Font().Height(), cantava::MulDiv(-16, ppi, 144));
}

TEST(Form, begin_update_suspends_repainting_until_the_end) {
  TForm form(nullptr);
  form.Show();
  form.BeginUpdate();
  // The calls nest: two begins need two ends, and the visible bit comes back only with the second.
  form.BeginUpdate();
  EXPECT_FALSE(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_VISIBLE);  // WM_SETREDRAW off clears it
  form.EndUpdate();
  EXPECT_FALSE(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_VISIBLE);
  form.EndUpdate();
  EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_VISIBLE);
}

TEST(Form, tab_moves_the_focus_to_the_next_tab_stop) {
  TForm form(nullptr);
  TEdit& a = MakeComponent<TEdit>(form);
  TEdit& b = MakeComponent<TEdit>(form);
  TMemo& skip = MakeComponent<TMemo>(form);
  TEdit& c = MakeComponent<TEdit>(form);
  // The list type is spelled out because the pointers are of different classes and a plain braced
  // list would not deduce. The order in which the controls get their parent is the tab order, so
  // the memo without a tab stop lies between b and c and is passed over.
  for (TWinControl* w : std::initializer_list<TWinControl*>{&a, &b, &skip, &c}) w->SetParent(&form);
  skip.SetTabStop(false);
  form.Show();
  a.SetFocus();
  SendMessageA(a.Handle(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_TRUE(b.Focused());
  SendMessageA(b.Handle(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_TRUE(c.Focused());
  EXPECT_EQ(form.ActiveControl(), &c);
}

TEST(Form, tab_order_runs_through_nested_controls_both_ways_and_round_the_ends) {
  TForm form(nullptr);
  TEdit& a = MakeComponent<TEdit>(form);
  TPanel& panel = MakeComponent<TPanel>(form);
  TEdit& inner = MakeComponent<TEdit>(form);
  TEdit& no_stop = MakeComponent<TEdit>(form);
  TEdit& hidden = MakeComponent<TEdit>(form);
  TEdit& disabled = MakeComponent<TEdit>(form);
  TEdit& z = MakeComponent<TEdit>(form);
  a.SetParent(&form);
  panel.SetParent(&form);
  inner.SetParent(&panel);
  no_stop.SetParent(&panel);
  hidden.SetParent(&form);
  disabled.SetParent(&form);
  z.SetParent(&form);
  no_stop.SetTabStop(false);
  hidden.Hide();
  disabled.SetEnabled(false);
  // The arguments are the current control, whether to go forward, and whether only tab stops
  // count. The search goes into the panel and answers inner, not the panel itself.
  EXPECT_EQ(form.FindNextControl(&a, true, true), &inner);
  // On the way from inner to z the search passes no_stop, which is no tab stop, then the hidden
  // and the disabled edit.
  EXPECT_EQ(form.FindNextControl(&inner, true, true), &z);
  EXPECT_EQ(form.FindNextControl(&z, true, true), &a);   // round the end
  EXPECT_EQ(form.FindNextControl(&a, false, true), &z);  // round the start
  EXPECT_EQ(form.FindNextControl(&z, false, true), &inner);
  EXPECT_EQ(form.FindNextControl(&no_stop, true, true), &z);  // from a control that is no tab stop
  EXPECT_EQ(form.FindNextControl(&no_stop, false, true), &inner);
  EXPECT_EQ(form.FindNextControl(&inner, true, false), &no_stop);  // every control when asked
  EXPECT_EQ(form.FindNextControl(nullptr, true, true), &a);        // no current: the first
  EXPECT_EQ(form.FindNextControl(nullptr, false, true), &z);       // or the last
  EXPECT_EQ(form.FindNextControl(&hidden, true, true), &a);        // a hidden current counts as none
}

TEST(Form, focus_moves_with_enter_and_exit_events_in_order) {
  TForm form(nullptr);
  TEdit& a = MakeComponent<TEdit>(form);
  TEdit& b = MakeComponent<TEdit>(form);
  a.SetParent(&form);
  b.SetParent(&form);
  std::vector<std::string> log;
  a.OnEnter = [&](TComponent*) { log.push_back("enter a"); };
  a.OnExit = [&](TComponent*) { log.push_back("exit a"); };
  b.OnEnter = [&](TComponent*) { log.push_back("enter b"); };
  form.Show();
  a.SetFocus();
  b.SetFocus();
  // The old control's exit comes before the new one's enter, so a handler of b can rely on a
  // having finished.
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
  EXPECT_TRUE(b.Focused());
  EXPECT_FALSE(a.Focused());
}

TEST(Form, alt_with_a_letter_reaches_the_control_whose_caption_marks_it) {
  TForm form(nullptr);
  TButton& prefs = MakeComponent<TButton>(form);
  prefs.SetParent(&form);
  prefs.SetCaption("&Preferences");
  TCheckBox& box = MakeComponent<TCheckBox>(form);
  box.SetParent(&form);
  // A doubled ampersand shows as one and marks no letter, so T is the only accelerator in this
  // caption.
  box.SetCaption("Lyrics && &Tags");
  int clicks = 0;
  prefs.OnClick = [&](TComponent*) { ++clicks; };
  form.Show();
  // The key goes to the check box but belongs to the button: the form looks through its controls
  // for the marked letter, and the case does not matter.
  SendMessageA(box.Handle(), WM_SYSCHAR, 'p', 0);
  EXPECT_EQ(clicks, 1);
  SendMessageA(prefs.Handle(), WM_SYSCHAR, 'T', 0);
  EXPECT_TRUE(box.Checked());
  SendMessageA(prefs.Handle(), WM_SYSCHAR, 'L', 0);  // "&&" marks nothing
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks, 1);
}

TEST(Form, other_forms_are_owned_by_the_hidden_main_form) {
  std::unique_ptr<TForm> main = MakeHiddenMainForm();
  EXPECT_EQ(Application().MainForm(), main.get());
  TForm lyrics(nullptr);
  lyrics.Show();
  EXPECT_EQ(GetWindow(lyrics.Handle(), GW_OWNER), main->Handle());
  EXPECT_FALSE(IsWindowVisible(main->Handle()));
  // The window goes before its owner does, as destroying the main form's window would take this
  // one with it while the object still counted on it.
  lyrics.DestroyHandle();
  main.reset();
  EXPECT_EQ(Application().MainForm(), nullptr);
}

TEST(Form, border_and_window_state_change_on_a_live_window) {
  TForm form(nullptr);
  form.SetBorderStyle(bsDialog);
  form.SetBounds(10, 10, 300, 200);
  form.Show();
  // The styles have to change on the window already showing: the sizing frame comes, the dialog
  // frame goes, and the outer bounds stay the same even though the frame differs.
  form.SetBorderStyle(bsSizeable);
  EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_THICKFRAME);
  EXPECT_FALSE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  EXPECT_EQ(form.BoundsRect(), Rect(10, 10, 310, 210));
  form.SetBorderStyle(bsNone);
  // WS_CAPTION is made of two bits, so the check fails if even a plain border is left.
  EXPECT_FALSE(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_CAPTION);
  form.SetBorderStyle(bsSizeable);
  form.SetWindowState(wsMaximized);
  EXPECT_EQ(form.WindowState(), wsMaximized);
  form.SetWindowState(wsNormal);
  EXPECT_EQ(form.WindowState(), wsNormal);
}

// A form with a menu bar, set as its window is made or later while it shows.
class TMenuForm : public TForm {
 public:
  explicit TMenuForm(bool menu_in_create) : TForm(nullptr), menu_in_create_(menu_in_create) {
    SetBounds(20, 20, 400, 300);
    top_ = &MakeComponent<TPanel>(*this);
    bottom_ = &MakeComponent<TPanel>(*this);
    left_ = &MakeComponent<TPanel>(*this);
    client_ = &MakeComponent<TPanel>(*this);
    // Top and bottom bands take the full width, the left band what is between them, and the client
    // band the rest. Each panel gets both a height and a width, but the alignment replaces the one
    // it controls: the left panel keeps its 120 and not its 30.
    const std::pair<TPanel*, TAlign> bands[] = {
        {top_, alTop}, {bottom_, alBottom}, {left_, alLeft}, {client_, alClient}};
    for (auto [panel, align] : bands) {
      panel->SetParent(this);
      panel->SetAlign(align);
      panel->SetHeight(30);
      panel->SetWidth(120);
    }
  }
  // Needs a window to attach to. Once SetMenu has attached the bar, Windows destroys it and its
  // submenu together with the window, so nothing is freed here.
  void SetMenuBar() {
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 1, "&Open");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    SetMenu(Handle(), bar);
  }
  TPanel *top_, *bottom_, *left_, *client_;

 protected:
  void CreateWnd() override {
    // The base makes the window first, because SetMenuBar asks for its handle.
    TForm::CreateWnd();
    if (menu_in_create_) SetMenuBar();
  }

 private:
  bool menu_in_create_;
};

TEST(Form, aligned_controls_fill_the_client_area_left_by_a_menu_bar) {
  // In the first run the menu is there before the form shows. In the second it takes its height
  // from a finished layout, so the bands have to be aligned again.
  for (bool in_create : {true, false}) {
    SCOPED_TRACE(in_create ? "menu set as the window is made" : "menu set while the form shows");
    TMenuForm form(in_create);
    form.Show();
    if (!in_create) form.SetMenuBar();
    Pump();
    RECT client{};
    GetClientRect(form.Handle(), &client);
    // The window is measured to prove that the menu took room: its height must exceed the client
    // height plus a caption by more than half a menu bar. Without that, the checks below could
    // pass with no menu there at all.
    RECT window{};
    GetWindowRect(form.Handle(), &window);
    // The menu bar takes its height from the client area.
    EXPECT_LT(client.bottom + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) / 2,
              window.bottom - window.top);
    EXPECT_EQ(form.ClientRect(), Rect(0, 0, client.right, client.bottom));
    EXPECT_EQ(form.top_->BoundsRect(), Rect(0, 0, client.right, 30));
    EXPECT_EQ(form.bottom_->BoundsRect(), Rect(0, client.bottom - 30, client.right, client.bottom));
    // With a client area of 380 by 230, the left band would run from 30 to 200 and the client band
    // would start at x 120.
    EXPECT_EQ(form.left_->BoundsRect(), Rect(0, 30, 120, client.bottom - 30));
    EXPECT_EQ(form.client_->BoundsRect(), Rect(120, 30, client.right, client.bottom - 30));
  }
}

TEST(Timer, fires_on_its_interval_and_stops_when_disabled) {
  TForm form(nullptr);
  TTimer& timer = MakeComponent<TTimer>(form);
  int ticks = 0;
  // A tick counts only if the sender is the timer itself.
  timer.OnTimer = [&](TComponent* s) { ticks += s == &timer; };
  timer.SetInterval(20);
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
  timer.SetEnabled(false);
  const int seen = ticks;
  // The condition is never true, so this keeps pumping for the full two seconds. At 20 ms a timer
  // still running would have ticked many times by then.
  PumpUntil([] { return false; });
  EXPECT_EQ(ticks, seen);
}

TEST(Timer, an_exception_in_its_handler_is_reported_and_the_timer_goes_on) {
  TForm form(nullptr);
  TTimer& timer = MakeComponent<TTimer>(form);
  int ticks = 0;
  timer.OnTimer = [&](TComponent*) {
    ++ticks;
    throw std::runtime_error("tick failed");
  };
  timer.SetInterval(10);
  // The count belongs to the whole program and may include earlier tests, so only the difference
  // is checked.
  const int before = Application().ExceptionCount();
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
  EXPECT_GE(Application().ExceptionCount() - before, 2);
  // The timer keeps ticking while the loop pumps, so there may be more than two faults, and each
  // must name the timer's own guard.
  for (const TCaughtFault& fault : Application().Faults().Take()) {
    EXPECT_EQ(fault.what, "tick failed");
    EXPECT_TRUE(fault.where.starts_with("src/ui/extctrls_win32.cpp:")) << fault.where;
  }
  // Taken from the watch as well, or the exceptions thrown on purpose would fail this test.
  EXPECT_GE(TakeFaultsSeen().size(), 2u);
}

TEST(Screen, reports_its_size_and_resolution) {
  EXPECT_GT(Screen().Width(), 0);
  EXPECT_GT(Screen().Height(), 0);
  EXPECT_GT(Screen().PixelsPerInch(), 0);
}

TEST(Clipboard, holds_the_text_set) {
  // The line ends must come back as they went in, two characters each.
  Clipboard().SetAsText("line one\r\nline two\r\n");
  EXPECT_EQ(Clipboard().AsText(), "line one\r\nline two\r\n");
}

// Closes a common dialog without a user. The timer waits until the dialog is up and running, is
// stopped at its first tick so that only one command is sent, and the posted command acts as a
// press of that button after the hook has returned. The answer 0 leaves each message to the dialog
// as well.
UINT_PTR CALLBACK CloseWith(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, int command) {
  if (msg == WM_INITDIALOG) SetTimer(wnd, 1, 10, nullptr);
  if (msg == WM_TIMER) {
    KillTimer(wnd, 1);
    PostMessageA(wnd, WM_COMMAND, command, 0);
  }
  return 0;
}
// A hook has no parameter for the command, so each answer needs a function of its own.
UINT_PTR CALLBACK ConfirmHook(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return CloseWith(w, m, wp, lp, IDOK);
}
UINT_PTR CALLBACK CancelHook(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return CloseWith(w, m, wp, lp, IDCANCEL);
}

TEST(Dialogs, the_font_dialog_starts_with_the_font_and_answers_the_choice) {
  TFontDialog dlg(nullptr);
  TFont start;
  start.SetName("Tahoma");
  start.SetHeight(-16);
  start.SetStyle(fsBold);
  start.SetColor(clRed);
  dlg.SetFont(start);
  dlg.Hook = CancelHook;
  EXPECT_FALSE(dlg.Execute());
  // A cancelled dialog must leave the font exactly as it was set.
  EXPECT_TRUE(dlg.Font().SameAttributes(start));
  dlg.Hook = ConfirmHook;
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.Font().Name(), "Tahoma");
  EXPECT_EQ(dlg.Font().Style(), fsBold);
  EXPECT_EQ(dlg.Font().Color(), clRed);
  // Compared in points rather than pixels, since the dialog offers its sizes in points and the
  // pixel height may be rounded on the way.
  EXPECT_EQ(dlg.Font().Size(), start.Size());
}

// Whether the dialog a hook last saw was a Unicode window (face names of
// any script come back from such a dialog as they are).
bool& HookSawUnicodeDialog() {
  // The hook is a plain function without access to the test's locals, so it reports through this
  // static. A test has to reset it before each run, or an earlier answer would still stand.
  static bool unicode = false;
  return unicode;
}
UINT_PTR CALLBACK NotingCancelHook(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) HookSawUnicodeDialog() = IsWindowUnicode(w) != FALSE;
  return CancelHook(w, m, wp, lp);
}

TEST(Dialogs, the_font_dialog_is_a_unicode_dialog) {
  TFontDialog fonts(nullptr);
  fonts.Hook = NotingCancelHook;
  HookSawUnicodeDialog() = false;
  EXPECT_FALSE(fonts.Execute());
  EXPECT_TRUE(HookSawUnicodeDialog());
}

TEST(Dialogs, the_colour_dialog_starts_with_the_colour_and_answers_the_choice) {
  TColorDialog dlg(nullptr);
  dlg.SetColor(RGBColor(10, 200, 30));
  dlg.Hook = CancelHook;
  EXPECT_FALSE(dlg.Execute());
  dlg.Hook = ConfirmHook;
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.Color(), RGBColor(10, 200, 30));
  // The dialog works with plain RGB values, so the system colour has to be looked up before it
  // opens. The answer is that value and no longer the system colour.
  dlg.SetColor(clBtnFace);  // a system colour starts as its current RGB value
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(static_cast<COLORREF>(dlg.Color()), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
