#include "util/wide_text_win32.h"

#include <windows.h>

#include <algorithm>

#include "util/text_encoding.h"

namespace cantava {

std::wstring Widen(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  // Win32 takes int lengths: long text goes in pieces cut between
  // characters. Ill-formed text is cut nowhere (the system replaces each
  // ill-formed sequence with U+FFFD); it is never that long in practice.
  const bool valid = IsValidUtf8(utf8);
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::string_view rest = utf8.substr(pos);
    std::size_t cut =
        valid ? Utf8CutAtOrBefore(rest, kCodePagePieceBytes) : std::min<std::size_t>(rest.size(), 0x7fffffff);
    const int length = static_cast<int>(cut);
    int wide = MultiByteToWideChar(CP_UTF8, 0, rest.data(), length, nullptr, 0);
    if (wide <= 0) break;
    const std::size_t old = out.size();
    out.resize(old + static_cast<std::size_t>(wide));
    MultiByteToWideChar(CP_UTF8, 0, rest.data(), length, out.data() + old, wide);
    pos += cut;
  }
  return out;
}

std::string Narrow(std::wstring_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t pos = 0; pos < utf16.size();) {
    std::size_t cut = std::min<std::size_t>(utf16.size() - pos, kCodePagePieceBytes);
    // Never split a surrogate pair between two pieces.
    if (pos + cut < utf16.size() && cut > 1 && utf16[pos + cut - 1] >= 0xD800 &&
        utf16[pos + cut - 1] < 0xDC00)
      --cut;
    const int length = static_cast<int>(cut);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data() + pos, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) break;
    const std::size_t old = out.size();
    out.resize(old + static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, utf16.data() + pos, length, out.data() + old, bytes, nullptr, nullptr);
    pos += cut;
  }
  return out;
}

std::string NarrowBounded(const wchar_t* utf16, std::size_t limit) {
  if (!utf16) return {};
  std::size_t length = 0;
  while (length < limit && utf16[length] != 0) ++length;
  return Narrow(std::wstring_view(utf16, length));
}

}  // namespace cantava
