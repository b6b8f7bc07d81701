// winamp.exe: a stand-in for Winamp 5.x where no real one can run. It keeps a
// main window of Winamp's class answering Winamp's messages, plays a playlist
// by a simulated clock, hosts visualisation plug-ins as Winamp does, and runs
// a script of timed actions while it writes what a user could see to a trace.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sim_faults_win32.h"
#include "sim_player.h"
#include "sim_script.h"
#include "sim_trace.h"
#include "util/ansi_text_win32.h"
#include "util/handles_win32.h"
#include "util/lock.h"
#include "util/wide_path_win32.h"
#include "util/wide_text_win32.h"
#include "vis_host_win32.h"

namespace cantava::sim {
namespace {

// Simulates a player in one process: a message loop serves a main window that answers requests and
// a message-only controller whose timers drive ticks, the script and the window's return.
// Requests, script actions and ticks first bring the player's clock up to date and, once done,
// refresh the caption and the play state that the vis thread reads. The window procedures reach
// the application object through a global pointer, so it must be set before any window is created.
// Paths, script and playlist are prepared before the main window exists, and at the end the
// plug-in is stopped before that window is destroyed. The trace is shared with the vis thread
// behind a lock.
constexpr wchar_t kControllerClass[] = L"WinampSimController";
// Ids of the controller window's timers; setting one that is already running restarts it with the
// new delay.
constexpr UINT_PTR kTickTimer = 1, kScriptTimer = 2, kComebackTimer = 3;
// IPC_GETVERSION's answers of the first versions with a settings folder and a
// playlist folder of their own (2.90, 5.11).
constexpr std::intptr_t kFirstWithIniDir = 0x2090, kFirstWithM3uDir = 0x5011;
// 5.58 first answers the wide folder queries.
constexpr std::intptr_t kFirstWithWideFolders = 0x5058;

// Paths are UTF-8 here, as in the plug-in; the system sees them in UTF-16.
std::string ExeFolder() {
  wchar_t buffer[MAX_PATH * 2];
  DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 2);
  // GetModuleFileNameW answers the buffer's size when it had to cut the path, so a completely full
  // buffer counts as no path and the folder comes out empty.
  std::string path = Narrow(std::wstring_view(buffer, n < MAX_PATH * 2 ? n : 0));
  std::size_t slash = path.find_last_of('\\');
  // The trailing backslash stays: C:\W\winamp.exe gives C:\W\, so PluginPath can append to it
  // directly.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Accepts C:\x, C:/x and \\server\x. C:x and \x are not absolute here, since they still depend on
// the current folder or drive.
bool IsAbsolute(const std::string& p) {
  return (p.size() >= 3 && p[1] == ':' && (p[2] == '\\' || p[2] == '/')) ||
         (p.size() >= 2 && p[0] == '\\' && p[1] == '\\');
}

// Completes a relative path from the process's current folder; when the system cannot do it, the
// path comes back unchanged.
std::string FullPath(const std::string& p) {
  if (IsAbsolute(p)) return p;
  const std::wstring wide = Widen(p);
  // Without a buffer the call answers the length including the closing NUL, with one the length
  // without it. For a.mp3 in C:\M that is n = 11, then got = 10, so got >= n means that the second
  // answer did not fit.
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return p;
  std::wstring full(n, L'\0');
  DWORD got = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  return got == 0 || got >= n ? p : Narrow(std::wstring_view(full.data(), got));
}

// Either slash ends the folder, and the slash is kept so that Load can append a playlist's
// relative entry. A bare file name gives an empty folder.
std::string FolderOfPath(const std::string& p) {
  std::size_t slash = p.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

// Folds only A to Z, so the result does not depend on the locale and the bytes of other UTF-8
// letters must match exactly.
bool EndsWithNoCase(const std::string& s, const char* tail) {
  std::size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char a = s[s.size() - n + i], b = tail[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// False means that the file could not be opened, and bytes is left as it was. The wide sharing
// flags let it read a file that another handle holds open for writing.
bool ReadFileBytes(const std::string& path, std::string& bytes) {
  const TOwnedFile file(CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  bytes.clear();
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return true;
}

// CREATE_ALWAYS empties an existing file before the write, so the caller must already hold any old
// contents it needs. A partial write counts as failure.
bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  const TOwnedFile file(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD put = 0;
  return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
         put == bytes.size();
}

// The trace file, written by the main thread and the vis thread.
class TTrace {
 public:
  // An empty path is a success without a file: Active then answers false and Write does nothing.
  // Only a named file that cannot be opened fails.
  bool Open(const std::string& path) {
    if (path.empty()) return true;
    // Binary mode keeps each line end a single \n byte.
    file_ = _wfopen(WidePath(path).c_str(), L"wb");
    return file_ != nullptr;
  }
  ~TTrace() {
    if (file_) std::fclose(file_);
  }
  bool Active() const { return file_ != nullptr; }
  void Write(const std::string& line) {
    // Held over the text, the line end and the flush, so that records from the two threads cannot
    // mix within a line.
    std::lock_guard<TLock> lock(mutex_);
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputs("\n", file_);
    // Flushed per record, so that a reader sees it at once and it is not lost from the buffer if
    // the process dies.
    std::fflush(file_);
  }

 private:
  std::FILE* file_ = nullptr;
  TLock mutex_;
};

class TSimApp {
 public:
  int Run(const TOptions& options);

  static LRESULT CALLBACK MainProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ControllerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  // Milliseconds since Run began. The vis thread calls this too, through Event, which needs no
  // lock because start_ is set before that thread is started and not changed afterwards.
  std::string Ms() const { return std::to_string(GetTickCount64() - start_); }
  // Also runs on the vis thread, as the sink given to TVisHost, so it must touch nothing but
  // start_ and the locked trace.
  void Event(const std::string& what) {
    trace_.Write(FormatTraceRecord("event", {{"ms", Ms()}, {"what", what}}));
  }
  void TraceIpc(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT answer);
  void TraceFaults() {
    faults_.Report([&](const std::string& what) {
      trace_.Write(FormatTraceRecord("fault", {{"ms", Ms()}, {"what", what}}));
    });
  }
  void Tick();
  void TraceWindows();
  void CatchUp();
  void Changed();  // after anything that may change what the window shows
  bool CreateMainWindow();
  void Paint(HWND wnd);
  LRESULT OnUser(WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(WPARAM wParam);
  void Load(const std::vector<std::string>& files);
  void RunScript();
  void Execute(const TAction& a);
  void StartPlugin(const std::string& name);
  void StopPlugin();
  std::string PluginPath(const std::string& name) const;
  void GoAway(UINT ms);
  void ComeBack();
  void Quit();
  void Rewrite(const std::string& file, const std::string& from);

  TOptions options_;
  TTrace trace_;
  TSimFaults faults_;
  TSimPlayer player_;
  // last_advance_ is the moment up to which the player's clock has been advanced; CatchUp moves it
  // on.
  ULONGLONG start_ = 0, last_advance_ = 0;
  HINSTANCE instance_ = nullptr;
  HWND main_ = nullptr, controller_ = nullptr;
  std::string exe_dir_, m3u_dir_, ini_dir_;
  // Winamp's answers point into buffers of its own, valid until the next ask.
  std::string playlist_file_buffer_, ini_dir_ansi_, m3u_dir_ansi_;
  std::wstring playlist_file_wide_, ini_dir_wide_;
  // The vis thread's copy of the play state, so that it need not touch player_, which belongs to
  // the main thread. TVisHost keeps a reference to it, so it must outlive vis_ and is declared
  // before it.
  std::atomic<int> vis_state_{0};
  // Null while no plug-in is hosted. It stays set after a stop that timed out, because the thread
  // still uses the host object.
  std::unique_ptr<TVisHost> vis_;
  std::vector<TAction> script_;
  // Index of the next script action; it is moved on before the action runs, so a resumed script
  // never repeats one.
  std::size_t next_ = 0;
  // script_busy_ keeps RunScript from being entered twice, quitting_ is set once and never
  // cleared, and away_ is true only while GoAway destroys the window.
  bool script_busy_ = false, quitting_ = false, away_ = false;
  // Set while the main thread pumps messages waiting for the vis thread: the
  // handlers it dispatches then must not stop or release the host under way.
  bool stopping_vis_ = false;
  // The caption last given to the window, compared in Changed to spare needless updates.
  std::string caption_;
  std::string vis_name_;  // the plug-in last started, which 40192 starts again
};

// Null outside Run, when the window procedures leave every message to the system's default
// handling.
TSimApp* app = nullptr;

void TSimApp::TraceIpc(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT answer) {
  if (!options_.traceIpc) return;
  trace_.Write(FormatTraceRecord("ipc", {{"ms", Ms()},
                                         {"msg", std::to_string(msg)},
                                         {"wparam", std::to_string(static_cast<long long>(wParam))},
                                         {"lparam", std::to_string(static_cast<long long>(lParam))},
                                         {"answer", std::to_string(static_cast<long long>(answer))}}));
}

// Advances playback by the real time since the last call, so that a command acts on the present
// position and not on that of the last tick. With a tick at 1000 and a command at 1030 the command
// adds 30 ms, and a tick at 1050 adds the other 20.
void TSimApp::CatchUp() {
  ULONGLONG now = GetTickCount64();
  player_.Advance(static_cast<std::int64_t>(now - last_advance_));
  last_advance_ = now;
}

void TSimApp::Changed() {
  // Stored before the window is tested, so that the vis thread learns of a stop even while there
  // is no main window.
  vis_state_ = static_cast<int>(player_.State());
  if (!main_) return;
  std::string caption = player_.Caption();
  if (caption != caption_) {
    caption_ = caption;
    SetWindowTextW(main_, Widen(caption).c_str());
  }
  // Repainted even when the caption is the same, since the playing time drawn in the window moves
  // on.
  InvalidateRect(main_, nullptr, TRUE);
}

void TSimApp::Tick() {
  TraceFaults();
  CatchUp();
  Changed();
  // Drops a host whose thread ended by itself, for instance after a failed Init. During a stop
  // this must wait: the tick may have been dispatched from inside Stop, which still uses the
  // object.
  if (vis_ && !stopping_vis_ && !vis_->Running()) vis_.reset();
  // Everything above has to happen with or without a trace; only the records below are skipped.
  if (!trace_.Active()) return;
  const TEntry* track = player_.CurrentTrack();
  trace_.Write(FormatTraceRecord("tick", {{"ms", Ms()},
                                          {"state", PlayStateName(player_.State())},
                                          {"pos", std::to_string(player_.PositionMs())},
                                          {"len", std::to_string(track ? track->lengthMs : -1)},
                                          {"entry", std::to_string(player_.Position())},
                                          {"count", std::to_string(player_.Count())},
                                          {"vis", vis_ ? vis_->Name() : "-"},
                                          {"window", main_ ? "1" : "0"},
                                          {"file", track ? track->path : ""},
                                          {"title", main_ ? caption_ : ""}}));
  TraceWindows();
}

BOOL CALLBACK CollectWindow(HWND wnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(wnd);
  return TRUE;
}

void TSimApp::TraceWindows() {
  std::vector<HWND> windows;
  // Lists top-level windows only, so the message-only controller does not appear among them.
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  DWORD self = GetCurrentProcessId();
  for (HWND w : windows) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    // A window that has gone since the listing leaves pid at 0 and is skipped here too. The main
    // window is left out because the tick record already carries its state.
    if (pid != self || w == main_) continue;
    wchar_t wideClass[256] = {};
    GetClassNameW(w, wideClass, 256);
    const std::string cls = NarrowBounded(wideClass, 256);
    // Input-method helper windows are created by the system in this process and would only clutter
    // the trace.
    if (lstrcmpiW(wideClass, L"IME") == 0 || lstrcmpiW(wideClass, L"MSCTFIME UI") == 0) continue;
    // The caption as the system keeps it, without a message: the window may
    // belong to the vis thread, which answers only between its Render calls.
    wchar_t wide[1024] = {};
    int n = InternalGetWindowText(w, wide, 1024);
    const std::string text = Narrow(std::wstring_view(wide, n > 0 ? static_cast<std::size_t>(n) : 0));
    RECT r{};
    GetWindowRect(w, &r);
    bool topmost = (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    trace_.Write(FormatTraceRecord("window", {{"ms", Ms()},
                                              {"visible", IsWindowVisible(w) ? "1" : "0"},
                                              {"topmost", topmost ? "1" : "0"},
                                              {"x", std::to_string(r.left)},
                                              {"y", std::to_string(r.top)},
                                              {"w", std::to_string(r.right - r.left)},
                                              {"h", std::to_string(r.bottom - r.top)},
                                              {"class", cls},
                                              {"caption", text}}));
  }
}

// The request's code comes in lParam and its argument in wParam. Answers that are pointers hold
// only inside this process, where the plug-in runs as well.
LRESULT TSimApp::OnUser(WPARAM wParam, LPARAM lParam) {
  CatchUp();
  LRESULT answer;
  switch (lParam) {
    // The folder queries came with Winamp 2.90 and 5.11; before them the
    // codes are unknown and answer 1, as any other.
    // The narrow answers are ANSI, a name that does not fit given by its
    // 8.3 short name; only the wide ones keep every name.
    case 335:
      ini_dir_ansi_ = AnsiFileName(ini_dir_);
      answer = options_.version >= kFirstWithIniDir ? reinterpret_cast<LRESULT>(ini_dir_ansi_.c_str()) : 1;
      break;
    case 337:
      m3u_dir_ansi_ = AnsiFileName(m3u_dir_);
      answer = options_.version >= kFirstWithM3uDir ? reinterpret_cast<LRESULT>(m3u_dir_ansi_.c_str()) : 1;
      break;
    case 1335:
      ini_dir_wide_ = Widen(ini_dir_);
      answer =
          options_.version >= kFirstWithWideFolders ? reinterpret_cast<LRESULT>(ini_dir_wide_.c_str()) : 1;
      break;
    case 211:
      // WPARAM is unsigned, so an index of -1 arrives as a huge number and fails this one test.
      if (wParam < player_.Count()) {
        playlist_file_buffer_ = AnsiFileName(player_.Entries()[wParam].path);
        answer = reinterpret_cast<LRESULT>(playlist_file_buffer_.c_str());
      } else {
        answer = 0;
      }
      break;
    case 214:
      if (wParam < player_.Count()) {
        playlist_file_wide_ = Widen(player_.Entries()[wParam].path);
        answer = reinterpret_cast<LRESULT>(playlist_file_wide_.c_str());
      } else {
        answer = 0;
      }
      break;
    default:
      // Ipc takes the code first and the argument second, the reverse of the message's order.
      answer = player_.Ipc(lParam, wParam);
  }
  TraceIpc(WM_USER, wParam, lParam, answer);
  Changed();
  return answer;
}

LRESULT TSimApp::OnCommand(WPARAM wParam) {
  CatchUp();
  // The high word of a WM_COMMAND may carry a notification or accelerator code, so only the low
  // word names the command.
  switch (LOWORD(wParam)) {
    case 40044:
      player_.Previous();
      break;
    case 40045:
      player_.Play();
      break;
    case 40046:
      player_.Pause();
      break;
    case 40047:
      player_.Stop();
      break;
    case 40048:
      player_.Next();
      break;
    case 40192:  // Winamp's Ctrl+Shift+K: the chosen visualisation plug-in on or off
      // Running answers false for a thread that ended by itself, so the command then starts the
      // plug-in again. While a stop is under way, StopPlugin and StartPlugin both return without
      // acting.
      if (vis_ && vis_->Running())
        StopPlugin();
      else if (!vis_name_.empty())
        StartPlugin(vis_name_);
      break;
    default:
      break;
  }
  TraceIpc(WM_COMMAND, wParam, 0, 0);
  Changed();
  return 0;
}

// Draws the state and time on the first line, then one line per entry with the current one marked.
// It has to fill the background itself, as the window class has no brush.
void TSimApp::Paint(HWND wnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(wnd, &ps);
  RECT client;
  GetClientRect(wnd, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 255, 0));
  // The GUI face, as Winamp's playlist uses a real font: the DC's bitmap
  // System font has no letters for names in other scripts.
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  std::vector<std::string> lines;
  const TEntry* track = player_.CurrentTrack();
  std::int64_t pos = player_.PositionMs() / 1000;
  std::string state = PlayStateName(player_.State());
  // Whole seconds with a zero put before a single digit: 125000 ms gives pos = 125 and shows as
  // 2:05.
  state += "  " + std::to_string(pos / 60) + ":" + (pos % 60 < 10 ? "0" : "") + std::to_string(pos % 60);
  if (track && track->lengthMs >= 0) {
    std::int64_t len = track->lengthMs / 1000;
    state += " / " + std::to_string(len / 60) + ":" + (len % 60 < 10 ? "0" : "") + std::to_string(len % 60);
  }
  lines.push_back(state);
  for (std::size_t i = 0; i < player_.Count(); ++i)
    lines.push_back((i == player_.Position() ? "> " : "  ") + std::to_string(i + 1) + ". " +
                    player_.Entries()[i].title);
  int y = 4;
  for (const std::string& line : lines) {
    const std::wstring wide = Widen(line);
    TextOutW(dc, 6, y, wide.c_str(), static_cast<int>(wide.size()));
    y += 16;
  }
  // The DC must get its own font back before EndPaint releases it.
  SelectObject(dc, oldFont);
  EndPaint(wnd, &ps);
}

LRESULT CALLBACK TSimApp::MainProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!app) return DefWindowProcW(wnd, msg, wParam, lParam);
  switch (msg) {
    case WM_USER:
      return app->OnUser(wParam, lParam);
    case WM_COMMAND:
      return app->OnCommand(wParam);
    case WM_COPYDATA: {
      auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      LRESULT answer = 0;
      // Type 100 adds a file to the playlist. It is answered with 1 even when the name turns out
      // empty, and other types are answered with 0.
      if (data && data->dwData == 100 && data->lpData) {
        // Only the bytes sent are read, up to the first NUL among them.
        std::string name(static_cast<const char*>(data->lpData), data->cbData);
        name = AnsiToUtf8(name.substr(0, name.find('\0')));
        app->CatchUp();
        if (!name.empty()) app->player_.Add(name);
        answer = 1;
      }
      app->TraceIpc(WM_COPYDATA, data ? data->dwData : 0, data ? data->cbData : 0, answer);
      app->Changed();
      return answer;
    }
    case WM_PAINT:
      app->Paint(wnd);
      return 0;
    // Not passed on, because the default handling would destroy the window at once. Quit only ends
    // the loop, and Run destroys the window after the plug-in has stopped.
    case WM_CLOSE:
      if (!app->away_) app->Quit();
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK TSimApp::ControllerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (app && msg == WM_TIMER) {
    if (wParam == kTickTimer) app->Tick();
    if (wParam == kScriptTimer) {
      // A timer repeats until killed. It is killed before the script resumes, because the script's
      // next wait sets the same id and a later kill would cancel that wait.
      KillTimer(wnd, kScriptTimer);
      app->RunScript();
    }
    if (wParam == kComebackTimer) {
      KillTimer(wnd, kComebackTimer);
      app->ComeBack();
    }
    return 0;
  }
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

bool TSimApp::CreateMainWindow() {
  // Taken from the player first, so that the next Changed finds the new window's caption already
  // current.
  caption_ = player_.Caption();
  main_ = CreateWindowExW(0, L"Winamp v1.x", Widen(caption_).c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 320, 240,
                          nullptr, nullptr, instance_, nullptr);
  if (!main_) return false;
  ShowWindow(main_, SW_SHOWNORMAL);
  UpdateWindow(main_);
  return true;
}

// Adds plain files as they are and replaces a playlist by its entries. An entry that is itself a
// playlist is added as a file, not opened, and a playlist that cannot be read is skipped.
void TSimApp::Load(const std::vector<std::string>& files) {
  for (const std::string& f : files) {
    std::string path = FullPath(f);
    const bool utf8 = EndsWithNoCase(path, ".m3u8");
    if (!utf8 && !EndsWithNoCase(path, ".m3u")) {
      player_.Add(path);
      continue;
    }
    std::string text;
    if (!ReadFileBytes(path, text)) continue;
    // An .m3u8 is UTF-8 (a byte-order mark optional), an .m3u ANSI.
    if (utf8 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    if (!utf8) text = AnsiToUtf8(text);
    std::string folder = FolderOfPath(path);
    std::size_t at = 0;
    while (at < text.size()) {
      // Either character ends a line, so the \n of a \r\n pair yields an empty line that is
      // skipped below. In a.mp3\r\nb.mp3 the first line ends at 5, the empty one at 6, and the
      // next begins at 7.
      std::size_t end = text.find_first_of("\r\n", at);
      std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? text.size() : end + 1;
      if (line.empty() || line[0] == '#') continue;
      // Relative entries count from the playlist's folder, not from the current one.
      player_.Add(IsAbsolute(line) ? line : folder + line);
    }
  }
}

std::string TSimApp::PluginPath(const std::string& name) const {
  std::string path = exe_dir_ + "Plugins\\" + name;
  // Both NAME and NAME.dll are accepted, in either case of letters.
  if (!EndsWithNoCase(path, ".dll")) path += ".dll";
  return path;
}

void TSimApp::StartPlugin(const std::string& name) {
  if (stopping_vis_) return;
  StopPlugin();
  // After StopPlugin vis_ is still set only if the old thread did not end, and then no second
  // plug-in is started beside it.
  if (!main_ || vis_) return;
  vis_name_ = name;
  vis_ = std::make_unique<TVisHost>(main_, vis_state_, [this](const std::string& e) { Event(e); });
  if (!vis_->Start(PluginPath(name), name)) vis_.reset();
}

void TSimApp::StopPlugin() {
  if (!vis_ || stopping_vis_) return;
  // Stop pumps messages, so ticks and window commands may run before it returns; the flag must
  // cover exactly that call.
  stopping_vis_ = true;
  vis_->Stop();
  stopping_vis_ = false;
  // The host may be released only after its thread has ended, since the thread runs on the object
  // itself.
  if (!vis_->Running()) vis_.reset();
}

void TSimApp::Rewrite(const std::string& file, const std::string& from) {
  std::string bytes;
  // The source is read whole before the target is opened for writing, which is what lets a file be
  // rewritten from itself.
  if (!ReadFileBytes(from.empty() ? file : from, bytes) || !WriteFileBytes(file, bytes)) {
    Event("rewrite failed " + file);
    return;
  }
  // The file time moves on by at least two seconds, the step of a DOS time,
  // so that whoever watches it sees the change.
  const TOwnedFile h(CreateFileW(WidePath(file).c_str(), FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!h) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t;
  // The time is put together as one 64-bit number so that the addition carries from the low half
  // into the high one.
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  // A FILETIME counts steps of 100 ns, 10,000,000 to the second, so this adds two seconds.
  t.QuadPart += 2ull * 10000000ull;
  now.dwLowDateTime = t.LowPart;
  now.dwHighDateTime = t.HighPart;
  // Only the last-write time is set; the creation and access times are passed as null and stay.
  SetFileTime(h.Get(), nullptr, nullptr, &now);
}

void TSimApp::GoAway(UINT ms) {
  // The plug-in goes first, while the main window it was given still exists and can answer it.
  StopPlugin();
  player_.Stop();
  Changed();
  // A WM_CLOSE that arrives during the destruction must not be taken for the user's exit.
  away_ = true;
  if (main_) DestroyWindow(main_);
  // From here on ticks, captions and plug-in starts see that there is no window, until ComeBack
  // makes one.
  main_ = nullptr;
  away_ = false;
  SetTimer(controller_, kComebackTimer, ms, nullptr);
}

void TSimApp::ComeBack() {
  // Playback and the plug-in are not resumed; the script has to start them again.
  if (quitting_ || main_) return;
  CreateMainWindow();
  Event("window back");
}

// Ends the message loop; Run then stops the plug-in, with the main window
// still answering, and closes the window, as Winamp's exit does.
void TSimApp::Quit() {
  // Repeated closes count once, and the flag also keeps RunScript from going on to further
  // actions.
  if (quitting_) return;
  quitting_ = true;
  Event("closing");
  PostQuitMessage(0);
}

// Indexes the arguments without checking them, so an action must arrive with the words its verb
// needs. The action is traced before it runs, so its own events follow it in the trace.
void TSimApp::Execute(const TAction& a) {
  std::string line = a.verb;
  for (const std::string& w : a.args) line += " " + w;
  Event(line);
  CatchUp();
  const std::string& v = a.verb;
  // Text that does not begin with a number gives 0.
  auto number = [&](std::size_t i) { return std::atoll(a.args[i].c_str()); };
  if (v == "load") Load(a.args);
  if (v == "clear") player_.Clear();
  if (v == "select") player_.Select(static_cast<std::size_t>(number(0)));
  if (v == "play") player_.Play();
  if (v == "pause") player_.Pause();
  if (v == "stop") player_.Stop();
  if (v == "next") player_.Next();
  if (v == "prev") player_.Previous();
  if (v == "seek") player_.JumpTo(number(0));
  if (v == "plugin" && a.args[0] == "start") StartPlugin(a.args[1]);
  if (v == "plugin" && a.args[0] == "stop") StopPlugin();
  if (v == "config" && main_)
    TVisHost::RunConfig(main_, PluginPath(a.args[0]), [this](const std::string& e) { Event(e); });
  if (v == "rewrite") Rewrite(FullPath(a.args[0]), a.args.size() > 1 ? FullPath(a.args[1]) : "");
  if (v == "away") GoAway(static_cast<UINT>(number(0)));
  if (v == "quit") Quit();
  Changed();
}

void TSimApp::RunScript() {
  // An action such as stopping a plug-in pumps messages, and a script timer handled there must not
  // run later actions inside the current one.
  if (script_busy_) return;
  script_busy_ = true;
  while (next_ < script_.size() && !quitting_) {
    const TAction& a = script_[next_++];
    if (a.verb == "wait") {
      // Leaves the loop, and the timer comes back to continue at next_. In play; wait 500; stop
      // the wait leaves next_ at 2, so stop runs about 500 ms later.
      SetTimer(controller_, kScriptTimer, static_cast<UINT>(std::atoll(a.args[0].c_str())), nullptr);
      break;
    }
    Execute(a);
  }
  script_busy_ = false;
}

// Returns 2 when the trace cannot be opened or the script is bad, 3 when a window cannot be
// created, and otherwise what faults_ makes of a plain 0.
int TSimApp::Run(const TOptions& options) {
  options_ = options;
  instance_ = GetModuleHandleW(nullptr);
  // Set before the first Event, which measures from it, and before the first CatchUp.
  start_ = last_advance_ = GetTickCount64();
  if (!trace_.Open(options.traceFile)) return 2;
  exe_dir_ = ExeFolder();
  std::string defaultDir = exe_dir_.size() > 3 ? exe_dir_.substr(0, exe_dir_.size() - 1) : exe_dir_;
  // Before 2.90 the playlist was always the program folder's Winamp.m3u;
  // until 5.11 it lay in the settings folder, which is also where a playlist
  // folder of its own starts.
  ini_dir_ =
      options.iniDir.empty() || options.version < kFirstWithIniDir ? defaultDir : FullPath(options.iniDir);
  m3u_dir_ =
      options.m3uDir.empty() || options.version < kFirstWithM3uDir ? ini_dir_ : FullPath(options.m3uDir);
  player_.version = options.version;
  const std::string m3uFolder = m3u_dir_ + (m3u_dir_.empty() || m3u_dir_.back() == '\\' ? "" : "\\");
  player_.m3uPath = m3uFolder + "Winamp.m3u";
  player_.m3u8Path = m3uFolder + "Winamp.m3u8";
  player_.writeFile = WriteFileBytes;
  player_.ansiPath = [](const std::string& path) { return AnsiFileName(path); };
  player_.ansiTitle = [](const std::string& title) { return Utf8ToAnsi(title); };
  player_.fromAnsi = [](const std::string& name) { return AnsiToUtf8(name); };

  std::string error;
  std::string scriptText;
  if (!options.scriptFile.empty() && !ReadFileBytes(options.scriptFile, scriptText))
    error = "cannot read the script";
  // A script is UTF-8, as the names in it; an editor may put a byte-order mark first.
  if (scriptText.rfind("\xEF\xBB\xBF", 0) == 0) scriptText.erase(0, 3);
  std::vector<TAction> fromFile = ParseScript(scriptText, '\n', error);
  std::string runError;
  std::vector<TAction> fromLine = ParseScript(options.run, ';', runError);
  if (error.empty()) error = runError;
  if (!error.empty()) {
    Event("script error: " + error);
    std::fprintf(stderr, "winamp: %s\n", error.c_str());
    return 2;
  }
  script_ = fromFile;
  // The actions of --run follow those of the file, so a wait in the file delays them as well.
  script_.insert(script_.end(), fromLine.begin(), fromLine.end());

  WNDCLASSW wc{};
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance_;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = L"Winamp v1.x";
  RegisterClassW(&wc);
  WNDCLASSW cc{};
  cc.lpfnWndProc = ControllerProc;
  cc.hInstance = instance_;
  cc.lpszClassName = kControllerClass;
  RegisterClassW(&cc);
  // The timers hang on this message-only window and not on the main one, so that ticks and the
  // script continue while the main window is away.
  controller_ =
      CreateWindowExW(0, kControllerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_, nullptr);

  // Done before the main window is created, so that its first caption already reflects the
  // playlist.
  Load(options.files);
  if (!options.files.empty() && !options.stopped) player_.Play();
  if (!controller_ || !CreateMainWindow()) return 3;
  Changed();
  SetTimer(controller_, kTickTimer, static_cast<UINT>(options.tickMs), nullptr);
  Event("started");
  if (!options.plugin.empty()) StartPlugin(options.plugin);
  // Runs the actions up to the first wait before the loop starts; a quit among them is still seen,
  // as its WM_QUIT waits in the queue.
  RunScript();

  MSG msg;
  // GetMessageW answers 0 for WM_QUIT and -1 on an error, and either ends the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  StopPlugin();
  // One last record of the final state, taken while the main window still exists.
  Tick();
  if (main_) DestroyWindow(main_);
  main_ = nullptr;
  TraceFaults();
  Event("ended");
  return faults_.ExitCode(0);
}

}  // namespace
}  // namespace cantava::sim

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace cantava::sim;
  // The wide command line: a file named outside the ANSI code page arrives whole.
  std::vector<std::string> words = SplitWords(cantava::Narrow(GetCommandLineW()));
  // ParseOptions expects the words without the program's name.
  if (!words.empty()) words.erase(words.begin());
  TOptions options;
  std::string error;
  if (!ParseOptions(words, options, error)) {
    std::fprintf(stderr, "winamp: %s\n", error.c_str());
    return 2;
  }
  // Static, so that the object does not end with WinMain's stack frame: a vis thread that did not
  // stop in time still uses the host, the play state and the trace in it.
  static TSimApp theApp;
  app = &theApp;
  int code = theApp.Run(options);
  app = nullptr;
  return code;
}
