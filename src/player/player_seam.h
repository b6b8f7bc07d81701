#pragma once
// What the player link needs of the platform: finding Winamp's window, sending
// it a message and waiting for the answer, handing a program to the shell.
// The Win32 build implements it over user32/shell32; tests drive the link with
// an in-process fake.
#include <cstdint>
#include <string>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

// A window handle as a plain value; 0 means none.
using TWindowRef = std::uintptr_t;

class TPlayerSeam {
 public:
  virtual ~TPlayerSeam() = default;
  // The top-level window of Winamp's class, or 0.
  virtual TWindowRef FindPlayerWindow() = 0;
  // A synchronous send: returns when the window has answered.
  virtual std::intptr_t Send(TWindowRef wnd, std::uint32_t msg, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
  // The shell's "open" of file with params (empty: none), shown normally.
  virtual void ShellOpen(std::string_view file, std::string_view params) = 0;
  // Whether the window belongs to the process the link runs in.
  virtual bool IsOwnProcess(TWindowRef wnd) = 0;
  // The NUL-terminated text at an address of this process, as Winamp answers
  // its folder queries; empty when the address cannot be read.
  virtual ShortString TextAtAddress(std::intptr_t address) = 0;
  // The zero-terminated UTF-16 text at an address of this process (Winamp's
  // wide answers), as UTF-8; empty when the address cannot be read or no end
  // comes within the longest path the system allows.
  virtual std::string WideTextAtAddress(std::intptr_t /*address*/) { return {}; }
  // Text in the system's ANSI code page (Winamp's narrow answers and
  // Winamp.m3u) as UTF-8. A seam without a system takes it as it is.
  virtual std::string FromAnsi(std::string_view text) { return std::string(text); }
  // A UTF-8 file name as Winamp's narrow interface takes it: in the ANSI code
  // page, or the file's 8.3 short name where a character has no ANSI code.
  virtual std::string ToAnsiName(std::string_view utf8) { return std::string(utf8); }
  // The shell folder of a CSIDL number (26: the user's application data),
  // empty when the system knows none. A seam without a shell knows none.
  virtual std::string ShellFolder(int /*csidl*/) { return {}; }
  // A variable of the process's environment, empty when it is not set.
  virtual std::string EnvironmentValue(std::string_view /*name*/) { return {}; }
};

}  // namespace cantava
