#pragma once
// The editor's windows as a user finds them from outside its process: its
// main window by its caption, its buttons and its words box.
#include <windows.h>

#include <string>

#include "e2e_support_win32.h"
#include "util/wide_text_win32.h"

namespace cantava::test {

inline constexpr const char* kEditorCaption = " - Cantava lyrics editor";

inline std::string BuiltEditor() {
  return BinaryPath("bin/VERSAPEN.EXE");
}
// The same editor with a way to stop it in the middle of a save, which the
// program users run does not have.
inline std::string BuiltEditorThatStops() {
  return BinaryPath("bin/VERSAPEN-STOPS.EXE");
}

inline HWND EditorWindowOf(DWORD pid) {
  for (HWND w : TopWindowsOf(pid))
    if (WindowText(w).find(kEditorCaption) != std::string::npos && IsWindowVisible(w)) return w;
  return nullptr;
}

inline HWND ButtonOf(HWND parent, const std::string& caption) {
  for (HWND b : ChildrenOfClass(parent, "Button"))
    if (WindowText(b) == caption) return b;
  return nullptr;
}

// The words box: the one multi-line edit box.
inline HWND TextBoxOf(HWND editor) {
  for (HWND e : ChildrenOfClass(editor, "Edit"))
    if (GetWindowLongA(e, GWL_STYLE) & ES_MULTILINE) return e;
  return nullptr;
}

// The box of the extra-information lines: the other multi-line edit box.
inline HWND InfoBoxOf(HWND editor) {
  HWND words = TextBoxOf(editor);
  for (HWND e : ChildrenOfClass(editor, "Edit"))
    if (e != words && (GetWindowLongA(e, GWL_STYLE) & ES_MULTILINE)) return e;
  return nullptr;
}

// A window's text read wide, as UTF-8.
inline std::string WideText(HWND wnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 3000, &length)) return "<no answer>";
  std::wstring text(length + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                           3000, &got))
    return "<no answer>";
  text.resize(got);
  return Narrow(text);
}

// A visible dialog of the process (a message box, a file dialog).
inline HWND MessageBoxOf(DWORD pid) {
  for (HWND w : TopWindowsOf(pid)) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) == "#32770" && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// What a message box says, read wide.
inline std::string StaticTexts(HWND dialog) {
  std::string texts;
  for (HWND s : ChildrenOfClass(dialog, "Static")) texts += WideText(s);
  return texts;
}

}  // namespace cantava::test
