#pragma once
// The save steps on the Windows file system.
#include "versapen/atomic_save.h"

namespace cantava {

class TWin32SaveFileOps : public TSaveFileOps {
 public:
  bool Exists(const std::string& path) override;
  TFileError WriteFlushed(const std::string& path, std::string_view bytes) override;
  TFileError CopyReplacing(const std::string& from, const std::string& to) override;
  TFileError MoveReplacing(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
};

}  // namespace cantava
