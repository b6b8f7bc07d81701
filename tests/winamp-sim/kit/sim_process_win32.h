#pragma once
// Running the stand-in winamp.exe from a test: a Winamp-like folder of the
// test's own, the process started and stopped with bounded waits, its trace.
#include <windows.h>

#include <string>
#include <vector>

#include "sim_trace.h"
#include "support/test_paths.h"

namespace cantava::test {

// Moves the calling thread onto a desktop of this test process's own, on which
// every stand-in it starts runs too: tests running side by side never find
// each other's "Winamp v1.x" window. Idempotent.
void UsePrivateDesktop();
const char* PrivateDesktopName();

// A temporary folder laid out as Winamp's: the stand-in as exeName, Plugins\.
// With `under`, Winamp's folder is that folder (a name of any characters)
// inside the temporary one.
class TWinampFolder {
 public:
  explicit TWinampFolder(const std::string& exeName = "winamp.exe", const std::string& under = "");
  const std::string& Dir() const { return root_; }
  std::string Exe() const { return Dir() + exe_name_; }
  std::string File(const std::string& name) const { return dir_.File(sub_ + name); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return dir_.Write(sub_ + name, bytes);
  }
  std::string Folder(const std::string& name) const { return dir_.Folder(sub_ + name); }
  // Copies a test plug-in built into bin/testplugins into Plugins\<name>.dll.
  void AddPlugin(const std::string& builtName, const std::string& name) const;
  // Copies any file (a plug-in built elsewhere in the tree) into Plugins\<fileName>.
  void AddPluginFile(const std::string& path, const std::string& fileName) const;
  std::string PluginFile(const std::string& name) const { return Dir() + "Plugins\\" + name; }
  std::string TracePath() const { return File("trace.txt"); }
  std::vector<sim::TTraceRecord> Trace() const { return sim::ParseTrace(ReadWholeFile(TracePath())); }

 private:
  TTempDir dir_;
  std::string sub_;   // empty, or `under` with a backslash
  std::string root_;  // Winamp's folder, with a backslash
  std::string exe_name_;
};

class TSimProcess {
 public:
  // Starts the stand-in of folder with args and waits (up to 10 s) for its
  // window; currentFolder is the folder it starts in (empty: its own, as a
  // shortcut to Winamp starts it).
  TSimProcess(const TWinampFolder& folder, const std::string& args, const std::string& currentFolder = "");
  ~TSimProcess();
  TSimProcess(const TSimProcess&) = delete;
  TSimProcess& operator=(const TSimProcess&) = delete;

  bool Started() const { return window_ != nullptr; }
  HWND Window() const { return window_; }
  DWORD ProcessId() const { return info_.dwProcessId; }
  // WM_USER with an IPC code, sent with a bounded wait; -999 when it timed out.
  LRESULT Ipc(LPARAM code, WPARAM wParam = 0) const;
  LRESULT Command(WPARAM id) const;
  // The zero-terminated text at an address of the stand-in (its answers to
  // 211, 214, 335, 1335), read from its memory.
  std::string TextAt(LRESULT address) const;
  std::wstring WideTextAt(LRESULT address) const;
  // Waits for the process to end by itself.
  bool WaitForExit(DWORD ms);
  DWORD ExitCode() const;
  // WM_CLOSE, a bounded wait, TerminateProcess as the last resort. A fault
  // the stand-in saw in the plug-in (its exit code, the trace's "fault"
  // records) fails the test, unless the test expects faults.
  void Stop();
  void ExpectFaults() { faults_expected_ = true; }

 private:
  PROCESS_INFORMATION info_{};
  HWND window_ = nullptr;
  std::string trace_path_;  // the folder's usual trace, checked for faults at the end
  bool faults_expected_ = false;
};

// The first "Winamp v1.x" window (on this thread's desktop) within ms; null when none came.
HWND WaitForWinampWindow(DWORD ms);
// Waits until no "Winamp v1.x" window is left, up to ms.
bool WaitForNoWinampWindow(DWORD ms);
// Ends the process that owns wnd: WM_CLOSE, a bounded wait, then TerminateProcess.
void StopProcessOf(HWND wnd);

// Records of one kind from a trace.
std::vector<sim::TTraceRecord> OfKind(const std::vector<sim::TTraceRecord>& trace, const std::string& kind);

}  // namespace cantava::test
