#pragma once
// The application object: message pumping for code that runs its own loop
// (the launcher, tests), the one place where exceptions caught in window
// procedures and timers are reported, and the hint (tooltip) window.
#include <windows.h>

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <source_location>
#include <string>

#include "ui/fault_record.h"
#include "util/lock.h"

namespace cantava {

class TControl;
class TForm;

class TApplication {
 public:
  TApplication() = default;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Handles every message waiting in this thread's queue, then returns.
  void ProcessMessages();
  // Handles one message, waiting for one when the queue is empty.
  void HandleMessage();
  // Runs the loop until Terminate (or WM_QUIT).
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // Call only inside a catch block: reports the exception being handled to
  // the debugger output (and OnException), so that nothing escapes into the host,
  // and records it with the place of the guard that caught it. Allocates
  // nothing itself, so an out-of-memory in the handler cannot escape from here.
  void HandleException(std::source_location guard = std::source_location::current()) noexcept;
  std::function<void(const std::string& message)> OnException;
  int ExceptionCount() const { return exception_count_; }
  TFaultRecord& Faults() { return faults_; }

  // The calling thread's hidden main form, when it made one (see
  // forms_win32.h): a window of ours never belongs to a form of another
  // thread, whose input would be tied to this one's.
  TForm* MainForm();
  void SetMainForm(TForm* form);
  // The form is going: it is no thread's main form any more.
  void ForgetMainForm(const TForm* form);

  // Hints: shown as tooltips for controls whose ShowHint is set.
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool on);
  // Brings the tooltip of a control up to date (after a change of hint, bounds or window).
  void UpdateHint(TControl& control);
  // The control is going: its tooltip goes too.
  void ForgetControl(TControl& control);
  // The calling thread's tooltip window (null until a hint needs it).
  HWND HintWindow() { return ThreadHintWindow(false); }
  // The text the tooltip of a control shows now (empty: none).
  std::string HintShownFor(TControl& control);
  // Destroys the calling thread's tooltip window and forgets our window
  // classes: call it after the last form is gone, before the library unloads.
  void Shutdown();
  // Destroys the calling thread's tooltip window only (after a dialog run on
  // a thread that keeps no other window of ours, such as Winamp's main thread).
  void ReleaseThreadHintWindow();

 private:
  std::atomic<bool> terminated_{false};
  std::atomic<int> exception_count_{0};
  TFaultRecord faults_;
  // One tooltip window per thread: a window must never SendMessage a window
  // of another thread, which may be blocked (Config runs on Winamp's main
  // thread while the lyrics window lives on the vis thread).
  HWND ThreadHintWindow(bool create);

  std::atomic<bool> show_hint_{true};

  // What a thread that made windows of ours keeps; an entry whose fields are
  // both null is free for another thread.
  struct TThreadWindows {
    DWORD thread = 0;
    HWND hint = nullptr;
    TForm* main_form = nullptr;
  };
  // The calling thread's entry, made when missing: under threads_mutex_ only.
  TThreadWindows& ThisThread();
  TLock threads_mutex_;
  std::list<TThreadWindows> threads_;
};

TApplication& Application();

}  // namespace cantava
