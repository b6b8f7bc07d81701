#pragma once
// A scratch file for fuzz targets whose parsers read files: one per process,
// rewritten for every input. It is unlinked at once and opened by its
// descriptor's name, so no run leaves it behind.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace cantava::fuzz {

inline int gScratchFd = -1;
inline char gScratchPath[40];

inline const char* ScratchPath() {
  if (gScratchFd < 0) {
    char name[] = "/dev/shm/cantava_fuzz_XXXXXX";  // memory-backed where there is such a folder
    int fd = mkstemp(name);
    if (fd < 0) {
      std::snprintf(name, sizeof name, "/tmp/cantava_fuzz_XXXXXX");
      fd = mkstemp(name);
    }
    if (fd < 0) std::abort();
    unlink(name);
    gScratchFd = fd;
    std::snprintf(gScratchPath, sizeof gScratchPath, "/proc/self/fd/%d", fd);
  }
  return gScratchPath;
}

inline bool WriteScratch(std::string_view bytes) {
  ScratchPath();
  if (ftruncate(gScratchFd, 0) != 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = pwrite(gScratchFd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

inline std::string ReadScratch() {
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = pread(gScratchFd, buffer, sizeof buffer, static_cast<off_t>(out.size()))) > 0)
    out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

}  // namespace cantava::fuzz
