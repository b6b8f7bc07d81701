// cantava-find-window run as the demo runs it: a separate process that finds
// windows of another one (this test's) and reports where they are on screen.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include "support/test_thread.h"

#include "run_process.h"
#include "support/test_paths.h"

namespace cantava {
namespace {

// Posted by ShowLateAfter with the delay in milliseconds in its WPARAM. Proc answers by starting a
// timer, and the timer's tick shows the "Late" window, so the caller never blocks.
constexpr UINT kShowLater = WM_APP + 1;

// A top-level window on a thread of its own, pumping messages while the
// finder asks its tab control: a tab control "Lyrics | Extra Info | Images"
// and a hidden "Late" window, a panel "Images" with a button inside.
class TTestWindows {
 public:
  // The process id in the title lets the text= step pick out this process's window. The thread
  // starts in the body, not in the initializer list, because the handles Run fills are declared
  // after thread_ and would otherwise be reset to null behind its back.
  TTestWindows() : title_("find-window test " + std::to_string(GetCurrentProcessId())) {
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = cantava::test::TTestThread([this, ready] { Run(ready); });
    WaitForSingleObject(ready, 10000);
    CloseHandle(ready);
  }
  // WM_QUIT ends the loop in Run, which then destroys the windows on the thread that created them,
  // as Windows requires. The join keeps the members alive until that is done.
  ~TTestWindows() {
    PostThreadMessageA(thread_id_, WM_QUIT, 0, 0);
    thread_.Join();
  }
  TTestWindows(const TTestWindows&) = delete;
  TTestWindows& operator=(const TTestWindows&) = delete;

  const std::string& Title() const { return title_; }
  HWND Tabs() const { return tabs_; }
  HWND Panel() const { return panel_; }
  HWND Late() const { return late_; }
  // Shows the hidden window after ms, while the finder is already looking.
  void ShowLateAfter(UINT ms) const { PostMessageA(top_, kShowLater, ms, 0); }

  // The tab control answers in its own client coordinates, while the finder prints screen ones.
  // MapWindowPoints takes the RECT as two points, its top left and bottom right corners.
  RECT ScreenRectOfTab(int i) const {
    RECT r{};
    SendMessageA(tabs_, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(tabs_, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == kShowLater) {
      SetTimer(wnd, 1, static_cast<UINT>(w), nullptr);
      return 0;
    }
    // A Windows timer repeats until killed, so it is stopped at the first tick.
    if (msg == WM_TIMER) {
      KillTimer(wnd, 1);
      // Proc is static and has no object to ask: the window property set in Run hands it the
      // handle.
      if (HWND late = static_cast<HWND>(GetPropA(wnd, "late"))) ShowWindow(late, SW_SHOW);
      return 0;
    }
    return DefWindowProcA(wnd, msg, w, l);
  }

  void Run(HANDLE ready) {
    thread_id_ = GetCurrentThreadId();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CantavaFindWindowTest";
    RegisterClassA(&wc);
    top_ = CreateWindowExA(0, wc.lpszClassName, title_.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90,
                           500, 400, nullptr, nullptr, wc.hInstance, nullptr);
    tabs_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 10, 20, 400, 300, top_, nullptr,
                            wc.hInstance, nullptr);
    const char* labels[] = {"Lyrics", "Extra Info", "Images"};
    // The insertion order fixes the indexes ScreenRectOfTab takes: 0 is "Lyrics", 2 is "Images".
    for (int i = 0; i < 3; ++i) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(labels[i]);
      SendMessageA(tabs_, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // Shares its text with the third tab on purpose: a text= step must reach this panel, a tab=
    // step the tab.
    panel_ = CreateWindowExA(0, "STATIC", "Images", WS_CHILD | WS_VISIBLE, 30, 60, 200, 150, tabs_, nullptr,
                             wc.hInstance, nullptr);
    CreateWindowExA(0, "BUTTON", "Next", WS_CHILD | WS_VISIBLE, 5, 5, 60, 24, panel_, nullptr, wc.hInstance,
                    nullptr);
    late_ = CreateWindowExA(0, "STATIC", "Late", WS_CHILD, 250, 200, 80, 30, top_, nullptr, wc.hInstance,
                            nullptr);
    SetPropA(top_, "late", late_);
    // Signalled only once every handle and the property are set, since the constructor returns on
    // it and the tests read the handles from their own thread.
    SetEvent(ready);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    // The property goes while its window still exists, and the class last, because a class with a
    // living window cannot be unregistered.
    RemovePropA(top_, "late");
    DestroyWindow(top_);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
  }

  std::string title_;
  cantava::test::TTestThread thread_;
  DWORD thread_id_ = 0;
  HWND top_ = nullptr, tabs_ = nullptr, panel_ = nullptr, late_ = nullptr;
};

test::TProcessResult Find(const std::vector<std::string>& args) {
  return test::RunProcess(test::BinaryPath("bin/cantava-find-window.exe"), args);
}

// Must equal the finder's output to the byte, newline included: left 30, top 60, right 230, bottom
// 210 gives "30 60 230 210" and a line end.
std::string Printed(const RECT& r) {
  char line[80];
  std::snprintf(line, sizeof line, "%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return line;
}

std::string Printed(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return Printed(r);
}

TEST(WindowFinder, reports_the_screen_rectangle_of_a_tab_by_its_label) {
  TTestWindows w;
  const auto images = Find({"text=" + w.Title(), "class=*systabcontrol32", "tab=images"});
  ASSERT_EQ(images.exitCode, 0) << images.err;
  EXPECT_EQ(images.out, Printed(w.ScreenRectOfTab(2)));
  const auto lyrics = Find({"text=" + w.Title(), "class=SysTabControl32", "tab=Lyr*"});
  ASSERT_EQ(lyrics.exitCode, 0) << lyrics.err;
  EXPECT_EQ(lyrics.out, Printed(w.ScreenRectOfTab(0)));
  // Guards against a finder that prints the same rectangle whatever the label.
  EXPECT_NE(lyrics.out, images.out);
}

TEST(WindowFinder, goes_down_to_a_control_and_up_to_its_parent) {
  TTestWindows w;
  const auto tabs = Find({"text=" + w.Title(), "class=SysTabControl32"});
  ASSERT_EQ(tabs.exitCode, 0) << tabs.err;
  EXPECT_EQ(tabs.out, Printed(w.Tabs()));
  // The panel holds the button: found through it, as a control without a
  // name of its own is found through one that has one.
  const auto panel = Find({"text=" + w.Title(), "class=button", "parent"});
  ASSERT_EQ(panel.exitCode, 0) << panel.err;
  EXPECT_EQ(panel.out, Printed(w.Panel()));
  EXPECT_EQ(Find({"text=" + w.Title(), "text=Images"}).out, panel.out);
}

TEST(WindowFinder, waits_for_a_window_to_show_and_fails_on_what_never_does) {
  TTestWindows w;
  const auto hidden = Find({"text=" + w.Title(), "text=Late", "--wait", "0"});
  EXPECT_EQ(hidden.exitCode, 1);
  EXPECT_TRUE(hidden.out.empty());
  EXPECT_NE(hidden.err.find("no such window"), std::string::npos) << hidden.err;
  EXPECT_EQ(Find({"text=" + w.Title(), "class=SysTabControl32", "tab=Credits", "--wait", "0"}).exitCode, 1);
  EXPECT_EQ(Find({"text=No window has this title " + w.Title(), "--wait", "300"}).exitCode, 1);

  // The delay is far shorter than the finder's wait of 8000 ms, so a slow start of either process
  // does not fail the test.
  w.ShowLateAfter(600);
  const auto late = Find({"text=" + w.Title(), "text=Late", "--wait", "8000"});
  ASSERT_EQ(late.exitCode, 0) << late.err;
  EXPECT_EQ(late.out, Printed(w.Late()));
}

// Code 2 keeps a wrong call apart from code 1, a window or tab that was not found.
TEST(WindowFinder, ends_with_code_two_and_the_reason_on_wrong_arguments) {
  const auto none = Find({});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("no window named"), std::string::npos) << none.err;
  EXPECT_EQ(Find({"tab=Images"}).exitCode, 2);
}

}  // namespace
}  // namespace cantava
