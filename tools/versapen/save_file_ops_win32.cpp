/*
 * Carries out the steps of a save through Win32 calls, keeping no state between them. Which step
 * comes when is up to the caller.
 */
#include "versapen/save_file_ops_win32.h"

#include <windows.h>

#include <algorithm>

#include "util/wide_text_win32.h"
#include "versapen/file_handle_win32.h"

namespace cantava {

// A folder counts as existing too; a path whose attributes cannot be read counts as absent.
bool TWin32SaveFileOps::Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TFileError TWin32SaveFileOps::WriteFlushed(const std::string& path, std::string_view bytes) {
  TOwnedFile file(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return LastFileError();
  std::size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile takes a 32-bit count, so the bytes go out in pieces of at most 1 MiB: 2,500,000
    // bytes go as 1,048,576, 1,048,576 and 402,848.
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    // A write that succeeds with zero bytes is a failure here, or the loop would never end.
    if (!WriteFile(file.Get(), bytes.data() + done, piece, &written, nullptr) || written == 0) {
      // Taken first, because the calls below may change the last error. The file was opened
      // without sharing, so it has to be closed before it can be deleted.
      const TFileError e = LastFileError();
      file.Close();
      DeleteFileW(Widen(path).c_str());
      return e == TFileError::None ? TFileError::Other : e;
    }
    done += written;
  }
  if (!FlushFileBuffers(file.Get()) || !file.Close()) {
    const TFileError e = LastFileError();
    DeleteFileW(Widen(path).c_str());
    return e == TFileError::None ? TFileError::Other : e;
  }
  return TFileError::None;
}

TFileError TWin32SaveFileOps::CopyReplacing(const std::string& from, const std::string& to) {
  // A read-only backup left by someone is replaced all the same.
  SetFileAttributesW(Widen(to).c_str(), FILE_ATTRIBUTE_NORMAL);
  if (CopyFileW(Widen(from).c_str(), Widen(to).c_str(), FALSE)) return TFileError::None;
  const TFileError e = LastFileError();
  return e == TFileError::None ? TFileError::Other : e;
}

TFileError TWin32SaveFileOps::MoveReplacing(const std::string& from, const std::string& to) {
  // No MOVEFILE_COPY_ALLOWED: a move to another volume fails instead of turning into a copy.
  if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return TFileError::None;
  const TFileError e = LastFileError();
  return e == TFileError::None ? TFileError::Other : e;
}

void TWin32SaveFileOps::Remove(const std::string& path) {
  // A leftover someone made read-only goes all the same.
  SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(Widen(path).c_str());
}

}  // namespace cantava
