/*
 * Lets one thread own the settings record while other threads queue their edits as
 * before-and-after pairs. One lock guards the record, the owner's id and the queue. An edit handed
 * over while another thread owns the record waits until TakeHandedSettings or ReleaseSettings runs
 * on the owner; otherwise it is merged at once. Functions whose names end in Locked take no lock
 * themselves, so their caller must hold it.
 */
#include "settings/settings_exchange.h"

#include <utility>
#include <vector>

#include "util/thread_id.h"

namespace cantava {

namespace {

struct TEdit {
  TLyricsSettings before, after;
};

// Function-local statics: made on first use, so that no order of the
// library's static constructors matters.
TLock& SettingsMutex() {
  static TLock mutex;
  return mutex;
}

struct TExchange {
  bool owned = false;
  TThreadId owner = kNoThread;
  std::vector<TEdit> waiting;
};

TExchange& Exchange() {
  static TExchange exchange;
  return exchange;
}

bool OwnedByCaller(const TExchange& e) {
  return e.owned && e.owner == CurrentThreadId();
}

void MergeWaitingLocked(TExchange& e) {
  // Oldest first, each merge building on the last: outside the fields MergedSettings keeps for the
  // window, the latest edit decides.
  for (const TEdit& edit : e.waiting) Settings = MergedSettings(edit.before, edit.after, Settings);
  e.waiting.clear();
}

template <class T>
void KeepTheWindows(const T& before, const T& after, const T& now, T& merged) {
  // With WinMode 0 in before and after, a 1 set meanwhile by the window stays 1; had the dialog
  // changed it, merged would already hold the dialog's value.
  if (after == before) merged = now;
}

}  // namespace

std::unique_lock<TLock> LockSettings() {
  return std::unique_lock<TLock>(SettingsMutex());
}

void ClaimSettings() {
  auto lock = LockSettings();
  TExchange& e = Exchange();
  e.owned = true;
  e.owner = CurrentThreadId();
}

void ReleaseSettings() {
  auto lock = LockSettings();
  TExchange& e = Exchange();
  // A thread that is not the owner changes nothing here, so it cannot end another thread's claim.
  if (!OwnedByCaller(e)) return;
  MergeWaitingLocked(e);
  e.owned = false;
  e.owner = kNoThread;
}

bool SettingsOwnedElsewhereLocked() {
  const TExchange& e = Exchange();
  return e.owned && e.owner != CurrentThreadId();
}

TLyricsSettings MergedSettings(const TLyricsSettings& before, const TLyricsSettings& after,
                               const TLyricsSettings& now) {
  TLyricsSettings merged = after;
  KeepTheWindows(before.Screen_x, after.Screen_x, now.Screen_x, merged.Screen_x);
  KeepTheWindows(before.Screen_y, after.Screen_y, now.Screen_y, merged.Screen_y);
  KeepTheWindows(before.Screen_xs, after.Screen_xs, now.Screen_xs, merged.Screen_xs);
  KeepTheWindows(before.Screen_ys, after.Screen_ys, now.Screen_ys, merged.Screen_ys);
  KeepTheWindows(before.OnTop, after.OnTop, now.OnTop, merged.OnTop);
  KeepTheWindows(before.Use_TS, after.Use_TS, now.Use_TS, merged.Use_TS);
  KeepTheWindows(before.Show_ID, after.Show_ID, now.Show_ID, merged.Show_ID);
  KeepTheWindows(before.WinMode, after.WinMode, now.WinMode, merged.WinMode);
  KeepTheWindows(before.ImgTextH, after.ImgTextH, now.ImgTextH, merged.ImgTextH);
  return merged;
}

TLyricsSettings HandOverEdits(const TLyricsSettings& before, const TLyricsSettings& after) {
  auto lock = LockSettings();
  TExchange& e = Exchange();
  if (!SettingsOwnedElsewhereLocked()) {
    MergeWaitingLocked(e);
    Settings = MergedSettings(before, after, Settings);
    return Settings;
  }
  // Settings stays untouched on this path; the answer is a preview that includes the edits queued
  // earlier.
  const TLyricsSettings merged = MergedSettings(before, after, LatestSettingsLocked());
  e.waiting.push_back({before, after});
  return merged;
}

TLyricsSettings LatestSettingsLocked() {
  // The owner writes only under the lock, so the record is whole here.
  TLyricsSettings latest = Settings;
  for (const TEdit& edit : Exchange().waiting) latest = MergedSettings(edit.before, edit.after, latest);
  return latest;
}

bool TakeHandedSettings() {
  auto lock = LockSettings();
  TExchange& e = Exchange();
  // While nobody owns the settings, any thread may merge.
  if (e.waiting.empty() || SettingsOwnedElsewhereLocked()) return false;
  MergeWaitingLocked(e);
  return true;
}

}  // namespace cantava
