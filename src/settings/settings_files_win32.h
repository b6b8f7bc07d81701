#pragma once
// The system's answers to the questions of settings_place.h. Win32 only.
#include <string_view>

#include "settings/settings_place.h"

namespace cantava {

class TSystemSettingsFiles final : public TSettingsFiles {
 public:
  bool CanWrite(std::string_view file) override;
  bool MakeFolderOf(std::string_view file) override;
  bool Exists(std::string_view file) override;
  bool HoldsSettings(std::string_view file) override;
  std::int64_t WriteTime(std::string_view file) override;
  bool CopyWhole(std::string_view from, std::string_view to) override;
  bool CopySettings(std::string_view from, std::string_view to) override;
};

}  // namespace cantava
