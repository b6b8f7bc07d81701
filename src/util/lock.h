#pragma once
// A lock for data that Winamp's threads and ours share. On Win32 it is a slim
// reader/writer lock taken exclusively: no thread library of the runtime
// behind it, and no set-up or clean-up, so a static one is ready before any
// constructor runs and costs nothing at unload. Natively it is std::mutex.
// Meets BasicLockable, for std::lock_guard and std::unique_lock.
#ifndef _WIN32
#include <mutex>
#endif

namespace cantava {

class TLock {
 public:
  constexpr TLock() = default;
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;

#ifdef _WIN32
  void lock();
  void unlock();

 private:
  void* state_ = nullptr;  // the SRWLOCK, which is one pointer
#else
  void lock() {
    mutex_.lock();
  }
  void unlock() {
    mutex_.unlock();
  }

 private:
  std::mutex mutex_;
#endif
};

}  // namespace cantava
