#include <windows.h>
// after windows.h, which it builds on
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "player/win32_player_seam.h"
#include "util/ansi_text_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {
HWND AsWindow(TWindowRef wnd) {
  return reinterpret_cast<HWND>(wnd);
}

constexpr std::uintptr_t kPage = 4096;

// Reads the zero-terminated run of units of Unit at address, at most limit
// units, a page at a time through the system: a wrong address gives nothing,
// not a fault. False when no end comes within the limit.
template <typename Unit>
bool ReadZeroTerminated(std::intptr_t address, std::size_t limit, std::basic_string<Unit>& text) {
  text.clear();
  auto at = static_cast<std::uintptr_t>(address);
  if (at == 0 || at % sizeof(Unit) != 0) return false;
  HANDLE self = GetCurrentProcess();
  Unit buffer[kPage / sizeof(Unit)];
  while (text.size() < limit) {
    std::size_t units = static_cast<std::size_t>((kPage - at % kPage) / sizeof(Unit));
    if (units > limit - text.size()) units = limit - text.size();
    SIZE_T got = 0;
    if (!ReadProcessMemory(self, reinterpret_cast<LPCVOID>(at), buffer, units * sizeof(Unit), &got) ||
        got != units * sizeof(Unit))
      return false;
    for (std::size_t i = 0; i < units; ++i) {
      if (buffer[i] == 0) return true;
      text.push_back(buffer[i]);
    }
    at += units * sizeof(Unit);
  }
  return false;
}

// The longest name the wide file calls take.
constexpr std::size_t kMaxWidePath = 32767;
}  // namespace

TWindowRef TWin32PlayerSeam::FindPlayerWindow() {
  return reinterpret_cast<TWindowRef>(FindWindowW(Widen(window_class_).c_str(), nullptr));
}

std::intptr_t TWin32PlayerSeam::Send(TWindowRef wnd, std::uint32_t msg, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
  return SendMessageW(AsWindow(wnd), msg, wParam, lParam);
}

void TWin32PlayerSeam::ShellOpen(std::string_view file, std::string_view params) {
  std::wstring f = Widen(file), p = Widen(params);
  ShellExecuteW(nullptr, nullptr, f.c_str(), p.empty() ? nullptr : p.c_str(), nullptr, SW_SHOWNORMAL);
}

bool TWin32PlayerSeam::IsOwnProcess(TWindowRef wnd) {
  DWORD pid = 0;
  if (!GetWindowThreadProcessId(AsWindow(wnd), &pid)) return false;
  return pid == GetCurrentProcessId();
}

// The address comes from another module's answer: see ReadZeroTerminated.
ShortString TWin32PlayerSeam::TextAtAddress(std::intptr_t address) {
  constexpr std::size_t kMaxText = 1024;
  std::string text;
  if (!ReadZeroTerminated(address, kMaxText, text)) return {};  // no end within a path's reach
  return ShortString(text);  // keeps the first 255 characters, as every path here does
}

std::string TWin32PlayerSeam::WideTextAtAddress(std::intptr_t address) {
  std::wstring text;
  if (!ReadZeroTerminated(address, kMaxWidePath, text)) return {};
  return Narrow(text);
}

std::string TWin32PlayerSeam::FromAnsi(std::string_view text) {
  return AnsiToUtf8(text);
}

std::string TWin32PlayerSeam::ToAnsiName(std::string_view utf8) {
  return AnsiFileName(utf8);
}

std::string TWin32PlayerSeam::ShellFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return NarrowBounded(path, MAX_PATH);
}

std::string TWin32PlayerSeam::EnvironmentValue(std::string_view name) {
  std::wstring key = Widen(name);
  DWORD n = GetEnvironmentVariableW(key.c_str(), nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  DWORD got = GetEnvironmentVariableW(key.c_str(), value.data(), n);
  if (got == 0 || got >= n) return {};
  value.resize(got);
  return Narrow(value);
}

}  // namespace cantava
