// The settings between the lyrics window's thread, which owns them while the
// window lives, and a preferences dialog on another thread.
#include "settings/settings_exchange.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "support/test_thread.h"
#include "util/lock.h"

#include "settings/globals.h"

using namespace cantava;

namespace {

// A window's thread that owns the settings for the test's length: it runs
// each job given to it and then releases them.
class TOwnerThread {
 public:
  TOwnerThread() {
    thread_ = cantava::test::TTestThread([this] {
      ClaimSettings();
      claimed_ = true;
      while (!done_) {
        std::function<void()> job;
        {
          std::lock_guard<TLock> lock(mutex_);
          job.swap(job_);
        }
        if (job) {
          job();
          ++jobs_done_;
        }
        std::this_thread::yield();
      }
      ReleaseSettings();
    });
    while (!claimed_) std::this_thread::yield();
  }
  ~TOwnerThread() { Release(); }
  TOwnerThread(const TOwnerThread&) = delete;
  TOwnerThread& operator=(const TOwnerThread&) = delete;

  // Runs job on the owner's thread and waits for it.
  void Run(std::function<void()> job) {
    const int before = jobs_done_;
    {
      std::lock_guard<TLock> lock(mutex_);
      job_ = std::move(job);
    }
    while (jobs_done_ == before) std::this_thread::yield();
  }
  void Release() {
    done_ = true;
    if (thread_.Joinable()) thread_.Join();
  }

 private:
  cantava::test::TTestThread thread_;
  std::atomic<bool> claimed_{false}, done_{false};
  std::atomic<int> jobs_done_{0};
  TLock mutex_;
  std::function<void()> job_;
};

class SettingsExchange : public ::testing::Test {
 protected:
  void SetUp() override { Settings = TLyricsSettings(); }
  void TearDown() override { Settings = TLyricsSettings(); }
};

TEST_F(SettingsExchange, a_merge_keeps_what_the_window_changed_unless_the_dialog_changed_it_too) {
  TLyricsSettings before;
  before.Screen_x = 10;
  before.Screen_xs = 300;
  TLyricsSettings now = before;  // the window moved, went compact and on top
  now.Screen_x = 500;
  now.WinMode = 1;
  now.OnTop = true;
  now.Auto_Width = true;           // not the window's own: the dialog's answer decides
  TLyricsSettings after = before;  // the dialog ticked Auto_Hide and switched time stamps off
  after.Auto_Hide = true;
  after.Use_TS = 0;

  const TLyricsSettings merged = MergedSettings(before, after, now);
  EXPECT_EQ(merged.Screen_x, 500);
  EXPECT_EQ(merged.Screen_xs, 300);
  EXPECT_EQ(merged.WinMode, 1);
  EXPECT_TRUE(merged.OnTop);
  EXPECT_TRUE(merged.Auto_Hide);
  EXPECT_EQ(merged.Use_TS, 0);  // changed in both: the dialog's, the later answer
  EXPECT_FALSE(merged.Auto_Width);
}

TEST_F(SettingsExchange, a_dialog_on_another_thread_hands_its_edits_to_the_owner_instead_of_writing) {
  TOwnerThread window;
  window.Run([] { ChangeSettings([](TLyricsSettings& s) { s.Screen_x = 77; }); });

  TLyricsSettings before;
  {
    auto lock = LockSettings();
    EXPECT_TRUE(SettingsOwnedElsewhereLocked());
    before = Settings;
  }
  TLyricsSettings after = before;
  after.HideSB = true;
  window.Run([] { ChangeSettings([](TLyricsSettings& s) { s.WinMode = 1; }); });

  const TLyricsSettings saved = HandOverEdits(before, after);
  EXPECT_TRUE(saved.HideSB);  // what the dialog saves has both edits
  EXPECT_EQ(saved.WinMode, 1);
  EXPECT_EQ(saved.Screen_x, 77);
  EXPECT_FALSE(TakeHandedSettings());  // not the owner: nothing merged here
  {
    // A dialog opened again before the owner's next tick starts from both edits.
    auto lock = LockSettings();
    const TLyricsSettings next = LatestSettingsLocked();
    EXPECT_TRUE(next.HideSB);
    EXPECT_EQ(next.WinMode, 1);
  }

  bool hideBefore = true, took = false, hideAfter = false;
  int winMode = 0;
  window.Run([&] {
    hideBefore = Settings.HideSB;
    took = TakeHandedSettings();
    hideAfter = Settings.HideSB;
    winMode = Settings.WinMode;
  });
  EXPECT_FALSE(hideBefore);  // the owner's record was left alone until its next tick
  EXPECT_TRUE(took);
  EXPECT_TRUE(hideAfter);
  EXPECT_EQ(winMode, 1);
}

TEST_F(SettingsExchange, edits_still_waiting_when_the_window_goes_are_kept) {
  TOwnerThread window;
  TLyricsSettings before = [] {
    auto lock = LockSettings();
    return Settings;
  }();
  TLyricsSettings after = before;
  after.LRCPath = "C:\\Lyrics";
  HandOverEdits(before, after);
  window.Release();
  EXPECT_EQ(Settings.LRCPath.str(), "C:\\Lyrics");
  // With no window, a dialog's edits go into the record at once.
  TLyricsSettings centred = Settings, left = Settings;
  left.Center = false;
  HandOverEdits(centred, left);
  EXPECT_FALSE(Settings.Center);
}

TEST_F(SettingsExchange, a_copy_taken_while_the_window_moves_is_never_torn) {
  // The window writes its bounds as it moves; the dialog copies the record
  // whole. A copy must hold one move's four values, never a mix.
  TOwnerThread window;
  std::atomic<bool> moving{true};
  std::atomic<int> torn{0}, copies{0};
  cantava::test::TTestThread dialog([&] {
    while (moving) {
      TLyricsSettings copy;
      {
        auto lock = LockSettings();
        copy = Settings;
      }
      if (copy.Screen_x != copy.Screen_y || copy.Screen_x != copy.Screen_xs ||
          copy.Screen_x != copy.Screen_ys)
        ++torn;
      ++copies;
    }
  });
  window.Run([&] {
    for (int i = 1; i <= 400000 || copies < 20000; ++i)
      ChangeSettings([i](TLyricsSettings& s) {
        // One change of several fields, as a move that also saves the search path.
        s.Screen_x = s.Screen_y = i;
        s.LRCPath = std::string(static_cast<std::size_t>(i % 200), 'x');
        s.Screen_xs = s.Screen_ys = i;
      });
  });
  moving = false;
  dialog.Join();
  EXPECT_EQ(torn, 0);
  EXPECT_GE(copies, 20000);
}

}  // namespace
