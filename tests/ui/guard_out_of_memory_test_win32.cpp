// A guard that caught an out-of-memory must report it without memory: here
// every allocation of one thread fails from inside a window's handler on, as
// when the host's address space is full, and the guard still keeps the fault
// inside the window procedure and reports it whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "support/fault_watch_win32.h"
#include "ui/application_win32.h"
#include "ui/extctrls_win32.h"
#include "ui/ui_fixture_win32.h"

namespace {

// The thread whose allocations fail (0: none).
std::atomic<DWORD> starved_thread{0};

void* Allocate(std::size_t size) {
  if (starved_thread.load(std::memory_order_relaxed) == GetCurrentThreadId()) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

// For the whole test program: nothing else starves a thread.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace cantava::test {
namespace {

// Ends the starving of this thread however the test is left.
struct TStarvedFromHere {
  TStarvedFromHere() = default;
  TStarvedFromHere(const TStarvedFromHere&) = delete;
  TStarvedFromHere& operator=(const TStarvedFromHere&) = delete;
  ~TStarvedFromHere() { starved_thread = 0; }
  static void Begin() { starved_thread = GetCurrentThreadId(); }
};

struct TStarvingPaint : TCustomControl {
  using TCustomControl::TCustomControl;
  void Paint() override {
    TStarvedFromHere::Begin();
    std::string row(200, 'x');  // the first allocation after that fails
    Canvas().TextRect(TRect{0, 0, 20, 20}, 0, 0, row);
  }
};

TEST(GuardOutOfMemory, a_handler_out_of_memory_is_kept_in_the_window_and_reported_whole) {
  Application().Faults().Take();
  TakeFaultsSeen();
  THost host;
  TStarvingPaint& control = MakeComponent<TStarvingPaint>(host);
  control.SetParent(&host);
  control.SetBounds(0, 0, 20, 20);
  std::vector<std::string> told;
  Application().OnException = [&](const std::string& m) { told.push_back(m); };
  TDib dib(20, 20);
  {
    TStarvedFromHere starved;
    SendMessageW(control.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.Dc()), PRF_CLIENT);
  }
  Application().OnException = nullptr;
  EXPECT_TRUE(IsWindow(control.Handle()));
  const std::vector<TCaughtFault> caught = Application().Faults().Take();
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0].what, std::bad_alloc().what());
  EXPECT_TRUE(caught[0].where.starts_with("src/ui/window_proc_win32.cpp:")) << caught[0].where;
  const std::vector<std::string> seen = TakeFaultsSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::string("exception caught by a guard: ") + std::bad_alloc().what() + " (in " +
                         caught[0].where + ")");
  EXPECT_TRUE(told.empty()) << "telling needs memory: it is skipped, not a way out";
}

// A timer's guard, starved the same way.
TEST(GuardOutOfMemory, a_timer_out_of_memory_is_kept_in_the_timer) {
  Application().Faults().Take();
  THost host;
  TTimer& timer = MakeComponent<TTimer>(host);
  timer.SetInterval(1);
  bool ticked = false;
  timer.OnTimer = [&](TComponent*) {
    ticked = true;
    timer.SetEnabled(false);
    TStarvedFromHere::Begin();
    std::vector<int> more(1000);
  };
  timer.SetEnabled(true);
  {
    TStarvedFromHere starved;
    for (int i = 0; i < 200 && !ticked; ++i) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      if (!ticked) Sleep(5);
    }
  }
  ASSERT_TRUE(ticked);
  const std::vector<TCaughtFault> caught = Application().Faults().Take();
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_TRUE(caught[0].where.starts_with("src/ui/extctrls_win32.cpp:")) << caught[0].where;
  TakeFaultsSeen();
}

}  // namespace
}  // namespace cantava::test
