/*
 * Pumps messages for the calling thread, records exceptions caught elsewhere, and keeps a tooltip
 * window and a main form for each thread. Both handles live in threads_, reached through
 * ThisThread with threads_mutex_ held. Tooltip work starts at ThreadHintWindow, which finds or
 * creates the window, while ToolFor builds the key under which a control is registered there.
 * UpdateHint, ForgetControl and HintShownFor must derive the same key, or they would miss each
 * other's entries. Tooltip messages go out after the lock is released.
 */
#include "ui/application_win32.h"

#include <commctrl.h>

#include <exception>

#include "ui/controls_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

TApplication& Application() {
  static TApplication app;
  return app;
}

// Looks for the thread's own entry through the whole list before it settles for a free one, since
// its own may come later. A reused entry is reset and a new one appended, so the list grows only
// when no entry is free.
TApplication::TThreadWindows& TApplication::ThisThread() {
  const DWORD thread = GetCurrentThreadId();
  TThreadWindows* free_entry = nullptr;
  for (TThreadWindows& t : threads_) {
    if (t.thread == thread) return t;
    if (!t.hint && !t.main_form) free_entry = &t;
  }
  if (!free_entry) free_entry = &threads_.emplace_back();
  *free_entry = TThreadWindows{thread};
  return *free_entry;
}

TForm* TApplication::MainForm() {
  std::lock_guard<TLock> lock(threads_mutex_);
  return ThisThread().main_form;
}

void TApplication::SetMainForm(TForm* form) {
  std::lock_guard<TLock> lock(threads_mutex_);
  ThisThread().main_form = form;
}

void TApplication::ForgetMainForm(const TForm* form) {
  std::lock_guard<TLock> lock(threads_mutex_);
  for (TThreadWindows& t : threads_)
    if (t.main_form == form) t.main_form = nullptr;
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Nothing is dispatched on this path: the message that ends the wait is taken by the next
    // call.
    WaitMessage();
    return;
  }
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void TApplication::HandleException(std::source_location guard) noexcept {
  // Nothing here allocates until OnException, which is guarded: the fault
  // being handled may be that memory ran out.
  TFaultText message = "unknown exception";
  try {
    // Rethrowing is how the current exception's type is recovered. With no exception being
    // handled, this would end the process.
    throw;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  ++exception_count_;
  faults_.Record(GuardPlace(guard.file_name(), guard.line()), message);
  if (OnException) {
    // This function is noexcept, so an exception leaving OnException would terminate the process.
    try {
      OnException(message.str());
    } catch (...) {
    }
  }
}

namespace {

// Describes the control as a tooltip tool; wnd comes back null when there is no window to attach
// it to. A windowed control is identified by its own handle, a windowless one by its parent's
// handle plus its own address.
TTTOOLINFOW ToolFor(TControl& control, HWND& wnd) {
  TTTOOLINFOW ti{};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  wnd = nullptr;
  if (auto* w = ControlAs<TWinControl>(&control)) {
    if (!w->HandleAllocated()) return ti;
    wnd = w->Handle();
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = wnd;
    ti.uId = reinterpret_cast<UINT_PTR>(wnd);
  } else if (TWinControl* p = control.Parent(); p && p->HandleAllocated()) {
    wnd = p->Handle();
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = wnd;
    ti.uId = reinterpret_cast<UINT_PTR>(&control);
    // The area is in the parent's client coordinates: a 23 x 22 control at (10, 5) gives 10, 5,
    // 33, 27. It is a snapshot, so a move needs UpdateHint again.
    ti.rect = RECT{control.Left(), control.Top(), control.Left() + control.Width(),
                   control.Top() + control.Height()};
  }
  return ti;
}

}  // namespace

HWND TApplication::ThreadHintWindow(bool create) {
  {
    std::lock_guard<TLock> lock(threads_mutex_);
    HWND& hint = ThisThread().hint;
    // A handle whose window has been destroyed is dropped here, so that a new window can take its
    // place.
    if (hint && IsWindow(hint)) return hint;
    hint = nullptr;
  }
  if (!create) return nullptr;
  HWND hint = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  if (!hint) return nullptr;
  SendMessageW(hint, TTM_SETMAXTIPWIDTH, 0, 400);
  SendMessageW(hint, TTM_ACTIVATE, show_hint_, 0);
  std::lock_guard<TLock> lock(threads_mutex_);
  // The entry is looked up again because, with both fields null, another thread may have taken it
  // while the lock was released.
  ThisThread().hint = hint;
  return hint;
}

void TApplication::SetShowHint(bool on) {
  show_hint_ = on;
  if (HWND hint = ThreadHintWindow(false)) SendMessageW(hint, TTM_ACTIVATE, on, 0);
}

// Call it while the control still has its window or parent, because ToolFor derives the tool's key
// from them.
void TApplication::ForgetControl(TControl& control) {
  HWND hint = ThreadHintWindow(false);
  if (!hint) return;
  HWND wnd;
  TTTOOLINFOW ti = ToolFor(control, wnd);
  if (wnd) SendMessageW(hint, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void TApplication::UpdateHint(TControl& control) {
  const bool wanted = control.ShowHint() && !control.Hint().empty();
  HWND hint = ThreadHintWindow(false);
  if (!wanted && !hint) return;
  HWND wnd;
  TTTOOLINFOW ti = ToolFor(control, wnd);
  if (!wnd) return;
  if (!hint) hint = ThreadHintWindow(true);
  if (!hint) return;
  // Removing before adding keeps one tool per control, and also clears the tool when the hint is
  // no longer wanted.
  SendMessageW(hint, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  if (!wanted) return;
  std::wstring text = Widen(control.Hint());
  ti.lpszText = text.data();
  SendMessageW(hint, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

std::string TApplication::HintShownFor(TControl& control) {
  HWND hint = ThreadHintWindow(false);
  if (!hint) return {};
  HWND wnd;
  TTTOOLINFOW ti = ToolFor(control, wnd);
  if (!wnd) return {};
  wchar_t buffer[1024] = {};
  ti.lpszText = buffer;
  if (!SendMessageW(hint, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti))) return {};
  return NarrowBounded(buffer, std::size(buffer));
}

void TApplication::ReleaseThreadHintWindow() {
  HWND hint = ThreadHintWindow(false);
  if (!hint) return;
  {
    std::lock_guard<TLock> lock(threads_mutex_);
    // The field is cleared first, so no lookup during the destruction finds the dying window.
    ThisThread().hint = nullptr;
  }
  DestroyWindow(hint);
}

void TApplication::Shutdown() {
  ReleaseThreadHintWindow();
  UnregisterWindowClasses();
}

}  // namespace cantava
