#pragma once
// The settings between two threads. Winamp runs the lyrics window on its vis
// thread and Config on its main thread, possibly at the same time. While the
// window lives, its thread owns Settings (and IniFileName): only it writes
// them, each write under the lock, and it reads them without the lock. Any
// other thread copies them under the lock and hands its edits over instead of
// writing; the owner merges them in at its next tick or save.
#include <mutex>

#include "settings/settings.h"
#include "util/lock.h"

namespace cantava {

// Held around every write of Settings or IniFileName, every read of them from
// a thread that does not own them, and every use of the settings file.
std::unique_lock<TLock> LockSettings();

// A change of the record by its owner (or by anyone while no window lives).
template <class F>
void ChangeSettings(F&& change) {
  auto lock = LockSettings();
  change(Settings);
}

// The calling thread's window reads Settings from now on; after Release it
// no longer does (edits still waiting are merged in first).
void ClaimSettings();
void ReleaseSettings();
// Under the lock: whether a thread other than the caller owns the settings.
bool SettingsOwnedElsewhereLocked();

// The record after a dialog that showed `before` and ended with `after`,
// given the record as it is now: the dialog's values, except where the
// dialog left a value as it was that the window itself changes (its bounds,
// OnTop, Use_TS, Show_ID, WinMode, ImgTextH): the window's own change stays.
TLyricsSettings MergedSettings(const TLyricsSettings& before, const TLyricsSettings& after,
                               const TLyricsSettings& now);

// A dialog's result from any thread: merged into Settings at once when the
// caller may write them, else left for the owner. Answers the merged record,
// which is what the caller saves.
TLyricsSettings HandOverEdits(const TLyricsSettings& before, const TLyricsSettings& after);
// Under the lock: the record as it will be once the owner has merged the
// edits still waiting (what a dialog opened now must show).
TLyricsSettings LatestSettingsLocked();
// On the owner's thread: merges the edits other threads left; true when there were any.
bool TakeHandedSettings();

}  // namespace cantava
