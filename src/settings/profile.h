#pragma once
// One section of a Windows settings ("INI") file, read and written as the
// system's private-profile functions do it: section and key names compare
// without regard to case, values lose the blanks around them and one pair of
// enclosing quotes, and writing keeps every other section and key of the file.
// Win32 calls the system; the native build has a reader and writer of the
// same format, so the settings logic above it is the same in both builds.
// An empty file name names no file: reads give the defaults, writes fail
// (the system would take it for a file in the Windows folder).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

class TProfileSection {
 public:
  TProfileSection(std::string_view fileName, std::string_view section) : file_(fileName), section_(section) {}

  const std::string& FileName() const { return file_; }
  const std::string& Section() const { return section_; }

  // The number the value begins with (blanks, a sign, then decimal digits, or
  // "0x", "0o", "0b" and digits of that base; the 32-bit result wraps); 0 when
  // it begins with no digit; def when the key is missing or its value empty.
  std::int32_t ReadInt(std::string_view key, std::int32_t def) const;
  // The value, at most maxLength characters (255 at most); def when the key
  // or the file is missing.
  ShortString ReadString(std::string_view key, std::string_view def, std::size_t maxLength) const;
  // Replaces the key's value or adds the key (and the section); the value
  // loses the blanks around it and ends before any line break, so it can never
  // become a line of its own. False when the file cannot be written.
  bool WriteString(std::string_view key, std::string_view value);
  // Whether the file has the section with at least one key in it.
  bool HasKeys() const;

 private:
  bool WriteValue(std::string_view key, std::string_view value);

  std::string file_;
  std::string section_;
};

// The text that a value written to a settings file keeps: up to its first line
// break, without the blanks (code 32 or below) around it.
std::string_view ProfileValueText(std::string_view value);

}  // namespace cantava
