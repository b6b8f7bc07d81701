#include "kit/sim_process_win32.h"

#include <gtest/gtest.h>

#include "sim_faults_win32.h"
#include "util/wide_text_win32.h"

namespace cantava::test {

namespace {
constexpr DWORD kStartMs = 10000, kStopMs = 10000, kSendMs = 5000;

bool CopyInto(const std::string& from, const std::string& to) {
  return CopyFileW(Widen(from).c_str(), Widen(to).c_str(), FALSE) != 0;
}

// Asks first and kills after kStopMs. The close message is posted, not sent, so a hung window
// cannot block the test. TerminateProcess returns before the process is gone, hence the second
// wait. The handle stays the caller's to close.
void EndProcess(HANDLE process, HWND wnd) {
  if (wnd && IsWindow(wnd)) PostMessageA(wnd, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process, kStopMs) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the stand-in did not end after WM_CLOSE";
    TerminateProcess(process, 99);
    WaitForSingleObject(process, kStopMs);
  }
}
}  // namespace

const char* PrivateDesktopName() {
  // The process id keeps test programs running side by side on separate desktops.
  static std::string name = "cantava-test-" + std::to_string(GetCurrentProcessId());
  return name.c_str();
}

void UsePrivateDesktop() {
  // Created once, on the first call, and kept open for the life of the process.
  static HDESK desk = CreateDesktopA(PrivateDesktopName(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (!desk) {
    ADD_FAILURE() << "no private desktop: " << GetLastError();
    return;
  }
  // A desktop belongs to a thread, so each thread that looks for the window needs this call.
  // Windows refuses the move once the thread owns windows or hooks, so it has to come first.
  if (GetThreadDesktop(GetCurrentThreadId()) != desk && !SetThreadDesktop(desk))
    ADD_FAILURE() << "cannot move the test thread onto its desktop: " << GetLastError();
}

// With under "x", sub_ is "x\", root_ is the folder x and the plug-ins go to x\Plugins; when under
// is empty, the temporary folder itself is the root.
TWinampFolder::TWinampFolder(const std::string& exeName, const std::string& under)
    : sub_(under.empty() ? "" : under + "\\"), exe_name_(exeName) {
  UsePrivateDesktop();
  root_ = under.empty() ? dir_.Path() : dir_.Folder(under);
  dir_.Folder(sub_ + "Plugins");
  if (!CopyInto(BinaryPath("bin/winamp/winamp.exe"), Exe())) ADD_FAILURE() << "cannot copy winamp.exe";
}

// builtName is used as given, while name gets ".dll" added.
void TWinampFolder::AddPlugin(const std::string& builtName, const std::string& name) const {
  if (!CopyInto(BinaryPath("bin/testplugins/" + builtName), PluginFile(name + ".dll")))
    ADD_FAILURE() << "cannot copy the plug-in " << builtName;
}

void TWinampFolder::AddPluginFile(const std::string& path, const std::string& fileName) const {
  if (!CopyInto(path, PluginFile(fileName))) ADD_FAILURE() << "cannot copy " << path;
}

TSimProcess::TSimProcess(const TWinampFolder& folder, const std::string& args,
                         const std::string& currentFolder)
    : trace_path_(folder.TracePath()) {
  UsePrivateDesktop();
  std::string desktop = PrivateDesktopName();
  std::wstring wideDesktop = Widen(desktop);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.lpDesktop = wideDesktop.data();
  // Wide, as a shell starts Winamp: file names outside the ANSI code page arrive whole.
  std::wstring cmd = Widen("\"" + folder.Exe() + "\" " + args);
  const std::wstring exe = Widen(folder.Exe()),
                     current = Widen(currentFolder.empty() ? folder.Dir() : currentFolder);
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, current.c_str(), &si,
                      &info_)) {
    ADD_FAILURE() << "cannot start " << folder.Exe() << ": " << GetLastError();
    // A cleared info_ makes Stop return at once, so the destructor has no handles to close.
    info_ = {};
    return;
  }
  DWORD start = GetTickCount();
  while (GetTickCount() - start < kStartMs) {
    HWND w = FindWindowA("Winamp v1.x", nullptr);
    DWORD pid = 0;
    if (w && GetWindowThreadProcessId(w, &pid) && pid == info_.dwProcessId) {
      window_ = w;
      return;
    }
    // This wait is also the pause between two looks. An early end is not reported as a failure
    // here; the test can ask for ExitCode.
    if (WaitForSingleObject(info_.hProcess, 10) == WAIT_OBJECT_0) return;  // ended early
  }
}

TSimProcess::~TSimProcess() {
  Stop();
}

// Winamp's messages carry the request code in lParam and its argument in wParam. A timeout or
// failed send gives -999.
LRESULT TSimProcess::Ipc(LPARAM code, WPARAM wParam) const {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(window_, WM_USER, wParam, code, SMTO_NORMAL, kSendMs, &answer)) return -999;
  return static_cast<LRESULT>(answer);
}

std::string TSimProcess::TextAt(LRESULT address) const {
  std::string text;
  char c = 0;
  for (auto at = static_cast<std::uintptr_t>(address); text.size() < 65536; ++at) {
    SIZE_T got = 0;
    if (!ReadProcessMemory(info_.hProcess, reinterpret_cast<LPCVOID>(at), &c, 1, &got) || got != 1)
      return "<unreadable>";
    if (c == 0) return text;
    text.push_back(c);
  }
  return "<unterminated>";
}

std::wstring TSimProcess::WideTextAt(LRESULT address) const {
  std::wstring text;
  wchar_t c = 0;
  for (auto at = static_cast<std::uintptr_t>(address); text.size() < 65536; at += sizeof c) {
    SIZE_T got = 0;
    if (!ReadProcessMemory(info_.hProcess, reinterpret_cast<LPCVOID>(at), &c, sizeof c, &got) ||
        got != sizeof c)
      return L"<unreadable>";
    if (c == 0) return text;
    text.push_back(c);
  }
  return L"<unterminated>";
}

LRESULT TSimProcess::Command(WPARAM id) const {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(window_, WM_COMMAND, id, 0, SMTO_NORMAL, kSendMs, &answer)) return -999;
  return static_cast<LRESULT>(answer);
}

bool TSimProcess::WaitForExit(DWORD ms) {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
}

// STILL_ACTIVE also comes back when there is no process, so after Stop the real code is no longer
// available.
DWORD TSimProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (info_.hProcess) GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

void TSimProcess::Stop() {
  if (!info_.hProcess) return;
  if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) {
    // The window is looked up again, as it may have closed or been replaced since the start. One
    // that belongs to another process is left alone.
    HWND w = FindWindowA("Winamp v1.x", nullptr);
    DWORD pid = 0;
    if (w && (!GetWindowThreadProcessId(w, &pid) || pid != info_.dwProcessId)) w = nullptr;
    if (!w) {
      TerminateProcess(info_.hProcess, 98);  // its window is away: nothing to close
      WaitForSingleObject(info_.hProcess, kStopMs);
    } else {
      EndProcess(info_.hProcess, w);
    }
  }
  // Has to run before the handles are closed, because ExitCode asks the process handle.
  if (!faults_expected_ && ExitCode() == sim::TSimFaults::kFaultExitCode)
    ADD_FAILURE() << "the stand-in host saw the plug-in fault (exit code " << ExitCode() << ")";
  CloseHandle(info_.hProcess);
  CloseHandle(info_.hThread);
  info_ = {};
  window_ = nullptr;
  if (faults_expected_) return;
  // The trace is read only now that the process has ended and can add nothing more to it.
  for (const sim::TTraceRecord& fault : OfKind(sim::ParseTrace(ReadWholeFile(trace_path_)), "fault"))
    ADD_FAILURE() << "the stand-in host saw a fault at " << fault["ms"] << " ms: " << fault["what"];
}

// Accepts the window of any process, and looks at least once even when ms is 0.
HWND WaitForWinampWindow(DWORD ms) {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND w = FindWindowA("Winamp v1.x", nullptr)) return w;
    if (GetTickCount() - start >= ms) return nullptr;
    Sleep(20);
  }
}

bool WaitForNoWinampWindow(DWORD ms) {
  DWORD start = GetTickCount();
  while (FindWindowA("Winamp v1.x", nullptr)) {
    if (GetTickCount() - start >= ms) return false;
    Sleep(20);
  }
  return true;
}

void StopProcessOf(HWND wnd) {
  DWORD pid = 0;
  if (!wnd || !GetWindowThreadProcessId(wnd, &pid)) return;
  // Only the rights that EndProcess needs, for waiting and for killing.
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
  if (!process) return;
  EndProcess(process, wnd);
  CloseHandle(process);
}

std::vector<sim::TTraceRecord> OfKind(const std::vector<sim::TTraceRecord>& trace, const std::string& kind) {
  std::vector<sim::TTraceRecord> out;
  for (const auto& r : trace)
    if (r.kind == kind) out.push_back(r);
  return out;
}

}  // namespace cantava::test
