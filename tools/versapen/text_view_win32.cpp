#include "versapen/text_view_win32.h"

#include "util/wide_text_win32.h"

namespace cantava {

namespace {

constexpr int kEditId = 100;
// Room for a huge paste: the edit box's default limit is 32 K characters.
constexpr WPARAM kTextLimit = 16u << 20;

}  // namespace

TTextView::TTextView(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
}

void TTextView::CreateWnd() {
  TWinControl::CreateWnd();
  edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                              ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                          0, 0, Width(), Height(), Handle(), reinterpret_cast<HMENU>(kEditId),
                          GetModuleHandleW(nullptr), nullptr);
  if (!edit_) return;
  SendMessageW(edit_, EM_SETLIMITTEXT, kTextLimit, 0);
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

void TTextView::DestroyWnd() {
  if (edit_) DestroyWindow(edit_);
  edit_ = nullptr;
}

std::string TTextView::Text() {
  HandleNeeded();
  if (!edit_) return {};
  const int n = GetWindowTextLengthW(edit_);
  std::wstring w(static_cast<std::size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(edit_, w.data(), n + 1);
  w.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return Narrow(w);
}

void TTextView::SetText(const std::string& utf8) {
  HandleNeeded();
  if (!edit_) return;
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
