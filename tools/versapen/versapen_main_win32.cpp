// VERSAPEN.EXE's entry point.
#include <windows.h>

#include "versapen/editor_program_win32.h"

// The exit code is RunEditor's: 0 normally, 1 after an exception.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return cantava::RunEditor();
}
