#include <windowsx.h>

#include "ui/application_win32.h"
#include "ui/controls_win32.h"
#include "ui/thread_value_win32.h"
#include "ui/window_classes_win32.h"

namespace cantava {

namespace {

constexpr wchar_t kObjectProp[] = L"Cantava.Control";

// What a key handler sees for a typed character outside ASCII: above the
// range any of them acts on (the 8-bit letters a list searches by included).
constexpr char kOtherChar = '\xFF';

// The key state a window's messages leave for the next message of the same
// thread: each thread's keyboard input is its own.
TThreadValue<char>& SwallowedChar() {
  static TThreadValue<char> c(0);  // the character of a dialog key a form already handled
  return c;
}

TThreadValue<bool>& SysKeyConsumed() {
  // An Alt key combination was handled: no menu beep for its character.
  static TThreadValue<bool> consumed(false);
  return consumed;
}

}  // namespace

TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TShiftState MouseShiftState(WPARAM mk) {
  TShiftState s = 0;
  if (mk & MK_SHIFT) s |= ssShift;
  if (mk & MK_CONTROL) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (mk & MK_LBUTTON) s |= ssLeft;
  if (mk & MK_RBUTTON) s |= ssRight;
  if (mk & MK_MBUTTON) s |= ssMiddle;
  return s;
}

TWinControl* TWinControl::FromHandle(HWND wnd) {
  if (!wnd) return nullptr;
  return static_cast<TWinControl*>(GetPropW(wnd, kObjectProp));
}

LRESULT TWinControl::DefaultHandler(UINT msg, WPARAM wp, LPARAM lp) {
  if (!handle_) return 0;
  return CallWindowProcW(default_proc_ ? default_proc_ : DefWindowProcW, handle_, msg, wp, lp);
}

HBRUSH TWinControl::CtlColor(HDC dc) {
  if (own_class_) return nullptr;
  SetTextColor(dc, ColorToRGB(Font().Color()));
  SetBkColor(dc, ColorToRGB(Color()));
  return ColorBrush();
}

bool TWinControl::ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  HWND from = nullptr;
  switch (msg) {
    case WM_NOTIFY:
      from = lp ? reinterpret_cast<const NMHDR*>(lp)->hwndFrom : nullptr;
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      from = item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
      break;
    }
    default:  // WM_COMMAND, scroll and colour messages name the child in lParam
      from = reinterpret_cast<HWND>(lp);
      break;
  }
  TWinControl* child = FromHandle(from);
  if (!child || child == this) return false;
  result = 0;
  switch (msg) {
    case WM_COMMAND:
      return child->CommandNotify(HIWORD(wp));
    case WM_NOTIFY:
      return child->Notify(*reinterpret_cast<const NMHDR*>(lp));
    case WM_DRAWITEM:
      if (!child->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp))) return false;
      result = TRUE;
      return true;
    case WM_HSCROLL:
    case WM_VSCROLL:
      return child->ScrollNotify(LOWORD(wp));
    default:
      if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(wp))) {
        result = reinterpret_cast<LRESULT>(brush);
        return true;
      }
      return false;
  }
}

void TWinControl::SetHoverControl(TControl* c) {
  if (c == hover_) return;
  TControl* old = hover_;
  hover_ = c;
  if (old) old->MouseLeave();
  if (c) c->MouseEnter();
}

static_assert(WM_LBUTTONUP == WM_LBUTTONDOWN + 1 && WM_LBUTTONDBLCLK == WM_LBUTTONDOWN + 2 &&
              WM_RBUTTONDOWN == WM_LBUTTONDOWN + 3 && WM_MBUTTONDBLCLK == WM_LBUTTONDOWN + 8);
static_assert(static_cast<int>(TControl::TMouseAction::Down) == 0 &&
              static_cast<int>(TControl::TMouseAction::Up) == 1 &&
              static_cast<int>(TControl::TMouseAction::DoubleDown) == 2 && mbRight == 1 && mbMiddle == 2);

LRESULT TWinControl::HandleMouseMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = DefaultHandler(msg, wp, lp);
  if (!handle_) return result;
  int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  const TShiftState shift = MouseShiftState(wp);
  TControl* target = MouseTarget(x, y);
  if (msg == WM_MOUSEMOVE) {
    if (!mouse_tracking_) {
      TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, handle_, 0};
      mouse_tracking_ = TrackMouseEvent(&tme) != FALSE;
    }
    SetHoverControl(captured_ ? captured_ : target);
  }
  if (target != this) x -= target->Left(), y -= target->Top();
  if (msg == WM_MOUSEMOVE) {
    target->DispatchMouse(TMouseAction::Move, mbLeft, shift, x, y);
  } else {
    // WM_LBUTTONDOWN to WM_MBUTTONDBLCLK: down, up and double click of the
    // left, right and middle button in turn, as TMouseAction and TMouseButton go.
    const unsigned step = msg - WM_LBUTTONDOWN;
    target->DispatchMouse(static_cast<TMouseAction>(step % 3), static_cast<TMouseButton>(step / 3), shift, x,
                          y);
  }
  return result;
}

bool TWinControl::HandleKeyMessage(UINT msg, WPARAM& wp, LPARAM lp) {
  TWinControl* top = TopLevel();
  const bool preview = top != this && top->PreviewsKeys();
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      TKeyCode key = static_cast<TKeyCode>(wp);
      const TShiftState shift = KeyboardShiftState();
      SysKeyConsumed().Set(false);
      if (preview) {
        top->KeyDown(key, shift);
        if (key == 0) {
          SysKeyConsumed().Set(msg == WM_SYSKEYDOWN);
          return true;
        }
      }
      if ((key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) && !WantSpecialKey(key, shift)) {
        const LRESULT code = DialogCode(key, 0);
        const bool wanted =
            (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) || (key == VK_TAB && (code & DLGC_WANTTAB));
        if (!wanted && top->DialogKey(key, shift)) {
          SwallowedChar().Set(key == VK_TAB ? '\t' : key == VK_RETURN ? '\r' : '\x1b');
          return true;
        }
      }
      KeyDown(key, shift);
      if (key == 0) {
        SysKeyConsumed().Set(msg == WM_SYSKEYDOWN);
        return true;
      }
      wp = key;
      return false;
    }
    case WM_CHAR: {
      // Our windows are Unicode: wp is a UTF-16 unit. One outside ASCII
      // reaches the handlers as kOtherChar, which none takes for a key of its
      // own, so they can only let it through (as the unit it was) or swallow it.
      const bool ascii = wp < 0x80;
      char ch = ascii ? static_cast<char>(wp) : kOtherChar;
      const char swallowed = SwallowedChar().Get();
      SwallowedChar().Set(0);
      if (swallowed && swallowed == ch) return true;
      if (preview) {
        top->KeyPress(ch);
        if (ch == 0) return true;
      }
      KeyPress(ch);
      if (ch == 0) return true;
      if (ascii) wp = static_cast<unsigned char>(ch);
      return false;
    }
    case WM_SYSCHAR:
      if (SysKeyConsumed().Get()) {
        SysKeyConsumed().Set(false);
        return true;
      }
      // Our accelerators are ASCII letters and digits.
      return wp < 0x80 && top->DialogChar(static_cast<char>(wp), KeyboardShiftState());
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      TKeyCode key = static_cast<TKeyCode>(wp);
      const TShiftState shift = KeyboardShiftState();
      if (preview) {
        top->KeyUp(key, shift);
        if (key == 0) return true;
      }
      KeyUp(key, shift);
      if (key == 0) return true;
      wp = key;
      return false;
    }
  }
  return false;
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (destroying_) return DefaultHandler(msg, wp, lp);
  switch (msg) {
    case WM_PAINT:
      if (!own_class_) break;
      {
        TPaintDC dc(handle_);
        PaintWindow(dc.Get());
        PaintControls(dc.Get(), &dc.PaintRect());
      }
      return 0;
    case WM_PRINTCLIENT:
      if (!own_class_) break;
      EraseBackground(reinterpret_cast<HDC>(wp));
      PaintWindow(reinterpret_cast<HDC>(wp));
      PaintControls(reinterpret_cast<HDC>(wp), nullptr);
      return 0;
    case WM_ERASEBKGND:
      if (!own_class_) break;
      return EraseBackground(reinterpret_cast<HDC>(wp)) ? 1 : 0;
    case WM_SIZE:
    case WM_MOVE: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      UpdateBoundsFromWindow();
      // The client area can change while the window keeps its size (a menu
      // bar set, a frame changed): the controls follow it too.
      if (msg == WM_SIZE) Realign();
      return r;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      return HandleMouseMessage(msg, wp, lp);
    case WM_MOUSELEAVE:
      mouse_tracking_ = false;
      SetHoverControl(nullptr);
      break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != handle_) captured_ = nullptr;
      break;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wp) == handle_ && LOWORD(lp) == HTCLIENT) {
        POINT pt;
        GetCursorPos(&pt);
        ::ScreenToClient(handle_, &pt);
        const TControl* target = MouseTarget(pt.x, pt.y);
        TCursor cursor = ApplicationCursor();
        if (cursor == crDefault) cursor = target->Cursor();
        if (cursor == crDefault) cursor = Cursor();
        if (cursor != crDefault) {
          ::SetCursor(CursorHandle(cursor));
          return TRUE;
        }
      }
      break;
    case WM_SETFOCUS: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      TopLevel()->FocusChanged(this);
      DoEnter();
      return r;
    }
    case WM_KILLFOCUS: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      DoExit();
      return r;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (HandleKeyMessage(msg, wp, lp)) return 0;
      break;
    case WM_GETDLGCODE:
      return DialogCode(wp, lp);
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      LRESULT r = 0;
      if (ReflectToChild(msg, wp, lp, r)) return r;
      break;
    }
  }
  return DefaultHandler(msg, wp, lp);
}

LRESULT CALLBACK TWinControl::WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  TWinControl* self = nullptr;
  if (msg == WM_NCCREATE) {
    CountWindow(wnd, +1);
    self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    if (self) {
      self->handle_ = wnd;
      SetPropW(wnd, kObjectProp, self);
    }
  } else {
    self = FromHandle(wnd);
  }
  if (!self) {
    const LRESULT result = CallWindowProcW(OriginalProcOf(wnd), wnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) CountWindow(wnd, -1);
    return result;
  }

  LRESULT result = 0;
  try {
    result = self->WndProc(msg, wp, lp);
  } catch (...) {
    Application().HandleException();
    if (msg == WM_NCCREATE) result = CallWindowProcW(OriginalProcOf(wnd), wnd, msg, wp, lp);
  }
  if (msg == WM_NCDESTROY) {
    CountWindow(wnd, -1);
    RemovePropW(wnd, kObjectProp);
    if (self->handle_ == wnd) {
      Application().ForgetControl(*self);
      self->handle_ = nullptr;
      self->mouse_tracking_ = false;
      self->captured_ = nullptr;
      self->window_font_.reset();
    }
  }
  return result;
}

}  // namespace cantava
