// The fault watch of every Win32 test program: what Wine and our guards
// swallow inside a window procedure still fails the test it happened in.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/fault_watch_win32.h"
#include "support/test_paths.h"
#include "ui/application_win32.h"
#include "ui/ui_fixture_win32.h"

namespace cantava::test {
namespace {

// A window of a class of its own whose painting reads through a null
// pointer, as a row painter reading past its array does.
LRESULT CALLBACK FaultingPaint(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return DefWindowProcA(wnd, msg, wp, lp);
  PAINTSTRUCT ps;
  BeginPaint(wnd, &ps);
  volatile int* nothing = reinterpret_cast<int*>(0x10);
  const int value = *nothing;
  EndPaint(wnd, &ps);
  return value;
}

HWND MakeFaultingWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = FaultingPaint;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CantavaFaultingPaint";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "faulting", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 120, 80,
                         nullptr, nullptr, wc.hInstance, nullptr);
}

void PaintAndSwallow() {
  HWND wnd = MakeFaultingWindow();
  ASSERT_TRUE(wnd);
  UpdateWindow(wnd);  // WM_PAINT now, through the system's dispatch that swallows the fault
  DestroyWindow(wnd);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(FaultWatch, sees_an_access_violation_the_system_swallowed_inside_a_paint) {
  PaintAndSwallow();
  const std::vector<std::string> seen = TakeFaultsSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(Contains(seen[0], "access violation (0xC0000005)")) << seen[0];
  EXPECT_TRUE(Contains(seen[0], "(test_ui.exe+0x")) << seen[0];
  EXPECT_TRUE(Contains(seen[0], "reading 0x00000010")) << seen[0];
}

struct TThrowingPaint : TCustomControl {
  using TCustomControl::TCustomControl;
  void Paint() override { throw std::runtime_error("row painter failed"); }
};

TEST(FaultWatch, sees_what_a_guard_of_ours_caught_and_the_record_names_the_guard) {
  Application().Faults().Take();
  THost host;
  TThrowingPaint& control = MakeComponent<TThrowingPaint>(host);
  control.SetParent(&host);
  control.SetBounds(0, 0, 20, 20);
  TDib dib(20, 20);
  SendMessageA(control.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.Dc()), PRF_CLIENT);

  const std::vector<TCaughtFault> caught = Application().Faults().Take();
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0].what, "row painter failed");
  EXPECT_TRUE(caught[0].where.starts_with("src/ui/window_proc_win32.cpp:")) << caught[0].where;
  const std::vector<std::string> seen = TakeFaultsSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "exception caught by a guard: row painter failed (in " + caught[0].where + ")");
}

// Continues after a RaiseException the watch has seen: the test's stand-in
// for whatever handler would have swallowed it.
LONG CALLBACK ContinueAfterRaise(EXCEPTION_POINTERS*) {
  return EXCEPTION_CONTINUE_EXECUTION;
}

struct TRaised {
  DWORD code;
  const char* seen_as;  // nullptr: not a fault
};

TEST(FaultWatch, counts_faults_and_not_what_the_system_raises_as_a_matter_of_course) {
  const TRaised cases[] = {
      {0x406D1388, nullptr},  // a thread's name, for a debugger
      {0x40010006, nullptr},  // debugger output without arguments
      {0x80000001, nullptr},  // a guard page reached
      {0xE06D7363, nullptr},  // another compiler's C++ throw
      {0x000006BA, nullptr},  // an RPC server away
      {0xC0000094, "integer division by zero (0xC0000094)"},
      {0xC00000FD, "stack overflow (0xC00000FD)"},
      {0xC0001234, "exception (0xC0001234)"},  // any other of error severity
  };
  PVOID resume = AddVectoredExceptionHandler(0, ContinueAfterRaise);
  ASSERT_TRUE(resume);
  for (const TRaised& c : cases) {
    RaiseException(c.code, 0, 0, nullptr);
    const std::vector<std::string> seen = TakeFaultsSeen();
    if (!c.seen_as) {
      EXPECT_TRUE(seen.empty()) << std::hex << c.code << ": " << seen.front();
    } else {
      ASSERT_EQ(seen.size(), 1u) << std::hex << c.code;
      EXPECT_TRUE(Contains(seen[0], c.seen_as)) << seen[0];
    }
  }
  OutputDebugStringA("Cantava: some other line\n");  // debugger output that is no fault report
  EXPECT_TRUE(TakeFaultsSeen().empty());
  RemoveVectoredExceptionHandler(resume);
}

// Run by the next test, in a process of its own: a test that lets a fault be
// swallowed and does not take it.
constexpr const char* kChildVariable = "CANTAVA_FAULT_WATCH_CHILD";
TEST(FaultWatch, child_swallows_a_fault_and_does_not_take_it) {
  if (!GetEnvironmentVariableA(kChildVariable, nullptr, 0)) GTEST_SKIP() << "run by the test below";
  PaintAndSwallow();
}

TEST(FaultWatch, a_test_during_which_a_fault_was_swallowed_fails_naming_it) {
  char exe[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(nullptr, exe, sizeof exe), 0u);
  std::string cmd =
      std::string("\"") + exe + "\" --gtest_filter=FaultWatch.child_swallows_a_fault_and_does_not_take_it";
  TTempDir dir;
  const std::string out = dir.File("out.txt");
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE file = CreateFileA(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = si.hStdError = file;
  PROCESS_INFORMATION pi{};
  SetEnvironmentVariableA(kChildVariable, "1");
  // Wine's own report of the swallowed fault would go to this program's
  // output, where the test runner counts it against this test.
  char debug[256] = {};
  const DWORD debugLength = GetEnvironmentVariableA("WINEDEBUG", debug, sizeof debug);
  SetEnvironmentVariableA("WINEDEBUG", "-all");
  const bool started = CreateProcessA(exe, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(file);
  SetEnvironmentVariableA(kChildVariable, nullptr);
  SetEnvironmentVariableA("WINEDEBUG", debugLength > 0 && debugLength < sizeof debug ? debug : nullptr);
  ASSERT_TRUE(started) << GetLastError();
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  const std::string output = ReadWholeFile(out);
  EXPECT_EQ(code, 1u) << output;
  EXPECT_TRUE(Contains(output, "a fault was swallowed during this test: access violation (0xC0000005)"))
      << output;
  EXPECT_TRUE(Contains(output, "[  FAILED  ] FaultWatch.child_swallows_a_fault_and_does_not_take_it"))
      << output;
}

}  // namespace
}  // namespace cantava::test
