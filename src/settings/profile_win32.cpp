#include <windows.h>

#include <algorithm>
#include <string>

#include "settings/profile.h"
#include "util/handles_win32.h"
#include "util/wide_path_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr char kUtf16Bom[] = "\xFF\xFE";
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// Whether the ANSI code page keeps the text as it is: the system writes a
// settings file without a byte-order mark in that code page.
bool FitsAnsi(const std::wstring& text) {
  if (text.empty()) return true;
  BOOL lost = FALSE;
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                              nullptr, 0, nullptr, &lost);
  return n > 0 && !lost;
}

bool ReadAll(HANDLE file, std::string& bytes) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart > (16 << 20)) return false;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  if (!bytes.empty() &&
      (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size()))
    return false;
  return true;
}

// The system keeps every character of a settings file that begins with the
// UTF-16 byte-order mark, for the ANSI calls of other programs too. A file
// that must hold a character of no ANSI code is turned into that form once,
// its present text carried over.
bool MakeUnicodeFile(const std::wstring& path) {
  TOwnedFile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::string bytes;
  if (!ReadAll(file.Get(), bytes)) return false;
  if (bytes.rfind(kUtf16Bom, 0) == 0) return true;
  std::wstring text;
  if (bytes.rfind(kUtf8Bom, 0) == 0) {
    text = Widen(std::string_view(bytes).substr(3));
  } else if (!bytes.empty()) {
    int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) return false;
    text.resize(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
  }
  std::string out(kUtf16Bom, 2);
  out.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  LARGE_INTEGER start{};
  DWORD written = 0;
  return SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get()) &&
         WriteFile(file.Get(), out.data(), static_cast<DWORD>(out.size()), &written, nullptr) &&
         written == out.size();
}

}  // namespace

std::int32_t TProfileSection::ReadInt(std::string_view key, std::int32_t def) const {
  if (file_.empty()) return def;
  UINT value =
      GetPrivateProfileIntW(Widen(section_).c_str(), Widen(key).c_str(), def, WidePath(file_).c_str());
  return static_cast<std::int32_t>(value);
}

ShortString TProfileSection::ReadString(std::string_view key, std::string_view def,
                                        std::size_t maxLength) const {
  maxLength = std::min<std::size_t>(maxLength, ShortString::capacity());
  if (file_.empty()) return ShortString(def.substr(0, maxLength));
  // Two places more than wanted, then cut here: the system cuts a quoted value
  // one character short when it just fills the buffer. maxLength counts the
  // UTF-8 bytes kept, which are never fewer than the UTF-16 units.
  wchar_t buffer[ShortString::capacity() + 2];
  DWORD n = GetPrivateProfileStringW(Widen(section_).c_str(), Widen(key).c_str(), Widen(def).c_str(), buffer,
                                     static_cast<DWORD>(maxLength + 2), WidePath(file_).c_str());
  std::string value = Narrow(std::wstring_view(buffer, std::min<std::size_t>(n, maxLength + 1)));
  // Cut between characters, never inside one.
  std::size_t length = std::min(value.size(), maxLength);
  while (length > 0 && length < value.size() && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80)
    --length;
  return ShortString(std::string_view(value).substr(0, length));
}

bool TProfileSection::HasKeys() const {
  if (file_.empty()) return false;
  // No key name: the system lists the section's keys, cut to the buffer.
  wchar_t names[4];
  return GetPrivateProfileStringW(Widen(section_).c_str(), nullptr, L"", names, 4, WidePath(file_).c_str()) >
         0;
}

bool TProfileSection::WriteValue(std::string_view key, std::string_view value) {
  const std::wstring path = WidePath(file_), k = Widen(key), v = Widen(value), s = Widen(section_);
  if ((!FitsAnsi(v) || !FitsAnsi(k) || !FitsAnsi(s)) && !MakeUnicodeFile(path)) return false;
  return WritePrivateProfileStringW(s.c_str(), k.c_str(), v.c_str(), path.c_str()) != FALSE;
}

}  // namespace cantava
