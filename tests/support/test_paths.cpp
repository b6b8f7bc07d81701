#include "test_paths.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cantava::test {
namespace fs = std::filesystem;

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
    if (fs::create_directory(p, ec)) {
      path_ = p.string();
      break;
    }
  }
  if (path_.empty() || path_.back() != kSep) path_ += kSep;
}

TTempDir::~TTempDir() {
  std::error_code ec;
  fs::remove_all(fs::path(path_), ec);
}

std::string TTempDir::Write(const std::string& name, const std::string& bytes) const {
  std::string p = File(name);
  std::ofstream out(fs::path(p), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TTempDir::Folder(const std::string& name) const {
  std::string p = File(name);
  std::error_code ec;
  fs::create_directories(fs::path(p), ec);
  return p + kSep;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(fs::path(path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace cantava::test
