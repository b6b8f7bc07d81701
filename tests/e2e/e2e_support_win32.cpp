/*
 * Looks at and waits on other processes from outside, through window enumeration, timed messages
 * and polling. Both window searches pass a TCollect through the enumeration's LPARAM, and the
 * callbacks fill its list. LyricsWindowOf builds on TopWindowsOf and WindowText and looks only
 * once, so a caller that expects the window later wraps it in WaitUntil. TProgram holds its
 * process and thread handles from construction to destruction.
 */
#include "e2e_support_win32.h"

#include <gtest/gtest.h>

#include "util/wide_text_win32.h"

namespace cantava::test {

const std::vector<std::string>& SettingsKeys() {
  static const std::vector<std::string> keys = {
      "Screen_x",  "Screen_y",    "Screen_xs",  "Screen_ys",  "Auto_Hide", "Show_TS",    "Show_ID",
      "TSEst",     "Use_TS",      "Auto_Width", "OnTop",      "TabPos",    "FullScreen", "HideSB",
      "HideSpl",   "Center",      "CenterV",    "Font",       "Font2",     "Font3",      "Font4",
      "Font5",     "Font6",       "LRCPath",    "Back_Color", "Sel_Color", "ID_Color",   "Info_Color",
      "Img_Color", "ImgSL_Color", "WinMode",    "SlideMode",  "ImageText", "ImgTextH"};
  return keys;
}

std::string IniValue(const std::string& file, const std::string& key) {
  char buffer[512] = {};
  // Pass a full path: the profile API looks for a bare file name in the Windows folder. Values
  // over 511 characters are cut.
  GetPrivateProfileStringA("Lyrics", key.c_str(), "<missing>", buffer, sizeof buffer, file.c_str());
  return buffer;
}

std::string WindowText(HWND wnd) {
  char text[2048] = {};
  DWORD_PTR got = 0;
  // The timeout keeps a hung window from blocking the test for good.
  if (!SendMessageTimeoutA(wnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 3000,
                           &got))
    return "<no answer>";
  return text;
}

namespace {

// CollectTop reads only pid, CollectChild only cls; both append to found.
struct TCollect {
  DWORD pid = 0;
  std::vector<HWND> found;
  std::string cls;
};

BOOL CALLBACK CollectTop(HWND wnd, LPARAM lp) {
  auto* c = reinterpret_cast<TCollect*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  // TRUE means go on; FALSE would end the enumeration early.
  if (pid != c->pid) return TRUE;
  char cls[256] = {};
  GetClassNameA(wnd, cls, sizeof cls);
  if (lstrcmpiA(cls, "IME") == 0 || lstrcmpiA(cls, "MSCTFIME UI") == 0) return TRUE;
  c->found.push_back(wnd);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND wnd, LPARAM lp) {
  auto* c = reinterpret_cast<TCollect*>(lp);
  char cls[256] = {};
  GetClassNameA(wnd, cls, sizeof cls);
  // Our controls superclass the system's under a prefixed name ("Cantava.EDIT").
  std::string name = cls;
  std::size_t dot = name.rfind('.');
  std::string base = dot == std::string::npos ? name : name.substr(dot + 1);
  if (lstrcmpiA(name.c_str(), c->cls.c_str()) == 0 || lstrcmpiA(base.c_str(), c->cls.c_str()) == 0)
    c->found.push_back(wnd);
  return TRUE;
}

}  // namespace

std::vector<HWND> TopWindowsOf(DWORD pid) {
  TCollect c;
  c.pid = pid;
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&c));
  return c.found;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const std::string& cls) {
  TCollect c;
  c.cls = cls;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&c));
  return c.found;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD ms) {
  DWORD start = GetTickCount();
  for (;;) {
    // Tested before the clock, so even ms = 0 gets one check.
    if (condition()) return true;
    // Unsigned subtraction stays right when the tick count wraps to 0.
    if (GetTickCount() - start >= ms) return false;
    Sleep(25);
  }
}

std::pair<int, int> ReadAtSecond(TSimProcess& sim, const std::function<int()>& read) {
  constexpr LPARAM kIpcGetOutputTime = 105;
  for (int tries = 0; tries < 200; ++tries) {
    int ms = static_cast<int>(sim.Ipc(kIpcGetOutputTime, 0));
    // 4350 ms is accepted; 4100 and 4800 are tried again.
    if (ms >= 0 && ms % 1000 >= 300 && ms % 1000 <= 700) {
      int value = read();
      int after = static_cast<int>(sim.Ipc(kIpcGetOutputTime, 0));
      // If read() ran from 4690 to 5010 ms, the seconds 4 and 5 differ and the value is dropped.
      if (after / 1000 == ms / 1000) return {value, ms / 1000};
    }
    Sleep(20);
  }
  ADD_FAILURE() << "no stable reading of the position";
  return {-1, -1};
}

HWND LyricsWindowOf(DWORD pid) {
  for (HWND w : TopWindowsOf(pid))
    if (WindowText(w).rfind("Lyrics", 0) == 0) return w;
  return nullptr;
}

TProgram::TProgram(const std::string& exe, const std::string& args, const std::string& folder) {
  UsePrivateDesktop();
  std::wstring desktop = Widen(PrivateDesktopName());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.lpDesktop = desktop.data();
  // Wide: the program or its folder may have a name outside the ANSI code page.
  std::wstring cmd = Widen("\"" + exe + "\" " + args);
  // CreateProcessW may write into the command line, hence the mutable buffer. On failure info_ is
  // zeroed, which Started and the destructor rely on.
  if (!CreateProcessW(Widen(exe).c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      Widen(folder).c_str(), &si, &info_))
    info_ = {};
}

TProgram::~TProgram() {
  if (!info_.hProcess) return;
  if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(info_.hProcess, 97);
    // TerminateProcess returns before the process is gone.
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hProcess);
  CloseHandle(info_.hThread);
}

bool TProgram::WaitForExit(DWORD ms) {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
}

DWORD TProgram::ExitCode() const {
  // Also the answer for a program that never started.
  DWORD code = STILL_ACTIVE;
  if (info_.hProcess) GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

}  // namespace cantava::test
