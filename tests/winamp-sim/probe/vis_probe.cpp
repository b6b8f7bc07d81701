// A visualisation plug-in that records how its host calls it, one line per
// call in "<its own file>.log". "<its own file>.cfg" may hold lines
// "render_end N" (Render answers 1 from its Nth call), "delay MS",
// "version N" (the header's version), "init_result N", "quit_sends 1"
// (Quit sends IPC_ISPLAYING to the host's window and records the answer),
// "windows 1" (Init opens a shown, topmost window "Probe Window" and a hidden
// one, "Hidden Probe"; Quit closes them), "faults 1" (the first Render sends
// a guard's report of a caught exception to the debugger output, then paints
// a window of its own that reads through a null pointer, which the system
// swallows).
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vis_abi.h"

using namespace cantava::sim;

namespace {

// Logs the calls a visualisation host makes into this DLL, one line each, with the thread they
// came on. DllMain has to run first: it stores the module handle, the clock's origin and the log's
// path and reads the settings, and the later calls rely on those globals. From the exported
// function the host gets the header, from the header GetModule, and from there the module whose
// pointers lead to Config, Init, Render and Quit. Counters and settings last as long as one load
// of the library, while the log carries on across loads.
HINSTANCE self = nullptr;
char logPath[MAX_PATH * 2] = {};
int renderEnd = 0, initResult = 0, renders = 0;
bool quitSends = false, openWindows = false, faults = false;
HWND shown = nullptr, hidden = nullptr;
LARGE_INTEGER frequency{}, origin{};

void Log(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  // vsnprintf answers the length the whole text would have had, so n can exceed the buffer. Capped
  // at 510, it leaves room for the newline inside the 512 bytes.
  int n = std::vsnprintf(line, sizeof line - 2, format, args);
  va_end(args);
  if (n < 0) return;
  if (n > static_cast<int>(sizeof line) - 2) n = sizeof line - 2;
  line[n++] = '\n';
  // Opened and closed for each line, so a test can read the log while the host still runs. With
  // append access alone every write lands at the end, behind the lines of an earlier load.
  HANDLE h = CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD put = 0;
  WriteFile(h, line, static_cast<DWORD>(n), &put, nullptr);
  CloseHandle(h);
}

double NowMs() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart - origin.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

// The thread that created the window. A call whose tid equals it ran on the host's window thread.
unsigned long MainThreadOf(void* wnd) {
  return GetWindowThreadProcessId(static_cast<HWND>(wnd), nullptr);
}

void __cdecl Config(TVisModule* m) {
  Log("config tid=%lu main=%lu inst=%d", GetCurrentThreadId(), MainThreadOf(m->hwndParent),
      m->hDllInstance == self ? 1 : 0);
}

int __cdecl Init(TVisModule* m) {
  Log("init tid=%lu main=%lu inst=%d rate=%d ch=%d", GetCurrentThreadId(), MainThreadOf(m->hwndParent),
      m->hDllInstance == self ? 1 : 0, m->sRate, m->nCh);
  if (openWindows) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = self;
    wc.lpszClassName = "ProbeWindow";
    RegisterClassA(&wc);
    // Both windows belong to the thread that calls Init, and only that thread can destroy them, so
    // Quit has to come on it too.
    shown = CreateWindowExA(WS_EX_TOPMOST, "ProbeWindow", "Probe Window", WS_POPUP | WS_VISIBLE, 10, 20, 200,
                            100, nullptr, nullptr, self, nullptr);
    hidden = CreateWindowExA(0, "ProbeWindow", "Hidden Probe", WS_POPUP, 5, 5, 50, 40, nullptr, nullptr, self,
                             nullptr);
  }
  return initResult;
}

LRESULT CALLBACK FaultingPaint(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return DefWindowProcA(wnd, msg, wp, lp);
  PAINTSTRUCT ps;
  BeginPaint(wnd, &ps);
  // Address 0x10 lies in the lowest part of the address space, which Windows never maps. The
  // volatile access keeps the compiler from dropping or moving the read.
  const int value = *reinterpret_cast<volatile int*>(0x10);
  EndPaint(wnd, &ps);
  return value;
}

void Fault() {
  OutputDebugStringA("Cantava caught: probe failed (in vis_probe.cpp)\n");
  WNDCLASSA wc{};
  wc.lpfnWndProc = FaultingPaint;
  wc.hInstance = self;
  wc.lpszClassName = "ProbeFaultingPaint";
  RegisterClassA(&wc);
  HWND wnd = CreateWindowExA(0, wc.lpszClassName, "Faulting Probe", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40,
                             nullptr, nullptr, self, nullptr);
  // UpdateWindow calls the window procedure directly instead of queuing WM_PAINT, so the fault
  // happens here, before the window is destroyed.
  UpdateWindow(wnd);
  DestroyWindow(wnd);
  UnregisterClassA(wc.lpszClassName, self);
}

int __cdecl Render(TVisModule* m) {
  ++renders;
  if (faults && renders == 1) Fault();
  // Sent across threads, this returns only once the window's thread has answered.
  LRESULT state = SendMessageA(static_cast<HWND>(m->hwndParent), WM_USER, 0, 104);
  Log("render n=%d tid=%lu t=%.1f state=%ld", renders, GetCurrentThreadId(), NowMs(),
      static_cast<long>(state));
  // With render_end 3 the first two calls answer 0 and the third 1; left at 0, Render never asks
  // to end.
  return renderEnd > 0 && renders >= renderEnd ? 1 : 0;
}

void __cdecl Quit(TVisModule* m) {
  if (quitSends) {
    LRESULT state = SendMessageA(static_cast<HWND>(m->hwndParent), WM_USER, 0, 104);
    Log("quit-sent answer=%ld", static_cast<long>(state));
  }
  if (shown) DestroyWindow(shown);
  if (hidden) DestroyWindow(hidden);
  shown = hidden = nullptr;
  UnregisterClassA("ProbeWindow", self);
  Log("quit tid=%lu", GetCurrentThreadId());
}

char description[] = "Calling-order probe";
TVisModule module = {description, nullptr, nullptr, 0,      0,    25,     50,   0,
                     2,           {},      {},      Config, Init, Render, Quit, nullptr};

TVisModule* __cdecl GetModule(int which) {
  Log("getModule i=%d tid=%lu", which, GetCurrentThreadId());
  // Null for an index past the last module ends the host's listing.
  return which == 0 ? &module : nullptr;
}

TVisHeader header = {kVisHeaderVersion, description, GetModule};

void ReadConfig() {
  char cfg[MAX_PATH * 2];
  // Cuts the four characters of ".log", so "probe.dll.log" leads to "probe.dll.cfg".
  std::snprintf(cfg, sizeof cfg, "%.*s", static_cast<int>(std::strlen(logPath) - 4), logPath);
  std::strncat(cfg, ".cfg", sizeof cfg - std::strlen(cfg) - 1);
  std::FILE* f = std::fopen(cfg, "r");
  if (!f) return;
  char key[64];
  int value = 0;
  // %i also takes hexadecimal with 0x. Reading stops at the first pair that does not parse, and
  // unknown keys are passed over.
  while (std::fscanf(f, "%63s %i", key, &value) == 2) {
    if (!std::strcmp(key, "render_end")) renderEnd = value;
    if (!std::strcmp(key, "delay")) module.delayMs = value;
    if (!std::strcmp(key, "version")) header.version = value;
    if (!std::strcmp(key, "init_result")) initResult = value;
    if (!std::strcmp(key, "quit_sends")) quitSends = value != 0;
    if (!std::strcmp(key, "windows")) openWindows = value != 0;
    if (!std::strcmp(key, "faults")) faults = value != 0;
  }
  std::fclose(f);
}

}  // namespace

extern "C" __declspec(dllexport) TVisHeader* __cdecl winampVisGetHeader(HWND wnd) {
  Log("header tid=%lu hwnd=%lu", GetCurrentThreadId(),
      static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(wnd)));
  return &header;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    self = instance;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&origin);
    // The limit is half the buffer, which leaves room to put ".log" over the terminator at index
    // n.
    DWORD n = GetModuleFileNameA(instance, logPath, MAX_PATH);
    if (n >= 4) std::strcpy(logPath + n, ".log");
    ReadConfig();
    Log("attach tid=%lu", GetCurrentThreadId());
  } else if (reason == DLL_PROCESS_DETACH) {
    Log("detach tid=%lu", GetCurrentThreadId());
  }
  return TRUE;
}
