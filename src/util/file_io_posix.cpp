/*
 * Wraps a POSIX descriptor in the file class and reads a file's write time by path. Open stores
 * the descriptor in handle_, and the members that use it test IsOpen first, so a closed object
 * answers failure or zero bytes. Read, ReadSome and the seeks share the descriptor's file
 * position; ReadAt neither uses nor moves it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "util/bounded_string.h"
#include "util/file_io.h"

namespace cantava {

bool TFile::Open(std::string_view path, Mode mode) {
  Close();
  ShortString name(path);
  if (name.empty()) return false;
  int fd = ::open(name.c_str(), (mode == Mode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // open accepts a directory for reading, so the type is checked afterwards. The descriptor is not
  // in handle_ yet: without the close here it would leak.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  handle_ = fd;
  return true;
}

void TFile::Close() {
  if (IsOpen()) ::close(static_cast<int>(handle_));
  // Descriptor numbers are reused, so a stale one could close some other file on the next Close or
  // in the destructor.
  handle_ = kClosed;
}

bool TFile::SeekFromEnd(std::int64_t back) {
  // A failed Size gives -1, which any non-negative back exceeds, so that case is refused here too.
  if (!IsOpen() || back < 0 || back > Size()) return false;
  return lseek(static_cast<int>(handle_), static_cast<off_t>(-back), SEEK_END) >= 0;
}

bool TFile::SeekTo(std::int64_t position) {
  if (!IsOpen() || position < 0) return false;
  return lseek(static_cast<int>(handle_), static_cast<off_t>(position), SEEK_SET) >= 0;
}

std::int64_t TFile::Position() const {
  if (!IsOpen()) return -1;
  return lseek(static_cast<int>(handle_), 0, SEEK_CUR);
}

std::int64_t TFile::Size() const {
  if (!IsOpen()) return -1;
  struct stat st {};
  if (fstat(static_cast<int>(handle_), &st) != 0) return -1;
  return st.st_size;
}

std::size_t TFile::Read(void* buffer, std::size_t n) {
  if (!IsOpen() || n == 0) return 0;
  std::size_t total = 0;
  auto* out = static_cast<char*>(buffer);
  while (total < n) {
    ssize_t got = ::read(static_cast<int>(handle_), out + total, n - total);
    if (got <= 0) break;
    total += static_cast<std::size_t>(got);
  }
  return total;
}

std::size_t TFile::ReadAt(std::int64_t position, void* buffer, std::size_t n) {
  if (!IsOpen() || n == 0 || position < 0) return 0;
  std::size_t total = 0;
  auto* out = static_cast<char*>(buffer);
  while (total < n) {
    ssize_t got = ::pread(static_cast<int>(handle_), out + total, n - total,
                          static_cast<off_t>(position + static_cast<std::int64_t>(total)));
    // A signal that arrives before any data is no error; the same range is asked for again.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += static_cast<std::size_t>(got);
  }
  return total;
}

std::ptrdiff_t TFile::ReadSome(void* buffer, std::size_t n) {
  if (!IsOpen()) return -1;
  if (n == 0) return 0;
  for (;;) {
    ssize_t got = ::read(static_cast<int>(handle_), buffer, n);
    if (got < 0 && errno == EINTR) continue;
    return got < 0 ? -1 : static_cast<std::ptrdiff_t>(got);
  }
}

std::int32_t FileDosDateTime(std::string_view path) {
  ShortString name(path);
  if (name.empty()) return -1;
  struct stat st {};
  if (stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  std::tm local{};
  if (!localtime_r(&st.st_mtime, &local)) return -1;
  if (local.tm_year < 80) return -1;  // DOS dates begin in 1980
  // Year since 1980 from bit 9, month from bit 5, day below; tm_mon counts from 0. 15 March 2024
  // gives 44, 3 and 15, packed as 0x586F.
  std::uint32_t date =
      static_cast<std::uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  // Seconds are kept in steps of two to fit five bits: 13:45:30 gives 13, 45 and 15, packed as
  // 0x6DAF.
  std::uint32_t time =
      static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  // Dates from 2044 on set the top bit and come out negative, so callers must compare with -1
  // rather than test the sign.
  return static_cast<std::int32_t>((date << 16) | time);
}

}  // namespace cantava
