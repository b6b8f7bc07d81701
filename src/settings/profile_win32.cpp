#include <windows.h>

#include <algorithm>

#include "settings/profile.h"

namespace cantava {

std::int32_t TProfileSection::ReadInt(std::string_view key, std::int32_t def) const {
  if (file_.empty()) return def;
  std::string k(key);
  UINT value = GetPrivateProfileIntA(section_.c_str(), k.c_str(), def, file_.c_str());
  return static_cast<std::int32_t>(value);
}

ShortString TProfileSection::ReadString(std::string_view key, std::string_view def,
                                        std::size_t maxLength) const {
  maxLength = std::min<std::size_t>(maxLength, ShortString::capacity());
  if (file_.empty()) return ShortString(def.substr(0, maxLength));
  std::string k(key), d(def);
  // Two places more than wanted, then cut here: the system cuts a quoted value
  // one character short when it just fills the buffer.
  char buffer[ShortString::capacity() + 2];
  DWORD n = GetPrivateProfileStringA(section_.c_str(), k.c_str(), d.c_str(), buffer,
                                     static_cast<DWORD>(maxLength + 2), file_.c_str());
  std::size_t length = std::min<std::size_t>(n, maxLength);
  return ShortString(std::string_view(buffer, length));
}

bool TProfileSection::HasKeys() const {
  if (file_.empty()) return false;
  // No key name: the system lists the section's keys, cut to the buffer.
  char names[4];
  return GetPrivateProfileStringA(section_.c_str(), nullptr, "", names, sizeof names, file_.c_str()) > 0;
}

bool TProfileSection::WriteValue(std::string_view key, std::string_view value) {
  std::string k(key), v(value);
  return WritePrivateProfileStringA(section_.c_str(), k.c_str(), v.c_str(), file_.c_str()) != FALSE;
}

}  // namespace cantava
