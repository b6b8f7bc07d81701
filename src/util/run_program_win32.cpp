#include <windows.h>

#include <string>

#include "util/handles_win32.h"
#include "util/run_program.h"
#include "util/wide_text_win32.h"

namespace cantava {

// CreateProcessW rather than WinExec: a song name outside the ANSI code page
// reaches the program whole.
bool RunProgram(std::string_view cmdLine) {
  std::wstring line = Widen(cmdLine);
  if (line.empty()) return false;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return false;
  TOwnedKernelHandle process(started.hProcess), thread(started.hThread);
  return true;
}

}  // namespace cantava
