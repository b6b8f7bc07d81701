#pragma once
// A file handle that closes itself (TOwnedFile; its Close answers whether the
// system closed it, which a save counts), and the system's last error as the
// save steps tell it to the user.
#include <windows.h>

#include "util/handles_win32.h"
#include "versapen/atomic_save.h"

namespace cantava {

inline TFileError LastFileError() {
  switch (GetLastError()) {
    case ERROR_SUCCESS:
      return TFileError::None;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PATH_NOT_FOUND:
      return TFileError::Denied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return TFileError::InUse;
    default:
      return TFileError::Other;
  }
}

// The last error, never None: for a call that failed without setting one.
inline TFileError LastFileErrorOr(TFileError fallback) {
  const TFileError e = LastFileError();
  return e == TFileError::None ? fallback : e;
}

}  // namespace cantava
