#include "ui/window_classes_win32.h"

#include <commctrl.h>

#include <atomic>
#include <list>
#include <mutex>

#include "ui/controls_win32.h"
#include "util/errors.h"
#include "util/lock.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

constexpr char kOwnClassPrefix[] = "Cantava.Window.";
constexpr char kSuperClassPrefix[] = "Cantava.";

// The classes this library registered. Both threads that may hold our windows
// (Config's dialog, the lyrics window) make windows: the table is shared, so
// it is used under its lock only, and entries are handed out as copies.
struct TClassTable {
  TLock mutex;
  std::list<TClassEntry> entries;
};

TClassTable& ClassTable() {
  static TClassTable table;
  return table;
}

ATOM RegisterFresh(WNDCLASSEXW& wc) {
  ATOM atom = RegisterClassExW(&wc);
  if (!atom && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    // Left behind by an earlier load of this library: its procedure is gone.
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
    atom = RegisterClassExW(&wc);
  }
  return atom;
}

ATOM ClassAtomOf(HWND wnd) {
  return static_cast<ATOM>(GetClassWord(wnd, GCW_ATOM));
}

}  // namespace

HINSTANCE ModuleInstance() {
  static HINSTANCE instance = [] {
    HMODULE m = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModuleInstance), &m);
    return static_cast<HINSTANCE>(m);
  }();
  return instance;
}

void ThrowWindowError(std::string_view what, std::string_view class_name) {
  TBoundedString<255> message(what);
  message += class_name;
  throw EWindowError(message.view());
}

TClassEntry BeginCreating(const char* system_class, UINT own_style) {
  TClassEntry entry;
  if (system_class) {
    entry.name = kSuperClassPrefix;
    entry.name += system_class;
  } else {
    char own_name[32];
    wsprintfA(own_name, "%s%X", kOwnClassPrefix, own_style);
    entry.name = own_name;
  }
  TClassTable& table = ClassTable();
  std::lock_guard<TLock> lock(table.mutex);
  for (TClassEntry& e : table.entries)
    if (e.name.view() == entry.name.view()) {
      ++e.creating;
      return e;
    }

  // Unicode classes: their windows take and give UTF-16 text, whatever the
  // system's ANSI code page (a host pumping ANSI messages still reaches them).
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  const std::wstring system_name = system_class ? Widen(system_class) : std::wstring();
  if (!system_class) {
    wc.style = own_style;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    entry.original = DefWindowProcW;
  } else {
    static bool common_controls = [] {
      INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
      return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)common_controls;
    if (!GetClassInfoExW(nullptr, system_name.c_str(), &wc)) {
      wc.cbSize = sizeof wc;
      if (!GetClassInfoExW(ModuleInstance(), system_name.c_str(), &wc))
        ThrowWindowError("unknown window class ", system_class);
    }
    wc.cbSize = sizeof wc;
    entry.original = wc.lpfnWndProc;
    wc.style &= ~CS_GLOBALCLASS;
  }
  wc.lpfnWndProc = &TWinControl::WindowProc;
  wc.hInstance = ModuleInstance();
  const std::wstring class_name = Widen(entry.name.view());
  wc.lpszClassName = class_name.c_str();
  entry.atom = RegisterFresh(wc);
  if (!entry.atom) ThrowWindowError("cannot register window class ", entry.name.view());
  entry.creating = 1;
  table.entries.push_back(entry);
  return entry;
}

void EndCreating(ATOM atom) {
  TClassTable& table = ClassTable();
  std::lock_guard<TLock> lock(table.mutex);
  for (TClassEntry& e : table.entries)
    if (e.atom == atom && e.creating > 0) --e.creating;
}

void CountWindow(HWND wnd, int delta) {
  const ATOM atom = ClassAtomOf(wnd);
  TClassTable& table = ClassTable();
  std::lock_guard<TLock> lock(table.mutex);
  for (TClassEntry& e : table.entries)
    if (e.atom == atom) e.windows += delta;
}

WNDPROC OriginalProcOf(HWND wnd) {
  const ATOM atom = ClassAtomOf(wnd);
  TClassTable& table = ClassTable();
  std::lock_guard<TLock> lock(table.mutex);
  for (const TClassEntry& e : table.entries)
    if (e.atom == atom) return e.original;
  return DefWindowProcW;
}

int NextChildId() {
  // 101 to 0x7000, round again; both threads that make windows draw from it.
  static std::atomic<unsigned> drawn{0};
  return 101 + static_cast<int>(drawn++ % (0x7000 - 100));
}

void UnregisterWindowClasses() {
  TClassTable& table = ClassTable();
  std::lock_guard<TLock> lock(table.mutex);
  // A class whose windows still live (a dialog open on another thread) stays.
  for (auto it = table.entries.begin(); it != table.entries.end();) {
    if (it->windows > 0 || it->creating > 0) {
      ++it;
      continue;
    }
    UnregisterClassW(Widen(it->name.view()).c_str(), ModuleInstance());
    it = table.entries.erase(it);
  }
}

std::vector<std::string> RegisteredWindowClasses() {
  TClassTable& table = ClassTable();
  std::lock_guard<TLock> lock(table.mutex);
  std::vector<std::string> names(table.entries.size());
  auto name = names.begin();
  for (const TClassEntry& e : table.entries) *name++ = e.name.view();
  return names;
}

}  // namespace cantava
