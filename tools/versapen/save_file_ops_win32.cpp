#include "versapen/save_file_ops_win32.h"

#include <windows.h>

namespace cantava {

namespace {

TFileError LastError() {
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

class THandle {
 public:
  explicit THandle(HANDLE h) : h_(h) {}
  ~THandle() { Close(); }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  bool Close() {
    if (!Valid()) return true;
    const BOOL ok = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok != 0;
  }

 private:
  HANDLE h_;
};

}  // namespace

bool TWin32SaveFileOps::Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TFileError TWin32SaveFileOps::WriteFlushed(const std::string& path, std::string_view bytes) {
  THandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return LastError();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data() + done, piece, &written, nullptr) || written == 0) {
      const TFileError e = LastError();
      file.Close();
      DeleteFileA(path.c_str());
      return e == TFileError::None ? TFileError::Other : e;
    }
    done += written;
  }
  if (!FlushFileBuffers(file.get()) || !file.Close()) {
    const TFileError e = LastError();
    DeleteFileA(path.c_str());
    return e == TFileError::None ? TFileError::Other : e;
  }
  return TFileError::None;
}

TFileError TWin32SaveFileOps::CopyReplacing(const std::string& from, const std::string& to) {
  // A read-only backup left by someone is replaced all the same.
  SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (CopyFileA(from.c_str(), to.c_str(), FALSE)) return TFileError::None;
  const TFileError e = LastError();
  return e == TFileError::None ? TFileError::Other : e;
}

TFileError TWin32SaveFileOps::MoveReplacing(const std::string& from, const std::string& to) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return TFileError::None;
  const TFileError e = LastError();
  return e == TFileError::None ? TFileError::Other : e;
}

void TWin32SaveFileOps::Remove(const std::string& path) {
  DeleteFileA(path.c_str());
}

}  // namespace cantava
