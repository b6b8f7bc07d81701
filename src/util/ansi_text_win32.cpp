#include "util/ansi_text_win32.h"

#include <windows.h>

#include "util/wide_path_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

// The ANSI form of wide text; lost tells whether a character had no code.
std::string ToAnsi(const std::wstring& wide, bool& lost) {
  lost = false;
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  BOOL missing = FALSE;
  int n =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0, nullptr, &missing);
  if (n <= 0) {
    lost = true;
    return {};
  }
  std::string ansi(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, ansi.data(), n, "?", nullptr);
  lost = missing != FALSE;
  return ansi;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int length = static_cast<int>(ansi.size());
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, wide.data(), n);
  return Narrow(wide);
}

std::string Utf8ToAnsi(std::string_view utf8) {
  bool lost = false;
  return ToAnsi(Widen(utf8), lost);
}

std::string AnsiFileName(std::string_view utf8) {
  const std::wstring wide = Widen(utf8);
  bool lost = false;
  std::string ansi = ToAnsi(wide, lost);
  if (!lost) return ansi;
  const std::wstring shortened = ShortPathName(wide);
  if (shortened.empty()) return ansi;
  bool shortLost = false;
  std::string shortAnsi = ToAnsi(shortened, shortLost);
  return shortLost ? ansi : shortAnsi;
}

}  // namespace cantava
