// The song's file steps on a POSIX file system (the native build).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "versapen/song_file_ops.h"

namespace cantava {

namespace {

// Must run before any other call can change errno. A missing file comes out as Denied.
TFileError FromErrno() {
  switch (errno) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
      return TFileError::Denied;
    case EBUSY:
    case ETXTBSY:
      return TFileError::InUse;
    default:
      return TFileError::Other;
  }
}

// Owns one descriptor. Copying is ruled out because two owners would close the same number twice,
// the second time perhaps after the system had given it to another file.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() { Close(); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  bool Valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  bool Close() {
    if (fd_ < 0) return true;
    const int r = ::close(fd_);
    // Forgotten whatever close returned, so the destructor does not close it again.
    fd_ = -1;
    return r == 0;
  }

 private:
  int fd_;
};

constexpr std::size_t kPiece = 1 << 20;

// read may return less than asked, so this goes on until n bytes are in. A file that ends sooner
// is a failure, and errno is not set for it.
bool ReadFull(int fd, char* out, std::size_t n) {
  while (n > 0) {
    const ssize_t got = ::read(fd, out, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got, n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteFull(int fd, const char* in, std::size_t n) {
  while (n > 0) {
    const ssize_t put = ::write(fd, in, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    in += put, n -= static_cast<std::size_t>(put);
  }
  return true;
}

class TPosixSongFileOps : public TSongFileOps {
 public:
  TFileError Length(const std::string& path, std::int64_t& length) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FromErrno();
    length = st.st_size;
    return TFileError::None;
  }
  TFileError ReadRange(const std::string& path, std::int64_t offset, std::size_t n,
                       std::string& bytes) override {
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return FromErrno();
    bytes.assign(n, '\0');
    if (::lseek(fd.get(), static_cast<off_t>(offset), SEEK_SET) < 0) return FromErrno();
    // Other and not FromErrno, since a file that ends early leaves no errno of its own.
    return ReadFull(fd.get(), bytes.data(), n) ? TFileError::None : TFileError::Other;
  }
  TFileError ReadPieces(const std::string& path, std::int64_t n,
                        const std::function<void(std::string_view)>& piece) override {
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return FromErrno();
    std::vector<char> buffer(kPiece);
    while (n > 0) {
      // 3,000,000 bytes come as 1,048,576, 1,048,576 and 902,848.
      const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, kPiece));
      if (!ReadFull(fd.get(), buffer.data(), want)) return TFileError::Other;
      // The view points into the buffer the next piece overwrites, so the callback must use or
      // copy the bytes before it returns.
      piece(std::string_view(buffer.data(), want));
      n -= static_cast<std::int64_t>(want);
    }
    return TFileError::None;
  }
  TFileError WriteCopyFlushed(const std::string& from, std::int64_t n, std::string_view tail,
                              const std::string& to) override {
    // Opened before the target, so that a source that cannot be read leaves an existing target
    // untouched.
    TFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.Valid()) return FromErrno();
    TFd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.Valid()) return FromErrno();
    std::vector<char> buffer(kPiece);
    bool ok = true;
    while (ok && n > 0) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, kPiece));
      ok = ReadFull(in.get(), buffer.data(), want) && WriteFull(out.get(), buffer.data(), want);
      n -= static_cast<std::int64_t>(want);
    }
    // fsync comes before success is reported, so that a rename afterwards does not give the song's
    // name to data still waiting in memory.
    ok = ok && WriteFull(out.get(), tail.data(), tail.size()) && ::fsync(out.get()) == 0;
    // Read before close and unlink, which may set errno themselves.
    const TFileError e = ok ? TFileError::None : FromErrno();
    if (!out.Close() || !ok) {
      ::unlink(to.c_str());
      // e is None when all went well up to close and close itself failed; the caller must still
      // hear of a failure.
      return e == TFileError::None ? TFileError::Other : e;
    }
    return TFileError::None;
  }
  TFileError MoveReplacing(const std::string& from, const std::string& to) override {
    // Both names must lie on one file system; otherwise rename fails and the song stays as it is.
    return ::rename(from.c_str(), to.c_str()) == 0 ? TFileError::None : FromErrno();
  }
  void Remove(const std::string& path) override { ::unlink(path.c_str()); }
};

}  // namespace

std::unique_ptr<TSongFileOps> MakeSystemSongFileOps() {
  return std::make_unique<TPosixSongFileOps>();
}

}  // namespace cantava
