#pragma once
// A thin file layer for the data side: opened with sharing that denies nothing,
// so the player and other programs may read and rewrite the same file meanwhile.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cantava {

class TFile {
 public:
  enum class Mode { Read, ReadWrite };

  TFile() = default;
  ~TFile() { Close(); }
  TFile(TFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kClosed; }
  TFile& operator=(TFile&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.handle_;
      other.handle_ = kClosed;
    }
    return *this;
  }
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;

  // Opens an existing file; false (and closed) when the system refuses.
  bool Open(std::string_view path, Mode mode);
  void Close();
  bool IsOpen() const { return handle_ != kClosed; }
  // The system's handle as a 32-bit value; -1 while closed.
  std::int32_t Handle() const { return IsOpen() ? static_cast<std::int32_t>(handle_) : -1; }

  // Positions `back` bytes before the end; false when the file is shorter.
  bool SeekFromEnd(std::int64_t back);
  bool SeekTo(std::int64_t position);
  std::int64_t Position() const;
  std::int64_t Size() const;
  // Reads up to n bytes at the current position; answers how many arrived.
  std::size_t Read(void* buffer, std::size_t n);
  // Reads up to n bytes from position (counted from the file's start), asking
  // the system again only when it gives less; answers how many arrived.
  std::size_t ReadAt(std::int64_t position, void* buffer, std::size_t n);
  // One read of the system at the current position: the bytes that arrived
  // (0 at the end of the file), or -1 when the system reports an error.
  std::ptrdiff_t ReadSome(void* buffer, std::size_t n);

 private:
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t handle_ = kClosed;
};

// The most a whole-file read takes: more than any lyric file holds, little
// enough to stay clear of a 32-bit address space's limits.
inline constexpr std::size_t kWholeFileLimit = 64u << 20;

// Opens the file for reading and reads it whole (its first `limit` bytes when
// it is longer) into bytes: one read of the file's size, more only where the
// system gives less. False, with bytes empty, when the file cannot be opened
// or the system reports a read error; a file that ends sooner than its size
// said gives what it holds.
bool ReadWholeFile(std::string_view path, std::string& bytes, std::size_t limit = kWholeFileLimit);

// The last-write time of a file as the packed DOS date-time (local time) that a
// directory search reports: date in the high 16 bits, time in the low; -1 when
// the file is missing.
std::int32_t FileDosDateTime(std::string_view path);

}  // namespace cantava
