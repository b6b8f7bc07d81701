// VERSAPEN-STOPS.EXE: the lyrics editor as VERSAPEN.EXE, but for the tests of
// a save cut short. With CANTAVA_EDITOR_TEST_STOP=after-new-file it ends
// (exit code 3) as soon as a save's new file is whole, before the old file is
// touched, as a kill at that moment would.
#include <windows.h>

#include <cstdlib>
#include <string_view>

#include "versapen/editor_program_win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return cantava::RunEditor([](cantava::TEditorSettings& settings) {
    const char* stop = std::getenv("CANTAVA_EDITOR_TEST_STOP");
    if (stop && std::string_view(stop) == "after-new-file")
      settings.afterNewFile = [](const std::string&) { ExitProcess(3); };
  });
}
