#pragma once
// The window classes this library registers: our own class (one per class
// style) and a superclass of each standard control we make, all with the one
// window procedure of TWinControl. Windows are counted per class so that a
// library unloading takes away only the classes no live window uses.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "util/bounded_string.h"

namespace cantava {

struct TClassEntry {
  TBoundedString<127> name;
  ATOM atom = 0;
  WNDPROC original = nullptr;  // the superclassed class's own procedure
  int windows = 0;             // windows of the class alive now
  int creating = 0;            // windows being made of it now
};

// The module our classes are registered for (this library, or the program).
HINSTANCE ModuleInstance();

// The class for a window about to be made (system_class null: our own class
// of that style), registered on first use; it counts as in use until
// EndCreating, so that no other thread unregisters it between.
TClassEntry BeginCreating(const char* system_class, UINT own_style);
void EndCreating(ATOM atom);

// Every window of our classes passes WM_NCCREATE and WM_NCDESTROY through
// TWinControl::WindowProc: there the classes count their windows.
void CountWindow(HWND wnd, int delta);
// The procedure a window of our class falls back on (the superclassed one's).
WNDPROC OriginalProcOf(HWND wnd);

// Throws EWindowError "<what><class_name>": the system would not make a window or class.
[[noreturn]] void ThrowWindowError(std::string_view what, std::string_view class_name);

// A control id for a new child window; both threads that make windows draw from it.
int NextChildId();

// Forgets our window classes that no live window uses (a library unloading
// must, or a later load finds classes whose window procedure is gone). A
// class whose windows live on (a dialog still open on another thread) stays
// registered; a later call, or a later load, takes it away.
void UnregisterWindowClasses();
// The names of the classes registered now (for tests).
std::vector<std::string> RegisteredWindowClasses();

}  // namespace cantava
