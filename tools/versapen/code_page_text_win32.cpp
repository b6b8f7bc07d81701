// The conversions through the system's code page tables.
#include <windows.h>

#include <string>

#include "versapen/code_page_text.h"

namespace cantava {

namespace {

// Converts in two calls: the first, without a buffer, asks for the length, the second fills it.
// The result is empty both for empty input and on failure, so callers must look at ok to tell them
// apart.
std::wstring Wide(std::string_view bytes, unsigned codePage, DWORD flags, bool& ok) {
  ok = true;
  if (bytes.empty()) return {};
  const int n = static_cast<int>(bytes.size());
  const int count = MultiByteToWideChar(codePage, flags, bytes.data(), n, nullptr, 0);
  if (count <= 0) {
    ok = false;
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), n, wide.data(), count);
  return wide;
}

}  // namespace

std::string CodePageToUtf8(std::string_view bytes, unsigned codePage) {
  bool ok = false;
  std::wstring wide = Wide(bytes, codePage, 0, ok);
  if (!ok) return std::string(bytes);
  if (wide.empty()) return {};
  const int w = static_cast<int>(wide.size());
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), w, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(count > 0 ? count : 0), '\0');
  if (count > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), w, out.data(), count, nullptr, nullptr);
  return out;
}

std::optional<std::string> Utf8ToCodePageExactly(std::string_view utf8, unsigned codePage) {
  // WideCharToMultiByte rejects a usedDefault pointer for CP_UTF8, so this case has to return
  // before the calls below.
  if (codePage == CP_UTF8) return std::string(utf8);
  bool ok = false;
  std::wstring wide = Wide(utf8, CP_UTF8, MB_ERR_INVALID_CHARS, ok);
  if (!ok) return std::nullopt;
  // The call below fails on a length of zero, which would make empty text look as if it had no
  // exact form.
  if (wide.empty()) return std::string();
  const int w = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  const int count =
      WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), w, nullptr, 0, nullptr, &usedDefault);
  // For code page 1252, U+0100 would otherwise be best-fitted to "A"; with the flag it sets
  // usedDefault and the text is refused.
  if (count <= 0 || usedDefault) return std::nullopt;
  std::string out(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), w, out.data(), count, nullptr,
                      &usedDefault);
  if (usedDefault) return std::nullopt;
  return out;
}

}  // namespace cantava
