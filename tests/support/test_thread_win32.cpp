/*
 * Runs a test's body on a thread made by the C runtime: the running object holds both the body and
 * the thread's handle, and Join waits on that handle without a time limit.
 */
#include <process.h>
#include <windows.h>

#include <stdexcept>

#include "support/test_thread.h"
#include "util/handles_win32.h"

namespace cantava::test {

namespace {

struct TWin32Thread : TTestThread::TRunning {
  std::function<void()> body;
  TOwnedKernelHandle thread;
  void Join() override { WaitForSingleObject(thread.Get(), INFINITE); }
};

unsigned __stdcall RunBody(void* running) {
  static_cast<TWin32Thread*>(running)->body();
  return 0;
}

}  // namespace

// _beginthreadex rather than CreateThread: the C runtime sets up its
// per-thread data for the body.
std::unique_ptr<TTestThread::TRunning> StartTestThread(std::function<void()> body) {
  auto running = std::make_unique<TWin32Thread>();
  running->body = std::move(body);
  // RunBody reads body through this raw pointer, perhaps at once, so body is stored first and the
  // object has to outlive the run.
  uintptr_t handle = _beginthreadex(nullptr, 0, RunBody, running.get(), 0, nullptr);
  if (handle == 0) throw std::runtime_error("a test thread could not start");
  running->thread.Reset(reinterpret_cast<HANDLE>(handle));
  return running;
}

void PauseForMs(int ms) {
  Sleep(static_cast<DWORD>(ms));
}

}  // namespace cantava::test
