/*
 * Starts a test's body on a std::thread held behind TRunning, whose Join waits for the body to
 * return, and lets the calling thread sleep for milliseconds.
 */
#include <chrono>
#include <thread>

#include "support/test_thread.h"

namespace cantava::test {

namespace {

struct TStdThread : TTestThread::TRunning {
  std::thread thread;
  void Join() override { thread.join(); }
};

}  // namespace

std::unique_ptr<TTestThread::TRunning> StartTestThread(std::function<void()> body) {
  auto running = std::make_unique<TStdThread>();
  running->thread = std::thread(std::move(body));
  return running;
}

void PauseForMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace cantava::test
