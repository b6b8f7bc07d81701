// What the settings' owner check and the locks around shared data rest on.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "support/test_thread.h"
#include "util/lock.h"
#include "util/thread_id.h"

using namespace cantava;
using cantava::test::PauseForMs;
using cantava::test::TTestThread;

TEST(ThreadId, each_thread_has_its_own_and_keeps_it) {
  const TThreadId here = CurrentThreadId();
  // Both start as kNoThread, so the checks below also fail if the other thread never ran.
  TThreadId there = kNoThread, thereAgain = kNoThread;
  TTestThread other([&] {
    there = CurrentThreadId();
    thereAgain = CurrentThreadId();
  });
  // Joining first makes the plain variables written by the other thread readable here without a
  // lock.
  other.Join();
  EXPECT_NE(here, kNoThread);
  EXPECT_NE(there, kNoThread);
  EXPECT_NE(here, there);
  EXPECT_EQ(there, thereAgain);
  EXPECT_EQ(here, CurrentThreadId());
}

TEST(Lock, keeps_a_second_thread_out_until_the_first_lets_go) {
  static TLock lock;  // static storage, as the plug-in's tables use it
  std::atomic<bool> entered{false};
  std::unique_lock<TLock> held(lock);
  TTestThread other([&] {
    std::lock_guard<TLock> inside(lock);
    entered = true;
  });
  // Gives the other thread time to start and block on the lock before the flag is looked at.
  PauseForMs(100);
  EXPECT_FALSE(entered) << "the other thread got in while the lock was held";
  // The unlock must come before Join: the other thread cannot end until it gets the lock, so
  // joining first would wait forever.
  held.unlock();
  other.Join();
  EXPECT_TRUE(entered);
}
