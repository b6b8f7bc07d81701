/*
 * Carries top-level windows from creation to destruction: styles and owner window, first
 * placement, a nested modal loop, closing and deferred release, with the screen and the clipboard
 * alongside. The style helpers serve both window creation and the size sums made before a handle
 * exists, so the two agree. Close hides or releases an ordinary form, but for a modal one merely
 * sets the result, which the loop in ShowModal notices and puts to CloseQuery. Release posts a
 * message to the form, and WndProc has the owner destroy it.
 */
#include "ui/forms_win32.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/control_bounds.h"
#include "ui/scaling.h"
#include "ui/stdctrls_win32.h"
#include "util/errors.h"
#include "util/scope_exit.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

constexpr UINT kReleaseMessage = WM_APP + 0x3A1;

// The thread's other windows, disabled while a modal form runs and enabled
// again however its loop ends (a handler's exception, an early return).
class TDisabledWindows {
 public:
  explicit TDisabledWindows(HWND modal) : modal_(modal) {
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(this));
  }
  ~TDisabledWindows() { Restore(); }
  TDisabledWindows(const TDisabledWindows&) = delete;
  TDisabledWindows& operator=(const TDisabledWindows&) = delete;

  void Restore() {
    // Swapping in an empty list makes a second call do nothing: ShowModal restores early, and the
    // destructor calls this again.
    for (HWND w : std::exchange(list_, {}))
      if (IsWindow(w)) EnableWindow(w, TRUE);
  }

 private:
  static BOOL CALLBACK DisableOne(HWND wnd, LPARAM lp) {
    auto* self = reinterpret_cast<TDisabledWindows*>(lp);
    // Windows already disabled, say by an outer modal form, are not listed, so the end of this one
    // does not enable them too soon.
    if (wnd != self->modal_ && IsWindowVisible(wnd) && IsWindowEnabled(wnd)) {
      self->list_.push_back(wnd);
      EnableWindow(wnd, FALSE);
    }
    return TRUE;
  }

  HWND modal_;
  std::vector<HWND> list_;
};

}  // namespace

TForm* TControl::ParentForm() const {
  // Climbs to the control that has no parent, so a form placed inside another control is passed
  // over for the outermost one.
  const TControl* c = this;
  while (c->Parent()) c = c->Parent();
  return ControlAs<TForm>(const_cast<TControl*>(c));
}

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetControlStyle(csAcceptsControls | csClickEvents | csDoubleClicks);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  TForm::DoDestroy();
  Application().ForgetMainForm(this);
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
  if (destroy_done_) return;
  // Set before the handler runs, so that a repeated call, as from ~TForm after a derived
  // destructor, finds it done.
  destroy_done_ = true;
  if (!OnDestroy) return;
  // This runs inside destructors, where an escaping exception would end the program.
  try {
    OnDestroy(this);
  } catch (...) {
    Application().HandleException();
  }
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::DoHide() {
  if (OnHide) OnHide(this);
}

DWORD TForm::StyleFor() const {
  switch (border_style_) {
    case bsNone:
      return WS_POPUP;
    case bsSingle:
      return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_BORDER;
    case bsDialog:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case bsToolWindow:
      return WS_CAPTION | WS_SYSMENU;
    case bsSizeToolWin:
      return WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    default:
      return WS_OVERLAPPEDWINDOW;
  }
}

DWORD TForm::ExStyleFor() const {
  DWORD ex = 0;
  if (border_style_ == bsDialog) ex |= WS_EX_DLGMODALFRAME;
  if (border_style_ == bsToolWindow || border_style_ == bsSizeToolWin) ex |= WS_EX_TOOLWINDOW;
  if (form_style_ == fsStayOnTop) ex |= WS_EX_TOPMOST;
  return ex;
}

void TForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // Whatever the base chose for these bits is dropped: StyleFor decides on WS_POPUP, and showing
  // is left to SetVisible.
  p.Style &= ~(WS_CHILD | WS_POPUP | WS_VISIBLE);
  p.Style |= StyleFor() | WS_CLIPCHILDREN;
  p.ExStyle |= ExStyleFor();
  // A form is owned by a foreign window or by the hidden main form, never a child.
  p.WndParent = ParentWindow();
  if (!p.WndParent && Application().MainForm() && Application().MainForm() != this)
    p.WndParent = Application().MainForm()->Handle();
}

void TForm::CreateWnd() {
  TWinControl::CreateWnd();
  if (form_style_ == fsStayOnTop)
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

namespace {
SIZE FrameSize(DWORD style, DWORD ex) {
  // An empty client rectangle grown by its frame leaves the frame's size: {-8, -31, 8, 8} gives 16
  // by 39.
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, style, FALSE, ex);
  return SIZE{r.right - r.left, r.bottom - r.top};
}
}  // namespace

TRect TForm::ClientRect() const {
  if (HandleAllocated()) return TWinControl::ClientRect();
  const SIZE f = FrameSize(StyleFor(), ExStyleFor());
  const TSize client = ClientInside(TSize{Width(), Height()}, TSize{f.cx, f.cy});
  return Rect(0, 0, client.cx, client.cy);
}

void TForm::SetClientSize(int width, int height) {
  if (HandleAllocated()) {
    TWinControl::SetClientSize(width, height);
    return;
  }
  // The same frame ClientRect allows for: with one of 16 by 39, a client size of 300 by 200 sets
  // bounds of 316 by 239.
  const SIZE f = FrameSize(StyleFor(), ExStyleFor());
  SetBounds(Left(), Top(), width + f.cx, height + f.cy);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == border_style_) return;
  // Taken before border_style_ changes, as both helpers read that field.
  const DWORD old_style = StyleFor(), old_ex = ExStyleFor();
  border_style_ = style;
  if (!HandleAllocated()) return;
  // The second argument holds the bits the new style lacks: from the default style to bsSingle
  // that is WS_THICKFRAME alone.
  UpdateStyle(StyleFor(), old_style & ~StyleFor());
  LONG ex = GetWindowLongW(Handle(), GWL_EXSTYLE);
  // WS_EX_TOPMOST is left as it is, because Windows changes that band through SetWindowPos and not
  // through the style bits.
  SetWindowLongW(Handle(), GWL_EXSTYLE, (ex & ~(old_ex & ~WS_EX_TOPMOST)) | (ExStyleFor() & ~WS_EX_TOPMOST));
  // Windows keeps the old frame until SWP_FRAMECHANGED has it recalculated; the client area may
  // differ afterwards, hence the realignment.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Realign();
}

void TForm::SetWindowState(TWindowState state) {
  // Remembered in any case; a form that is not shown takes it up in SetVisible.
  window_state_ = state;
  if (HandleAllocated() && Visible())
    ShowWindow(Handle(), state == wsMaximized   ? SW_SHOWMAXIMIZED
                         : state == wsMinimized ? SW_MINIMIZE
                                                : SW_RESTORE);
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == form_style_) return;
  form_style_ = style;
  if (!HandleAllocated()) return;
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  HWND wnd = Handle();
  SetWindowPos(wnd, style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  // Wine keeps an owned window in the topmost band whatever it is asked (the
  // lyrics window is owned by the hidden main form): leave the band without
  // the owner for a moment, then give the owner back.
  HWND owner = GetWindow(wnd, GW_OWNER);
  // Entered only if the bit survived the request above, so elsewhere the owner is not touched.
  if (style != fsStayOnTop && owner && (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
    SetWindowLongPtrW(wnd, GWLP_HWNDPARENT, 0);
    SetWindowPos(wnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    SetWindowLongPtrW(wnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  }
}

void TForm::PlaceOnFirstShow() {
  // Only the first show places the form; later ones leave it where the user moved it.
  if (placed_) return;
  placed_ = true;
  TRect area = Screen().WorkArea();
  TRect around = area;
  // A main form that is not showing, such as the hidden one, gives no place to centre on, so the
  // work area serves. In an area of 1920 by 1040 at the origin, a form of 320 by 240 goes to 800,
  // 400.
  if (position_ == poMainFormCenter && Application().MainForm() && Application().MainForm()->Showing())
    around = Application().MainForm()->BoundsRect();
  if (position_ != poDesigned)
    SetBounds(around.Left + (around.Width() - Width()) / 2, around.Top + (around.Height() - Height()) / 2,
              Width(), Height());
}

void TForm::SetVisible(bool visible) {
  // The flag alone is not enough: if the real window was shown or hidden by other means, the call
  // goes through and brings them together.
  if (visible == Visible() && (!HandleAllocated() || (IsWindowVisible(Handle()) != FALSE) == visible)) return;
  TControl::SetVisible(visible);
  if (visible) {
    // The window is made and placed before ShowWindow, so it does not appear in one spot and jump
    // to another.
    HandleNeeded();
    PlaceOnFirstShow();
    ShowWindow(Handle(), window_state_ == wsMaximized   ? SW_SHOWMAXIMIZED
                         : window_state_ == wsMinimized ? SW_SHOWMINNOACTIVE
                                                        : SW_SHOWNORMAL);
    DoShow();
  } else if (HandleAllocated()) {
    ShowWindow(Handle(), SW_HIDE);
    DoHide();
  }
}

bool TForm::Showing() const {
  return HandleAllocated() && IsWindowVisible(const_cast<TForm*>(this)->Handle());
}

TModalResult TForm::ShowModal() {
  if (modal_ || Showing()) throw EInvalidOperation("Cannot make a visible window modal");
  HandleNeeded();
  // A control in the middle of a drag may hold the mouse; it is told to give up first, or the
  // modal form would miss mouse input.
  if (GetCapture()) SendMessageW(GetCapture(), WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  // The windows are listed once, here, so those opened later by handlers stay enabled.
  TDisabledWindows disabled(Handle());
  HWND previous = GetActiveWindow();
  modal_ = true;
  // For an exception leaving the loop; the normal path clears the flag itself.
  TScopeExit not_modal{[this] { modal_ = false; }};
  // A result left from an earlier run would end the loop at once.
  modal_result_ = mrNone;
  Show();
  SetForegroundWindow(Handle());
  if (active_control_ && active_control_->CanFocus())
    active_control_->SetFocus();
  else if (TWinControl* first = FindNextControl(nullptr, true, true))
    first->SetFocus();
  // A destroyed window or a terminated application also ends the loop; with no result set, that
  // counts as mrCancel.
  while (modal_result_ == mrNone && HandleAllocated() && !Application().Terminated()) {
    Application().HandleMessage();
    // A refusal takes the result back, so the form stays open and the loop goes on.
    if (modal_result_ != mrNone && !CloseQuery()) modal_result_ = mrNone;
  }
  const TModalResult result = modal_result_ == mrNone ? mrCancel : modal_result_;
  disabled.Restore();  // before hiding, so that the owner can take the activation
  if (HandleAllocated()) Hide();
  if (previous && IsWindow(previous)) SetActiveWindow(previous);
  modal_ = false;
  // Stored again so that ModalResult() agrees with the returned value, also where mrNone became
  // mrCancel.
  modal_result_ = result;
  return result;
}

bool TForm::CloseQuery() {
  bool can_close = true;
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  return can_close;
}

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TForm::Close() {
  if (modal_) {
    // A result already chosen is kept. The form is not hidden here, and DoClose is not reached;
    // ShowModal asks CloseQuery and does the hiding.
    if (modal_result_ == mrNone) modal_result_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // What happens when no OnClose handler changes it.
  TCloseAction action = caHide;
  DoClose(action);
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    case caFree:
      Release();
      break;
    default:
      break;
  }
}

void TForm::Release() {
  if (release_posted_) return;
  Hide();
  if (!Owner()) return;
  // Destruction waits for the posted message, so a handler of this very form can call Release and
  // still return into a live object.
  release_posted_ = true;
  PostMessageW(Handle(), kReleaseMessage, 0, 0);
}

void TForm::SetForeground() {
  if (HandleAllocated()) SetForegroundWindow(Handle());
}

void TForm::FocusChanged(TWinControl* control) {
  // Focus on the form's own window is not recorded, so the last real control is still known when
  // WM_ACTIVATE gives the focus back.
  if (control != this) active_control_ = control;
}

void TForm::SelectNext(TWinControl* current, bool forward) {
  if (TWinControl* next = FindNextControl(current, forward, true)) next->SetFocus();
}

namespace {

// The visible, enabled button inside c (or c itself) that Enter (a default
// button) or Escape (a cancel button) presses; depth first, later children first.
TButton* DialogButton(TControl& c, TKeyCode key) {
  if (auto* b = ControlAs<TButton>(&c); b && b->Visible() && b->Enabled()) {
    if ((key == VK_RETURN && b->Default()) || (key == VK_ESCAPE && b->Cancel())) return b;
  }
  if (auto* w = ControlAs<TWinControl>(&c))
    for (std::size_t i = w->ControlCount(); i-- > 0;)
      if (TButton* b = DialogButton(*w->Controls(i), key)) return b;
  return nullptr;
}

}  // namespace

bool TForm::DialogKey(TKeyCode key, TShiftState shift) {
  // Shift+Tab goes backwards; Tab with Ctrl or Alt is not taken as navigation.
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
    SelectNext(active_control_, !(shift & ssShift));
    return true;
  }
  if (key == VK_RETURN) {
    // Enter on a focused button presses that button, not the default one.
    if (auto* focused = ControlAs<TButton>(active_control_); focused && focused->Focused()) {
      focused->PerformClick();
      return true;
    }
  }
  if (key == VK_RETURN || key == VK_ESCAPE) {
    if (TButton* b = DialogButton(*this, key)) {
      b->PerformClick();
      return true;
    }
  }
  return false;
}

void TForm::ScaleFromDesign(int design_ppi) {
  const int ppi = Screen().PixelsPerInch();
  // A layout made at 96 on a screen of 144 calls ScaleBy(144, 96), one and a half times the size.
  if (design_ppi > 0 && ppi != design_ppi) ScaleBy(ppi, design_ppi);
}

void TForm::ChangeScale(int m, int d) {
  // The children and the client size scale; the window stays where it is.
  DisableAlign();
  // Measured before the children change and applied after them: a client area of 320 by 200 at
  // 144/96 becomes 480 by 300.
  const int cw = MulDiv(ClientWidth(), m, d), ch = MulDiv(ClientHeight(), m, d);
  std::vector<TControl*> children(ControlCount());  // scaling may realign them
  for (std::size_t i = 0; i < children.size(); ++i) children[i] = Controls(i);
  for (TControl* c : children) c->ScaleBy(m, d);
  SetClientSize(cw, ch);
  // A form that follows its parent's font leaves the height alone; its own height of -12 becomes
  // -18 at 144/96.
  if (!ParentFont()) Font().SetHeight(MulDiv(Font().Height(), m, d));
  EnableAlign();
}

void TForm::BeginUpdate() {
  // Only the outermost of nested calls switches drawing off.
  if (update_count_++ == 0 && HandleAllocated()) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TForm::EndUpdate() {
  // An EndUpdate without its BeginUpdate is ignored, which keeps the count from going below zero.
  if (update_count_ == 0) return;
  if (--update_count_ == 0 && HandleAllocated()) {
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    // Changes made while drawing was off were not painted, so the whole window is redrawn, frame
    // and children included.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

void TForm::GetMinMaxInfo(MINMAXINFO& info) {
  // A limit of zero leaves the value already in the structure.
  if (constraints_.MinWidth > 0) info.ptMinTrackSize.x = constraints_.MinWidth;
  if (constraints_.MinHeight > 0) info.ptMinTrackSize.y = constraints_.MinHeight;
  if (constraints_.MaxWidth > 0) info.ptMaxTrackSize.x = constraints_.MaxWidth;
  if (constraints_.MaxHeight > 0) info.ptMaxTrackSize.y = constraints_.MaxHeight;
}

LRESULT TForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // A window can still get messages while its form is being destroyed; these must not reach the
  // form's handlers.
  if (Destroying()) return DefaultHandler(msg, wp, lp);
  switch (msg) {
    case kReleaseMessage:
      if (TComponent* owner = Owner()) {
        owner->DestroyComponent(this);  // this object is gone now: touch nothing
        return 0;
      }
      // The owner went away after Release posted the message; clearing the flag lets Release work
      // again.
      release_posted_ = false;
      return 0;
    case WM_CLOSE:
      // The default handling of WM_CLOSE would destroy the window without asking.
      Close();
      return 0;
    case WM_GETMINMAXINFO: {
      // The default handling goes first, so the form's own limits have the last word.
      LRESULT r = DefaultHandler(msg, wp, lp);
      GetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lp));
      return r;
    }
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) {
        if (active_control_ && active_control_ != this && active_control_->CanFocus() &&
            active_control_->HandleAllocated()) {
          // The default handling puts the focus on the form's window, so it must run before the
          // focus moves to the control.
          DefaultHandler(msg, wp, lp);
          active_control_->SetFocus();
          return 0;
        }
      }
      break;
  }
  return TWinControl::WndProc(msg, wp, lp);
}

// ------------------------------------------------------------- screen

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

int TScreen::PixelsPerInch() const {
  return ScreenPixelsPerInch();
}

TRect TScreen::WorkArea() const {
  // The full screen is the answer if the system call fails.
  RECT r{0, 0, Width(), Height()};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return TRect{r.left, r.top, r.right, r.bottom};
}

void TScreen::SetCursor(TCursor cursor) {
  // The stored value governs from now on; the call below changes the pointer at once, with an
  // arrow for crDefault.
  SetApplicationCursor(cursor);
  ::SetCursor(CursorHandle(cursor == crDefault ? crArrow : cursor));
}

TCursor TScreen::Cursor() const {
  return ApplicationCursor();
}

std::unique_ptr<TForm> MakeHiddenMainForm() {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 0, 0);
  form->HandleNeeded();
  // The caller owns the form; the application gets a plain pointer, which ~TForm has it forget.
  Application().SetMainForm(form.get());
  return form;
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

namespace {

// A movable global block holding `count` units copied from `units` and a
// terminating zero, as the clipboard takes it; null when there is no memory.
template <class Unit>
HGLOBAL ClipboardBlock(const Unit* units, std::size_t count) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(Unit));
  if (!mem) return nullptr;
  auto* p = static_cast<Unit*>(GlobalLock(mem));
  if (!p) {
    // Not handed to the clipboard yet, so the block is still ours to free.
    GlobalFree(mem);
    return nullptr;
  }
  std::copy(units, units + count, p);
  p[count] = Unit{};
  GlobalUnlock(mem);
  return mem;
}

void Offer(UINT format, HGLOBAL mem) {
  // Once SetClipboardData succeeds the system owns the block; after a failure it is still ours. A
  // null block is not offered, since a null handle would promise the data for later.
  if (mem && !SetClipboardData(format, mem)) GlobalFree(mem);
}

}  // namespace

void TClipboard::SetAsText(const std::string& text) {
  // The text itself, and for programs that read only 8-bit text the same in
  // the system's code page (what does not fit there becomes its default character).
  const std::wstring wide = Widen(text);
  const int wide_size = static_cast<int>(wide.size());
  // The first call only measures and the second converts. Empty text skips both, as
  // WideCharToMultiByte treats a length of zero as an error.
  std::string ansi(
      wide.empty() ? 0 : WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_size, nullptr, 0, nullptr, nullptr),
      '\0');
  if (!ansi.empty())
    ansi.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_size, ansi.data(),
                                    static_cast<int>(ansi.size()), nullptr, nullptr));
  // Converting beforehand keeps the clipboard open only briefly. If it cannot be opened, the text
  // is dropped and the old content stays.
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  Offer(CF_UNICODETEXT, ClipboardBlock(wide.data(), wide.size()));
  Offer(CF_TEXT, ClipboardBlock(ansi.data(), ansi.size()));
  CloseClipboard();
}

std::string TClipboard::AsText() const {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  // The system offers text put there in 8 bits as Unicode too.
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      // The block's size goes along as a limit, because another program's text need not end in a
      // zero.
      text = NarrowBounded(p, GlobalSize(h) / sizeof(wchar_t));
      // The handle remains the clipboard's: it is unlocked but not freed, and not used after
      // CloseClipboard.
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace cantava
