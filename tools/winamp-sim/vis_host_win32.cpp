#include "vis_host_win32.h"

#include <cstring>

#include "util/wide_path_win32.h"
#include "vis_abi.h"

namespace cantava::sim {

namespace {

constexpr int kMaxModules = 64;

// Header and module 0 of a loaded plug-in, with the host's fields filled in;
// null (and an event said) when the library is not a plug-in we can host.
// Winamp's preferences first list every module, asking for 0, 1, 2... until
// the getter answers null.
TVisModule* OpenModule(const TOwnedLibrary& lib, HWND mainWnd, const TVisHost::TEventSink& events,
                       bool listModules = false) {
  if (!lib.Get()) {
    events("vis cannot load the library");
    return nullptr;
  }
  auto getHeader = reinterpret_cast<TVisGetHeader>(
      reinterpret_cast<void*>(GetProcAddress(lib.Get(), "winampVisGetHeader")));
  if (!getHeader) {
    events("vis has no winampVisGetHeader");
    return nullptr;
  }
  TVisHeader* header = getHeader(mainWnd);
  if (!header || header->version != kVisHeaderVersion) {
    events("vis refused: header version " + std::to_string(header ? header->version : 0));
    return nullptr;
  }
  TVisModule* module = header->getModule ? header->getModule(0) : nullptr;
  if (module && listModules) {
    int count = 1;
    while (count < kMaxModules && header->getModule(count)) ++count;
    events("vis lists " + std::to_string(count) + " module(s)");
  }
  if (!module) {
    events("vis has no module 0");
    return nullptr;
  }
  module->hwndParent = mainWnd;
  module->hDllInstance = lib.Get();
  module->sRate = 44100;
  module->nCh = 2;
  return module;
}

constexpr DWORD kPumpMs = 2000;      // Winamp keeps its messages flowing this long
constexpr DWORD kLastWaitMs = 5000;  // then waits without; bounded here so tests end

}  // namespace

TVisHost::TVisHost(HWND mainWnd, const std::atomic<int>& playState, TEventSink events)
    : main_wnd_(mainWnd), play_state_(playState), events_(std::move(events)) {}

TVisHost::~TVisHost() {
  // A thread that would not end is left to the process's exit.
  if (!stop_requested_) Stop();
}

bool TVisHost::Start(const std::string& dllPath, const std::string& name) {
  if (thread_) return false;
  path_ = dllPath;
  name_ = name;
  stop_requested_ = false;
  thread_.Reset(CreateThread(nullptr, 0, &TVisHost::ThreadMain, this, 0, &thread_id_));
  return static_cast<bool>(thread_);
}

DWORD WINAPI TVisHost::ThreadMain(void* self) {
  static_cast<TVisHost*>(self)->Run();
  return 0;
}

void TVisHost::Run() {
  // Freed on every path out, after Quit.
  const TOwnedLibrary lib(LoadLibraryW(WidePath(path_).c_str()));
  TVisModule* m = OpenModule(lib, main_wnd_, events_);
  if (!m) return;
  if (m->Init(m) != 0) {
    events_("vis Init failed: " + name_);
    return;
  }
  events_("vis started " + name_);
  bool renderedWhileStopped = false;
  bool endedByPlugin = false;
  for (;;) {
    MSG msg;
    bool quit = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (quit || stop_requested_) break;
    auto state = static_cast<TPlayState>(play_state_.load());
    if (state == TPlayState::Paused) {
      Sleep(1);
      continue;
    }
    // After playback stops, one more Render; then none while stopped.
    if (state == TPlayState::Stopped) {
      if (renderedWhileStopped) {
        Sleep(1);
        continue;
      }
      renderedWhileStopped = true;
    } else {
      renderedWhileStopped = false;
    }
    std::memset(m->spectrumData, 0, sizeof m->spectrumData);
    std::memset(m->waveformData, 0, sizeof m->waveformData);
    if (m->Render(m)) {
      endedByPlugin = true;
      break;
    }
    Sleep(m->delayMs > 0 ? static_cast<DWORD>(m->delayMs) : 0);
  }
  m->Quit(m);
  events_(endedByPlugin ? "vis ended by Render " + name_ : "vis stopped " + name_);
}

void TVisHost::Stop() {
  if (!thread_) return;
  stop_requested_ = true;
  PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
  bool gotQuit = false;
  HANDLE thread = thread_.Get();
  DWORD start = GetTickCount();
  for (;;) {
    DWORD spent = GetTickCount() - start;
    if (spent >= kPumpMs) break;
    DWORD r = MsgWaitForMultipleObjects(1, &thread, FALSE, kPumpMs - spent, QS_ALLINPUT);
    if (r != WAIT_OBJECT_0 + 1) break;  // ended, or the time is up
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        gotQuit = true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  bool ended = WaitForSingleObject(thread, kLastWaitMs) == WAIT_OBJECT_0;
  if (gotQuit) PostQuitMessage(0);
  if (!ended) {
    events_("vis thread did not end " + name_);
    return;
  }
  Reap();
}

bool TVisHost::Running() {
  if (thread_ && WaitForSingleObject(thread_.Get(), 0) == WAIT_OBJECT_0) Reap();
  return static_cast<bool>(thread_);
}

void TVisHost::Reap() {
  thread_.Reset();
  thread_id_ = 0;
}

void TVisHost::RunConfig(HWND mainWnd, const std::string& dllPath, const TEventSink& events) {
  const TOwnedLibrary lib(LoadLibraryW(WidePath(dllPath).c_str()));
  TVisModule* m = OpenModule(lib, mainWnd, events, true);
  if (!m) return;
  events("vis config " + dllPath);
  if (m->Config) m->Config(m);
}

}  // namespace cantava::sim
