#pragma once
// Runs a visualisation plug-in as Winamp 5.x does: on a thread of its own that
// loads the library, initialises module 0, pumps the thread's messages and
// calls Render paced by the module's delay, then Quit and unloads it.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

#include "sim_player.h"
#include "util/handles_win32.h"

namespace cantava::sim {

class TVisHost {
 public:
  using TEventSink = std::function<void(const std::string&)>;
  // playState is read by the vis thread; the main thread keeps it current.
  TVisHost(HWND mainWnd, const std::atomic<int>& playState, TEventSink events);
  ~TVisHost();
  TVisHost(const TVisHost&) = delete;
  TVisHost& operator=(const TVisHost&) = delete;

  // Starts the thread for the library at dllPath; name is what the trace shows.
  bool Start(const std::string& dllPath, const std::string& name);
  // Signals the thread, keeps the calling (main) thread's messages flowing for
  // up to two seconds, then waits without pumping, as Winamp does.
  void Stop();
  // False once the thread has ended (Render answered 1, or the start failed).
  bool Running();
  const std::string& Name() const { return name_; }

  // Config, on the calling (main) thread, through the same header and module,
  // without Init.
  static void RunConfig(HWND mainWnd, const std::string& dllPath, const TEventSink& events);

 private:
  static DWORD WINAPI ThreadMain(void* self);
  void Run();
  void Reap();

  HWND main_wnd_;
  const std::atomic<int>& play_state_;
  TEventSink events_;
  std::string path_, name_;
  TOwnedKernelHandle thread_;
  DWORD thread_id_ = 0;
  std::atomic<bool> stop_requested_{false};
};

}  // namespace cantava::sim
