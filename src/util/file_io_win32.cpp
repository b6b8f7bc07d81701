/*
 * Wraps a Win32 file handle in the file class and reads a file's write time by path. The handle is
 * kept as an integer, which AsHandle turns back for each system call; INVALID_HANDLE_VALUE is -1,
 * the same value as kClosed. Read, ReadSome and the seeks work at the handle's file pointer, while
 * ReadAt names its own offset.
 */
#include <windows.h>

#include "util/file_io.h"
#include "util/handles_win32.h"
#include "util/wide_path_win32.h"

namespace cantava {

namespace {
HANDLE AsHandle(std::intptr_t h) {
  return reinterpret_cast<HANDLE>(h);
}
}  // namespace

bool TFile::Open(std::string_view path, Mode mode) {
  Close();
  // The whole name, however long: a cut one would open another file.
  const std::wstring name = WidePath(path);
  if (name.empty()) return false;
  DWORD access = mode == Mode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  // FILE_SHARE_DELETE also lets another program rename or delete the file while it is open here.
  // OPEN_EXISTING makes a missing file fail instead of creating it, in both modes.
  HANDLE h = CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

void TFile::Close() {
  if (IsOpen()) CloseHandle(AsHandle(handle_));
  handle_ = kClosed;
}

bool TFile::SeekFromEnd(std::int64_t back) {
  // A failed Size gives -1, so it is refused by the last test as well.
  if (!IsOpen() || back < 0 || back > Size()) return false;
  LARGE_INTEGER distance;
  // FILE_END counts forward from the end, hence the minus: 128 back in a file of 1000 bytes lands
  // at 872.
  distance.QuadPart = -back;
  return SetFilePointerEx(AsHandle(handle_), distance, nullptr, FILE_END) != 0;
}

bool TFile::SeekTo(std::int64_t position) {
  if (!IsOpen() || position < 0) return false;
  LARGE_INTEGER distance;
  distance.QuadPart = position;
  return SetFilePointerEx(AsHandle(handle_), distance, nullptr, FILE_BEGIN) != 0;
}

std::int64_t TFile::Position() const {
  if (!IsOpen()) return -1;
  LARGE_INTEGER zero{}, now{};
  // A move by zero bytes changes nothing but reports where the pointer stands.
  if (!SetFilePointerEx(AsHandle(handle_), zero, &now, FILE_CURRENT)) return -1;
  return now.QuadPart;
}

std::int64_t TFile::Size() const {
  if (!IsOpen()) return -1;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(AsHandle(handle_), &size)) return -1;
  return size.QuadPart;
}

std::size_t TFile::Read(void* buffer, std::size_t n) {
  if (!IsOpen() || n == 0) return 0;
  DWORD got = 0;
  // A failed read and the end of the file both answer 0 here; ReadSome is the one that tells them
  // apart.
  if (!ReadFile(AsHandle(handle_), buffer, static_cast<DWORD>(n), &got, nullptr)) return 0;
  return got;
}

std::size_t TFile::ReadAt(std::int64_t position, void* buffer, std::size_t n) {
  if (!IsOpen() || n == 0 || position < 0) return 0;
  std::size_t total = 0;
  auto* out = static_cast<char*>(buffer);
  while (total < n) {
    // On a handle opened for synchronous reads the offset in the OVERLAPPED
    // record positions the read: one call instead of a seek and a read.
    std::uint64_t at = static_cast<std::uint64_t>(position) + total;
    // The 64-bit offset is split in two halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
    // Such a read also moves the handle's file pointer, so seek again before a Read or ReadSome
    // that follows.
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD got = 0;
    // With an explicit offset, reading at the end fails with ERROR_HANDLE_EOF instead of giving 0
    // bytes; both cases end the loop and keep what has arrived.
    if (!ReadFile(AsHandle(handle_), out + total, static_cast<DWORD>(n - total), &got, &where) || got == 0)
      break;
    total += got;
  }
  return total;
}

std::ptrdiff_t TFile::ReadSome(void* buffer, std::size_t n) {
  if (!IsOpen()) return -1;
  if (n == 0) return 0;
  DWORD got = 0;
  if (!ReadFile(AsHandle(handle_), buffer, static_cast<DWORD>(n), &got, nullptr))
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  return static_cast<std::ptrdiff_t>(got);
}

std::int32_t FileDosDateTime(std::string_view path) {
  const std::wstring name = WidePath(path);
  if (name.empty()) return -1;
  // The attributes rather than a directory search: the same write time, and
  // a name with "*" or "?" in it is no pattern that reports some other file.
  WIN32_FILE_ATTRIBUTE_DATA found{};
  if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &found)) return -1;
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
  FILETIME local;
  WORD date = 0, time = 0;
  // The DOS format covers 1980 to 2107; the second call fails for a time outside it, and the file
  // then counts as having no time.
  if (!FileTimeToLocalFileTime(&found.ftLastWriteTime, &local) ||
      !FileTimeToDosDateTime(&local, &date, &time))
    return -1;
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(date) << 16) | time);
}

}  // namespace cantava
