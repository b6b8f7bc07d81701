#pragma once
// What the end-to-end tests share: the built plug-in and launcher, the lyrics
// window found from outside its process, its child controls, and the
// settings file's keys.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/sim_process_win32.h"

namespace cantava::test {

inline std::string BuiltPlugin() {
  return BinaryPath("bin/vis_cantava.dll");
}
inline std::string BuiltLauncher() {
  return BinaryPath("bin/VERSANA.EXE");
}

// Every key of the settings file, in the order it is written.
const std::vector<std::string>& SettingsKeys();
// The value of a key in section "Lyrics" of a settings file; "<missing>" when absent.
std::string IniValue(const std::string& file, const std::string& key);

std::string WindowText(HWND wnd);
// The top-level windows of a process whose class is not one of the system's
// helpers, visible or not.
std::vector<HWND> TopWindowsOf(DWORD pid);
// The child windows (any depth) of a system class, also under our controls'
// prefixed names ("Cantava.EDIT" for "Edit").
std::vector<HWND> ChildrenOfClass(HWND parent, const std::string& cls);
// Polls until the condition holds, up to ms; answers whether it did.
bool WaitUntil(const std::function<bool()>& condition, DWORD ms);

// What read() answers together with the player's whole second, read well
// inside a second so that the plug-in's poll has caught up with it; {-1, -1}
// (and a test failure) when no stable reading comes.
std::pair<int, int> ReadAtSecond(TSimProcess& sim, const std::function<int()>& read);

// The lyrics window of a process: the top-level window whose caption starts
// with "Lyrics"; null when none.
HWND LyricsWindowOf(DWORD pid);

// Sets a variable of this process's environment (which the programs it starts
// inherit) and puts the old value back at the end.
class TEnvironmentValue {
 public:
  TEnvironmentValue(std::string name, const std::string& value) : name_(std::move(name)) {
    char old[MAX_PATH * 4] = {};
    DWORD n = GetEnvironmentVariableA(name_.c_str(), old, sizeof old);
    had_ = n > 0 && n < sizeof old;
    if (had_) old_ = old;
    SetEnvironmentVariableA(name_.c_str(), value.c_str());
  }
  ~TEnvironmentValue() { SetEnvironmentVariableA(name_.c_str(), had_ ? old_.c_str() : nullptr); }
  TEnvironmentValue(const TEnvironmentValue&) = delete;
  TEnvironmentValue& operator=(const TEnvironmentValue&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};

// A program started on the test's private desktop (where the stand-ins it
// starts run too); ended with TerminateProcess if still running at the end.
class TProgram {
 public:
  TProgram(const std::string& exe, const std::string& args, const std::string& folder);
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;
  bool Started() const { return info_.hProcess != nullptr; }
  DWORD Pid() const { return info_.dwProcessId; }
  bool WaitForExit(DWORD ms);
  DWORD ExitCode() const;

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace cantava::test
