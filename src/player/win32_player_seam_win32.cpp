#include <windows.h>
// after windows.h, which it builds on
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "player/win32_player_seam.h"

namespace cantava {

namespace {
HWND AsWindow(TWindowRef wnd) {
  return reinterpret_cast<HWND>(wnd);
}
}  // namespace

TWindowRef TWin32PlayerSeam::FindPlayerWindow() {
  return reinterpret_cast<TWindowRef>(FindWindowA(window_class_.c_str(), nullptr));
}

std::intptr_t TWin32PlayerSeam::Send(TWindowRef wnd, std::uint32_t msg, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
  return SendMessageA(AsWindow(wnd), msg, wParam, lParam);
}

void TWin32PlayerSeam::ShellOpen(std::string_view file, std::string_view params) {
  std::string f(file), p(params);
  ShellExecuteA(nullptr, nullptr, f.c_str(), p.empty() ? nullptr : p.c_str(), nullptr, SW_SHOWNORMAL);
}

bool TWin32PlayerSeam::IsOwnProcess(TWindowRef wnd) {
  DWORD pid = 0;
  if (!GetWindowThreadProcessId(AsWindow(wnd), &pid)) return false;
  return pid == GetCurrentProcessId();
}

// The address comes from another module's answer: it is read through the
// system, a page at a time, so a wrong one gives an empty text, not a fault.
ShortString TWin32PlayerSeam::TextAtAddress(std::intptr_t address) {
  constexpr std::uintptr_t kPage = 4096;
  constexpr std::size_t kMaxText = 1024;
  ShortString text;  // keeps the first 255 characters, as every path here does
  std::size_t length = 0;
  auto at = static_cast<std::uintptr_t>(address);
  HANDLE self = GetCurrentProcess();
  while (length < kMaxText) {
    std::size_t chunk = static_cast<std::size_t>(kPage - at % kPage);
    if (chunk > kMaxText - length) chunk = kMaxText - length;
    char buffer[kPage];
    SIZE_T got = 0;
    if (!ReadProcessMemory(self, reinterpret_cast<LPCVOID>(at), buffer, chunk, &got) || got != chunk)
      return {};
    for (std::size_t i = 0; i < chunk; ++i, ++length) {
      if (buffer[i] == '\0') return text;
      text.push_back(buffer[i]);
    }
    at += chunk;
  }
  return {};  // no end within a path's reach: not a folder
}

std::string TWin32PlayerSeam::ShellFolder(int csidl) {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

std::string TWin32PlayerSeam::EnvironmentValue(std::string_view name) {
  std::string key(name);
  DWORD n = GetEnvironmentVariableA(key.c_str(), nullptr, 0);
  if (n == 0) return {};
  std::string value(n, '\0');
  DWORD got = GetEnvironmentVariableA(key.c_str(), value.data(), n);
  if (got == 0 || got >= n) return {};
  value.resize(got);
  return value;
}

}  // namespace cantava
