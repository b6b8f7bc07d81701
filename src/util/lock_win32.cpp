/*
 * Locks and unlocks through the system's slim reader/writer lock, for which a null state_ means
 * free.
 */
#include "util/lock.h"

#include <windows.h>

namespace cantava {

static_assert(sizeof(SRWLOCK) == sizeof(void*), "an SRWLOCK is one pointer");

// Not recursive: a thread that already holds the lock must not take it again.
void TLock::lock() {
  AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&state_));
}

void TLock::unlock() {
  ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&state_));
}

}  // namespace cantava
