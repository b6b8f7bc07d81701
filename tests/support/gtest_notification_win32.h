#pragma once
// Put in front of GoogleTest's headers in the Win32 build. Its one use of
// std::mutex and std::condition_variable is the start signal of the threads
// it makes for itself; our Win32 runtime has Win32's own threads and neither
// type, so the signal is given here by an atomic flag instead (the runtime's
// yield does nothing, so the wait spins; only GoogleTest's own tests wait).
// The rest of GoogleTest's thread safety on Windows is its own Win32 code.
#include <atomic>
#include <thread>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true, std::memory_order_release); }
  void WaitForNotification() {
    while (!notified_.load(std::memory_order_acquire)) std::this_thread::yield();
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
