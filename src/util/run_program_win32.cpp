/*
 * Copies the view into a null-terminated string and passes it to WinExec.
 */
#include <windows.h>

#include <string>

#include "util/run_program.h"

namespace cantava {

bool RunProgram(std::string_view cmdLine) {
  std::string line(cmdLine);
  return WinExec(line.c_str(), SW_SHOWNORMAL) >= 32;
}

}  // namespace cantava
