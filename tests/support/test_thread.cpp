#include "support/test_thread.h"

#include <utility>

namespace cantava::test {

// Defined by the platform's file: starts `body` on a new thread.
std::unique_ptr<TTestThread::TRunning> StartTestThread(std::function<void()> body);

TTestThread::TTestThread(std::function<void()> body) : running_(StartTestThread(std::move(body))) {}

TTestThread::TTestThread(TTestThread&&) noexcept = default;

TTestThread& TTestThread::operator=(TTestThread&& other) noexcept {
  if (this != &other) {
    Join();
    running_ = std::move(other.running_);
  }
  return *this;
}

TTestThread::~TTestThread() {
  Join();
}

void TTestThread::Join() {
  if (!running_) return;
  running_->Join();
  running_.reset();
}

}  // namespace cantava::test
