/*
 * Reduces a value to one trimmed line before WriteString hands it to WriteValue.
 */
#include "settings/profile.h"

namespace cantava {

std::string_view ProfileValueText(std::string_view value) {
  std::size_t lineEnd = value.find_first_of("\r\n");
  if (lineEnd != std::string_view::npos) value = value.substr(0, lineEnd);
  // Without the cast, a signed char such as 0xE9 would be negative and count as a blank.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!value.empty() && blank(value.front())) value.remove_prefix(1);
  while (!value.empty() && blank(value.back())) value.remove_suffix(1);
  return value;
}

bool TProfileSection::WriteString(std::string_view key, std::string_view value) {
  if (file_.empty()) return false;
  return WriteValue(key, ProfileValueText(value));
}

}  // namespace cantava
