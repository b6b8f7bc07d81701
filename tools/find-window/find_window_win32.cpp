// cantava-find-window STEP... [--wait MS]
// Prints "left top right bottom", the screen rectangle of the window (or the
// tab) the steps lead to, so that a script clicks a control where it is drawn
// today instead of at a place measured once. Steps (see window_query.h):
//   text=PATTERN  class=PATTERN  tab=PATTERN  parent      ("*" for any run)
// e.g. cantava-find-window "text=Lyrics3 - *" "class=*SysTabControl32" tab=Images
// Exit 0 with the rectangle; 1 when nothing matched within the wait (--wait,
// 5 seconds by default); 2 on wrong arguments.
#include <windows.h>

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "find-window/window_query.h"
#include "util/wide_text_win32.h"

namespace cantava {
namespace {

// Captions, classes and patterns are compared in UTF-8: a caption may name a
// song in any script.
std::string TextOf(HWND wnd) {
  wchar_t text[512];
  const int n = GetWindowTextW(wnd, text, 512);
  return Narrow(std::wstring_view(text, n > 0 ? static_cast<std::size_t>(n) : 0));
}

std::string ClassOf(HWND wnd) {
  wchar_t name[256];
  const int n = GetClassNameW(wnd, name, 256);
  return Narrow(std::wstring_view(name, n > 0 ? static_cast<std::size_t>(n) : 0));
}

struct TSearch {
  const TWindowStep* step;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND wnd, LPARAM data) {
  auto& search = *reinterpret_cast<TSearch*>(data);
  if (!IsWindowVisible(wnd)) return TRUE;
  const std::string value = search.step->kind == TStepKind::Text ? TextOf(wnd) : ClassOf(wnd);
  if (!MatchesPattern(search.step->pattern, value)) return TRUE;
  search.found = wnd;
  return FALSE;
}

// The first shown window matching the step: among the top-level windows
// (front to back) without a window before it, otherwise among that one's
// descendants.
HWND FindWindowOf(const TWindowStep& step, HWND inside) {
  TSearch search{&step};
  if (inside)
    EnumChildWindows(inside, Visit, reinterpret_cast<LPARAM>(&search));
  else
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct TCloseHandle {
  void operator()(HANDLE h) const { CloseHandle(h); }
};
using TProcess = std::unique_ptr<void, TCloseHandle>;

// Memory inside another process: a tab control answers TCM_GETITEM and
// TCM_GETITEMRECT only through pointers valid in its own process.
class TRemoteMemory {
 public:
  TRemoteMemory(HANDLE process, SIZE_T size)
      : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
  ~TRemoteMemory() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  TRemoteMemory(const TRemoteMemory&) = delete;
  TRemoteMemory& operator=(const TRemoteMemory&) = delete;

  bool Valid() const { return address_ != nullptr; }
  char* At(SIZE_T offset) const { return static_cast<char*>(address_) + offset; }
  bool Write(SIZE_T offset, const void* data, SIZE_T size) const {
    return WriteProcessMemory(process_, At(offset), data, size, nullptr) != FALSE;
  }
  bool Read(SIZE_T offset, void* data, SIZE_T size) const {
    return ReadProcessMemory(process_, At(offset), data, size, nullptr) != FALSE;
  }

 private:
  HANDLE process_;
  void* address_;
};

bool Ask(HWND wnd, UINT msg, WPARAM w, LPARAM l, DWORD_PTR& answer) {
  return SendMessageTimeoutW(wnd, msg, w, l, SMTO_ABORTIFHUNG, 2000, &answer) != 0;
}

// The screen rectangle of the tab of tabs whose label matches pattern.
std::optional<RECT> FindTab(HWND tabs, const std::string& pattern) {
  DWORD pid = 0;
  GetWindowThreadProcessId(tabs, &pid);
  TProcess process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
  if (!process) return std::nullopt;
  constexpr SIZE_T kItem = 0, kRect = sizeof(TCITEMW), kText = kRect + sizeof(RECT), kTextSize = 256;
  TRemoteMemory remote(process.get(), kText + kTextSize);
  if (!remote.Valid()) return std::nullopt;
  DWORD_PTR count = 0;
  if (!Ask(tabs, TCM_GETITEMCOUNT, 0, 0, count)) return std::nullopt;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = reinterpret_cast<wchar_t*>(remote.At(kText));
    item.cchTextMax = kTextSize / sizeof(wchar_t);
    const wchar_t none = L'\0';
    DWORD_PTR ok = 0;
    if (!remote.Write(kItem, &item, sizeof item) || !remote.Write(kText, &none, sizeof none))
      return std::nullopt;
    if (!Ask(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(remote.At(kItem)), ok) || !ok) continue;
    wchar_t label[kTextSize / sizeof(wchar_t)] = {};
    if (!remote.Read(kText, label, kTextSize - sizeof(wchar_t))) return std::nullopt;
    if (!MatchesPattern(pattern, NarrowBounded(label, kTextSize / sizeof(wchar_t)))) continue;
    RECT r{};
    if (!Ask(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(remote.At(kRect)), ok) || !ok ||
        !remote.Read(kRect, &r, sizeof r))
      return std::nullopt;
    MapWindowPoints(tabs, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  return std::nullopt;
}

std::optional<RECT> Resolve(const TWindowQuery& query) {
  HWND wnd = nullptr;
  for (const TWindowStep& step : query.steps) {
    switch (step.kind) {
      case TStepKind::Tab:
        return FindTab(wnd, step.pattern);
      case TStepKind::Parent:
        wnd = GetAncestor(wnd, GA_PARENT);
        if (!wnd || wnd == GetDesktopWindow()) return std::nullopt;
        break;
      case TStepKind::Text:
      case TStepKind::Class:
        wnd = FindWindowOf(step, wnd);
        if (!wnd) return std::nullopt;
        break;
    }
  }
  RECT r{};
  if (!GetWindowRect(wnd, &r)) return std::nullopt;
  return r;
}

// The wide command line, as UTF-8: a pattern may hold any character.
std::vector<std::string> Arguments() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 1; i < count; ++i) args.push_back(Narrow(wide[i]));
  LocalFree(wide);
  return args;
}

int Run() {
  _setmode(_fileno(stdout), _O_BINARY);  // one "\n" a line, for the shell that reads it
  const std::vector<std::string> args = Arguments();
  std::string error;
  const std::optional<TWindowQuery> query = ParseWindowQuery(args, error);
  if (!query) {
    std::fprintf(stderr, "cantava-find-window: %s\n", error.c_str());
    return 2;
  }
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(query->waitMs);
  for (;;) {
    if (const std::optional<RECT> r = Resolve(*query)) {
      std::printf("%ld %ld %ld %ld\n", r->left, r->top, r->right, r->bottom);
      return 0;
    }
    if (GetTickCount64() >= deadline) break;
    Sleep(100);
  }
  std::fprintf(stderr, "cantava-find-window: no such window\n");
  return 1;
}

}  // namespace
}  // namespace cantava

int main() {
  try {
    return cantava::Run();
  } catch (...) {
    std::fprintf(stderr, "cantava-find-window: out of memory\n");
    return 2;
  }
}
