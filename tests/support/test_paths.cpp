/*
 * Builds the absolute paths tests open, and makes, fills and removes their temporary folders. The
 * lookups of data, source and build paths share one host conversion, while a folder's path is set
 * once in its constructor and its later writes build on it.
 */
#include "test_paths.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cantava::test {
namespace fs = std::filesystem;

namespace {
// Our paths are UTF-8; the library's narrow paths are in the ANSI code page on
// Windows. Bytes that are no UTF-8 (an older test's ANSI name) pass as they are.
fs::path AsPath(const std::string& p) {
  std::size_t i = 0;
  bool utf8 = true;
  while (i < p.size() && utf8) {
    const auto c = static_cast<unsigned char>(p[i]);
    // The lead byte gives the sequence's length, 0 when it cannot start one. A sequence cut off by
    // the end fails too: a last byte 0xC3 gives n = 2, and i + 2 exceeds the size.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    utf8 = n > 0 && i + n <= p.size();
    for (std::size_t k = 1; utf8 && k < n; ++k) utf8 = (static_cast<unsigned char>(p[i + k]) >> 6) == 2;
    i += n;
  }
  if (!utf8) return fs::path(p);
  return fs::path(std::u8string(p.begin(), p.end()));
}
}  // namespace

std::string HostPath(const std::string& unixPath) {
#ifdef _WIN32
  std::string p = "Z:" + unixPath;
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
#else
  return unixPath;
#endif
}

std::string RealTestData(const std::string& relative) {
  return HostPath(std::string(CANTAVA_TESTDATA_DIR) + "/" + relative);
}
std::string SourcePath(const std::string& relative) {
  return HostPath(std::string(CANTAVA_SOURCE_DIR) + "/" + relative);
}
std::string BinaryPath(const std::string& relative) {
  return HostPath(std::string(CANTAVA_BINARY_DIR) + "/" + relative);
}

namespace {
constexpr char kSep =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif
}  // namespace

TTempDir::TTempDir() {
  static std::atomic<unsigned> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path base = fs::temp_directory_path();
  for (;;) {
    std::ostringstream name;
    name << "cantava-test-" << stamp << "-" << counter++;
    fs::path p = base / name.str();
    std::error_code ec;
    // False for a name that already exists, so a folder left by another run is not reused; the
    // next counter value is tried.
    if (fs::create_directory(p, ec)) {
      path_ = p.string();
      break;
    }
  }
  // File() merely appends the name, so the path must end in a separator.
  if (path_.empty() || path_.back() != kSep) path_ += kSep;
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // With ec a failed removal is not thrown out of the destructor.
  fs::remove_all(fs::path(path_), ec);
}

std::string TTempDir::Write(const std::string& name, const std::string& bytes) const {
  std::string p = File(name);
  // Binary mode keeps Windows from turning \n into \r\n.
  std::ofstream out(AsPath(p), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TTempDir::Folder(const std::string& name) const {
  std::string p = File(name);
  std::error_code ec;
  fs::create_directories(AsPath(p), ec);
  return p + kSep;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(AsPath(path), std::ios::binary);
  std::ostringstream s;
  // A file that did not open adds nothing, leaving the result empty.
  s << in.rdbuf();
  return s.str();
}

}  // namespace cantava::test
