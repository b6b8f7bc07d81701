#pragma once
// The text view: a multi-line edit box for typing and pasting the words. It
// is a Unicode edit box inside one of our windows, so words in any script
// survive, whatever the user's ANSI code page; its text is handed out as
// UTF-8.
#include <windows.h>

#include <string>

#include "ui/controls_win32.h"

namespace cantava {

class TTextView : public TWinControl {
 public:
  explicit TTextView(TComponent* owner);
  std::string Text();
  void SetText(const std::string& utf8);
  HWND EditHandle() const { return edit_; }
  // The user changed the text (not SetText).
  TNotifyEvent OnChange;
  // A paste or a key met the box's limit: what did not fit was left out.
  TNotifyEvent OnFull;
  // OnKeyDown (inherited) sees each key pressed in the box before the box
  // does, so the window's shortcuts (Ctrl+S) work while typing; a key set
  // to 0 there is the handler's alone.

 protected:
  void CreateWnd() override;
  void DestroyWnd() override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  static LRESULT CALLBACK EditProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  // Keys meant for the edit box itself, through its own window procedure.
  LRESULT EditMessage(UINT msg, WPARAM wp, LPARAM lp);

  HWND edit_ = nullptr;
  WNDPROC edit_proc_ = nullptr;
  bool setting_ = false;
  // The character the edit box would type for a key taken (Ctrl+S is DC3).
  bool swallow_char_ = false;
};

}  // namespace cantava
