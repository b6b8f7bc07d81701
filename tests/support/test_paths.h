#pragma once
// Where tests find their data, in the form the build's file layer expects:
// on Win32 (under Wine) an absolute Unix path becomes Z:\... with backslashes.
#include <string>

namespace cantava::test {

// A file of the real test data written by others (read only; never copied).
std::string RealTestData(const std::string& relative);
// A path inside the source tree or the build tree.
std::string SourcePath(const std::string& relative);
std::string BinaryPath(const std::string& relative);
// Converts a native path of the build machine into what this build's programs open.
std::string HostPath(const std::string& unixPath);

// A fresh, empty folder removed with everything in it when the object goes.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  // The folder, with the platform's separator at the end ("...\" on Win32).
  const std::string& Path() const { return path_; }
  // Path() + name.
  std::string File(const std::string& name) const { return path_ + name; }
  // Writes bytes into Path() + name, creating or replacing the file.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // Creates a sub folder and answers its path with a trailing separator.
  std::string Folder(const std::string& name) const;

 private:
  std::string path_;
};

// Reads a whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace cantava::test
