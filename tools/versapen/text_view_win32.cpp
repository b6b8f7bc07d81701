/*
 * Keeps a standard edit control filling a window of the component layer. The control's messages go
 * to EditProc, which finds the view through a window property; EditMessage shows key presses to
 * the key handlers and passes what they leave to the control's former procedure. Notifications
 * come back through WM_COMMAND in WndProc. The control lives from CreateWnd to DestroyWnd, so Text
 * and SetText ask for the window first.
 */
#include "versapen/text_view_win32.h"

#include "util/wide_text_win32.h"

namespace cantava {

namespace {

constexpr int kEditId = 100;
// Room for a huge paste: the edit box's default limit is 32 K characters.
constexpr WPARAM kTextLimit = 16u << 20;
constexpr const wchar_t* kViewProperty = L"CantavaTextView";

TShiftState ShiftNow() {
  TShiftState s = 0;
  // A negative result means the key is down, as of the message being handled.
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

}  // namespace

TTextView::TTextView(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
}

void TTextView::CreateWnd() {
  // The base class goes first, because the edit box needs Handle() as its parent.
  TWinControl::CreateWnd();
  edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                              ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                          0, 0, Width(), Height(), Handle(), reinterpret_cast<HMENU>(kEditId),
                          GetModuleHandleW(nullptr), nullptr);
  if (!edit_) return;
  SendMessageW(edit_, EM_SETLIMITTEXT, kTextLimit, 0);
  // Set before the procedure is swapped, since EditProc finds the view through it.
  SetPropW(edit_, kViewProperty, this);
  edit_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TTextView::EditProc)));
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

void TTextView::DestroyWnd() {
  if (edit_) {
    // The former procedure goes back first, so the messages DestroyWindow sends no longer reach
    // this object.
    SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_proc_));
    RemovePropW(edit_, kViewProperty);
    DestroyWindow(edit_);
  }
  edit_ = nullptr;
  edit_proc_ = nullptr;
}

LRESULT CALLBACK TTextView::EditProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* view = static_cast<TTextView*>(GetPropW(wnd, kViewProperty));
  if (!view || !view->edit_proc_) return DefWindowProcW(wnd, msg, wp, lp);
  // An exception must not pass through the system code that calls a window procedure.
  try {
    return view->EditMessage(msg, wp, lp);
  } catch (...) {
    // A handler that failed takes the key; the box goes on.
    return 0;
  }
}

LRESULT TTextView::EditMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      swallow_char_ = false;
      TKeyCode key = static_cast<TKeyCode>(wp);
      KeyDown(key, ShiftNow());
      if (key == 0) {
        // The character of this key is a message of its own and still arrives. After a taken
        // Ctrl+F it is 0x06 and is dropped; an "f", 0x66, would pass.
        swallow_char_ = true;
        return 0;
      }
      break;
    }
    case WM_CHAR:
    case WM_SYSCHAR:
      // Only the control character a taken Ctrl chord types is dropped.
      if (swallow_char_ && wp < 0x20) {
        swallow_char_ = false;
        return 0;
      }
      swallow_char_ = false;
      break;
    default:
      break;
  }
  return CallWindowProcW(edit_proc_, edit_, msg, wp, lp);
}

std::string TTextView::Text() {
  HandleNeeded();
  if (!edit_) return {};
  const int n = GetWindowTextLengthW(edit_);
  // One more place for the null GetWindowTextW writes at the end; the length asked for above may
  // be too high, so the text is cut to got.
  std::wstring w(static_cast<std::size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(edit_, w.data(), n + 1);
  w.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return Narrow(w);
}

void TTextView::SetText(const std::string& utf8) {
  HandleNeeded();
  if (!edit_) return;
  // While this is set, an EN_CHANGE is not passed on as the user's change.
  setting_ = true;
  SetWindowTextW(edit_, Widen(utf8).c_str());
  setting_ = false;
}

LRESULT TTextView::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      if (edit_) MoveWindow(edit_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      break;
    case WM_SETFOCUS:
      if (edit_) ::SetFocus(edit_);
      return 0;
    case WM_COMMAND:
      // Menu commands carry an lp of 0, which would equal an edit_ that is null, hence the second
      // test.
      if (reinterpret_cast<HWND>(lp) == edit_ && edit_) {
        if (HIWORD(wp) == EN_CHANGE && !setting_ && OnChange) OnChange(this);
        if (HIWORD(wp) == EN_MAXTEXT && OnFull) OnFull(this);
        return 0;
      }
      break;
    default:
      break;
  }
  return TWinControl::WndProc(msg, wp, lp);
}

}  // namespace cantava
