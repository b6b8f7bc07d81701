// Reading a whole file: the part of the file layer that is the same on every system.
#include "util/file_io.h"

#include <algorithm>

namespace cantava {

bool ReadWholeFile(std::string_view path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  TFile file;
  if (!file.Open(path, TFile::Mode::Read)) return false;
  std::int64_t size = file.Size();
  if (size < 0) return false;
  std::size_t want =
      static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(size), limit));
  bytes.resize(want);
  std::size_t got = 0;
  while (got < want) {
    std::ptrdiff_t n = file.ReadSome(bytes.data() + got, want - got);
    if (n < 0) {
      bytes.clear();
      return false;
    }
    if (n == 0) break;  // the file ended sooner than its size said
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return true;
}

}  // namespace cantava
