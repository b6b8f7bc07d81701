// The song's file steps on the Windows file system. The song is read with
// sharing that lets Winamp go on reading it; a program that holds it
// exclusively (or locks a range of it) makes every step say so.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "util/wide_text_win32.h"
#include "versapen/file_handle_win32.h"
#include "versapen/song_file_ops.h"

namespace cantava {

namespace {

constexpr DWORD kPiece = 1u << 20;

// Deletion is not shared, so while this handle is open the song cannot be renamed or deleted, nor
// replaced by MoveReplacing. Each method therefore opens the file for itself and keeps no handle
// for the next one.
HANDLE OpenForReading(const std::string& path) {
  return CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Fills out completely or fails; on failure part of it may already be overwritten.
bool ReadFull(HANDLE h, char* out, std::size_t n) {
  while (n > 0) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n, kPiece));
    if (!ReadFile(h, out, want, &got, nullptr)) return false;
    if (got == 0) {
      // ReadFile reports the end of a file as a success with zero bytes, so an error is set here
      // for the callers that ask for the last one.
      SetLastError(ERROR_HANDLE_EOF);
      return false;
    }
    out += got, n -= got;
  }
  return true;
}

bool WriteFull(HANDLE h, const char* in, std::size_t n) {
  while (n > 0) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n, kPiece));
    // A success with zero bytes would repeat for ever, so it counts as a failure.
    if (!WriteFile(h, in, want, &put, nullptr) || put == 0) return false;
    in += put, n -= put;
  }
  return true;
}

// Counts from the start of the file, in 64 bits, so offsets beyond 4 GiB work.
bool SeekTo(HANDLE h, std::int64_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = offset;
  return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) != 0;
}

class TWin32SongFileOps : public TSongFileOps {
 public:
  TFileError Length(const std::string& path, std::int64_t& length) override {
    TOwnedFile file(OpenForReading(path));
    if (!file) return LastFileErrorOr(TFileError::Other);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size)) return LastFileErrorOr(TFileError::Other);
    length = size.QuadPart;
    return TFileError::None;
  }
  TFileError ReadRange(const std::string& path, std::int64_t offset, std::size_t n,
                       std::string& bytes) override {
    TOwnedFile file(OpenForReading(path));
    if (!file) return LastFileErrorOr(TFileError::Other);
    bytes.assign(n, '\0');
    // A failed seek skips the read, which would otherwise fill bytes from the wrong place.
    if (!SeekTo(file.Get(), offset) || !ReadFull(file.Get(), bytes.data(), n))
      return LastFileErrorOr(TFileError::Other);
    return TFileError::None;
  }
  TFileError ReadPieces(const std::string& path, std::int64_t n,
                        const std::function<void(std::string_view)>& piece) override {
    TOwnedFile file(OpenForReading(path));
    if (!file) return LastFileErrorOr(TFileError::Other);
    std::vector<char> buffer(kPiece);
    while (n > 0) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, kPiece));
      if (!ReadFull(file.Get(), buffer.data(), want)) return LastFileErrorOr(TFileError::Other);
      // The view is good only during the call: the next round reads into the same buffer. Pieces
      // handed on before a later failure are not taken back.
      piece(std::string_view(buffer.data(), want));
      n -= static_cast<std::int64_t>(want);
    }
    return TFileError::None;
  }
  TFileError WriteCopyFlushed(const std::string& from, std::int64_t n, std::string_view tail,
                              const std::string& to) override {
    // The source comes first: CREATE_ALWAYS below empties an existing target, which must not
    // happen when there is nothing to copy.
    TOwnedFile in(OpenForReading(from));
    if (!in) return LastFileErrorOr(TFileError::Other);
    TOwnedFile out(CreateFileW(Widen(to).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return LastFileErrorOr(TFileError::Other);
    // On the heap, since 1 MiB is the usual size of a whole thread stack on Windows.
    std::vector<char> buffer(kPiece);
    bool ok = true;
    while (ok && n > 0) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, kPiece));
      ok = ReadFull(in.Get(), buffer.data(), want) && WriteFull(out.Get(), buffer.data(), want);
      n -= static_cast<std::int64_t>(want);
    }
    // The tail follows directly on the n copied bytes; with n of 0 the file is the tail alone.
    ok = ok && WriteFull(out.Get(), tail.data(), tail.size()) && FlushFileBuffers(out.Get());
    // Taken before Close and DeleteFileW, which may change the last error.
    const TFileError e = ok ? TFileError::None : LastFileErrorOr(TFileError::Other);
    // Close stands first so that it runs even when ok is false: the file is open without sharing
    // and could not be deleted otherwise.
    if (!out.Close() || !ok) {
      DeleteFileW(Widen(to).c_str());
      return e == TFileError::None ? TFileError::Other : e;
    }
    return TFileError::None;
  }
  TFileError MoveReplacing(const std::string& from, const std::string& to) override {
    if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return TFileError::None;
    return LastFileErrorOr(TFileError::Other);
  }
  void Remove(const std::string& path) override { DeleteFileW(Widen(path).c_str()); }
};

}  // namespace

// The POSIX file defines this function too, so a build must take in just one of the two.
std::unique_ptr<TSongFileOps> MakeSystemSongFileOps() {
  return std::make_unique<TWin32SongFileOps>();
}

}  // namespace cantava
