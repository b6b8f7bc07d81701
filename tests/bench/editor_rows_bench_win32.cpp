// The lyrics editor's timing list on long songs: how late a stamp lands
// while the list follows the sung line (Space pressed from another thread at
// times the editor does not choose, as a user's key comes), and how long a
// paste of 5,000 lines takes until the list shows them. A Winamp stand-in in
// the same process plays the song, its clock the performance counter. Run
// under Wine with the null and the X11 driver (tests/bench/run_win32_benches.sh).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "player/player_link.h"
#include "player/winamp_ipc.h"
#include "support/fake_winamp.h"
#include "support/test_paths.h"
#include "ui/application_win32.h"
#include "util/wide_text_win32.h"
#include "versapen/editor_form_win32.h"

using namespace cantava;

namespace {

constexpr int kSongLines = 1000;
constexpr int kPresses = 60;
constexpr int kPressEveryMs = 70;
constexpr int kPasteLines = 5000;
constexpr double kStampBudgetMs = 10;
constexpr double kPasteBudgetMs = 500;

double NowMs() {
  static const LONGLONG start = [] {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
  }();
  LARGE_INTEGER freq, t;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart - start) / static_cast<double>(freq.QuadPart);
}

// Winamp playing the song from the bench's start: its position is the clock.
class TPlayingWinamp : public test::TFakeWinamp {
 public:
  std::intptr_t Send(TWindowRef wnd, std::uint32_t msg, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
    if (msg == winamp::kWmUser && lParam == winamp::IpcGetOutputTime && wParam == 0)
      return static_cast<std::intptr_t>(NowMs());
    return TFakeWinamp::Send(wnd, msg, wParam, lParam);
  }
};

std::string Lines(int n, const char* take) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "Line " + std::to_string(i + 1) + " of the " + take + " take\r\n";
  return text;
}

BOOL CALLBACK FindWordsBox(HWND w, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(w, cls, 16);
  if (lstrcmpiW(cls, L"Edit") != 0 || !(GetWindowLongW(w, GWL_STYLE) & ES_MULTILINE)) return TRUE;
  *reinterpret_cast<HWND*>(found) = w;
  return FALSE;
}

void PumpUntil(const std::function<bool()>& done, double timeoutMs) {
  const double until = NowMs() + timeoutMs;
  while (!done() && NowMs() < until) {
    Application().ProcessMessages();
    Sleep(1);
  }
}

void PutOnClipboard(const std::string& text) {
  const std::wstring w(text.begin(), text.end());  // ASCII
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t));
  if (memory) {
    std::memcpy(GlobalLock(memory), w.c_str(), (w.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
  }
  CloseClipboard();
}

// Space on the list at times of its own: the position at each press.
struct TPresser {
  HWND list = nullptr;
  double pressedAt[kPresses] = {};
  std::atomic<int> pressed{0};

  static DWORD WINAPI Run(LPVOID self) {
    auto* p = static_cast<TPresser*>(self);
    for (int i = 0; i < kPresses; ++i) {
      Sleep(kPressEveryMs + (i * 7) % 23);
      p->pressedAt[i] = NowMs();
      PostMessageW(p->list, WM_KEYDOWN, VK_SPACE, 0x00390001);
      PostMessageW(p->list, WM_KEYUP, VK_SPACE, 0xC0390001);
      p->pressed = i + 1;
    }
    return 0;
  }
};

double Percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  std::string label;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--label") == 0) label = argv[i + 1];

  test::TTempDir dir;
  const std::string song = dir.Write("song.mp3", "not audio: the editor only names it");
  TPlayingWinamp winamp;
  winamp.playlistDir = &dir;
  winamp.playlist = {song};
  winamp.lengthSec = 3600;
  TPlayerLink link(winamp);
  link.SetWinampDir(dir.Path());

  TEditorSettings settings;
  TEditorForm form(link, settings);
  form.OpenSong(song);
  form.Show();
  form.FocusRows();
  Application().ProcessMessages();
  HWND words = nullptr;
  EnumChildWindows(form.Handle(), FindWordsBox, reinterpret_cast<LPARAM>(&words));
  if (!words) {
    std::printf("editor bench: no words box\n");
    return 1;
  }
  // Pasted: a multi-line box tells no change for WM_SETTEXT.
  PutOnClipboard(Lines(kSongLines, "first"));
  SendMessageW(words, WM_PASTE, 0, 0);
  PumpUntil([&] { return form.Document().Count() >= kSongLines; }, 60000);

  // Stamps while the sung line follows them.
  TPresser presser;
  presser.list = GetFocus();
  HANDLE thread = CreateThread(nullptr, 0, &TPresser::Run, &presser, 0, nullptr);
  PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 600000);
  PumpUntil([&] { return form.Document().StampedCount() >= kPresses; }, 600000);
  CloseHandle(thread);
  std::vector<double> late;
  for (int i = 0; i < kPresses && i < form.Document().Count(); ++i)
    if (const auto& ms = form.Document().Lines()[i].ms) late.push_back(*ms - presser.pressedAt[i]);

  // Pastes replacing every line, until the list shows the new ones.
  std::vector<double> paste;
  for (int k = 0; k < 3; ++k) {
    PutOnClipboard(Lines(kPasteLines, k % 2 ? "second" : "third"));
    SendMessageW(words, EM_SETSEL, 0, -1);
    const double start = NowMs();
    SendMessageW(words, WM_PASTE, 0, 0);
    PumpUntil(
        [&] {
          const TLyricDocument& doc = form.Document();
          return doc.Count() >= kPasteLines &&
                 doc.Lines()[kPasteLines - 1].text.find(k % 2 ? "second" : "third") != std::string::npos;
        },
        120000);
    Application().ProcessMessages();
    paste.push_back(NowMs() - start);
  }

  const double worst = late.empty() ? 1e9 : *std::max_element(late.begin(), late.end());
  const double slowest = *std::max_element(paste.begin(), paste.end());
  std::printf("%-58s %10s %10s %10s %6s\n", ("Case" + (label.empty() ? "" : " [" + label + "]")).c_str(),
              "median ms", "p90 ms", "max ms", "runs");
  std::printf("%-58s %10.2f %10.2f %10.2f %6zu  %s %.0f ms (max)\n",
              "editor: stamp lands after the press, 1000 lines", Percentile(late, 0.5), Percentile(late, 0.9),
              worst, late.size(), late.size() == kPresses && worst <= kStampBudgetMs ? "within" : "OVER",
              kStampBudgetMs);
  std::printf("%-58s %10.2f %10.2f %10.2f %6zu  %s %.0f ms (max)\n",
              "editor: paste 5000 lines until the list shows them", Percentile(paste, 0.5),
              Percentile(paste, 0.9), slowest, paste.size(), slowest <= kPasteBudgetMs ? "within" : "OVER",
              kPasteBudgetMs);
  std::fflush(stdout);
  form.Hide();
  Application().ProcessMessages();
  return late.size() == kPresses && worst <= kStampBudgetMs && slowest <= kPasteBudgetMs ? 0 : 1;
}
