#pragma once
// The editor's windows as a user finds them from outside its process: its
// main window by its caption, its buttons and its words box.
#include <windows.h>

#include <string>

#include "e2e_support_win32.h"

namespace cantava::test {

inline constexpr const char* kEditorCaption = " - Cantava lyrics editor";

inline std::string BuiltEditor() {
  return BinaryPath("bin/VERSAPEN.EXE");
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

}  // namespace cantava::test
