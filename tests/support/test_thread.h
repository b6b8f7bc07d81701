#pragma once
// A second thread for tests. The Win32 build's runtime has no std::thread:
// its threads are Win32's own, which keeps a thread library out of the files
// we ship. Here it runs on the system's threads; natively on std::thread.
#include <functional>
#include <memory>

namespace cantava::test {

class TTestThread {
 public:
  TTestThread() = default;
  // Starts `body` at once on a thread of its own.
  explicit TTestThread(std::function<void()> body);
  TTestThread(TTestThread&&) noexcept;
  // Waits for the thread this one held, then takes over `other`'s.
  TTestThread& operator=(TTestThread&& other) noexcept;
  // Waits for the thread: a test never leaves one running behind it.
  ~TTestThread();

  bool Joinable() const { return running_ != nullptr; }
  // Waits until the body has returned.
  void Join();

  // A started thread of the platform; joins in Join.
  struct TRunning {
    virtual ~TRunning() = default;
    virtual void Join() = 0;
  };

 private:
  std::unique_ptr<TRunning> running_;
};

// Lets the other threads run for about `ms` milliseconds.
void PauseForMs(int ms);

}  // namespace cantava::test
