#include <gtest/gtest.h>

#include <windows.h>

#include "support/test_thread.h"

#include "ui/application_win32.h"
#include "ui/buttons_win32.h"
#include "ui/forms_win32.h"

using namespace cantava;

namespace {

// Shows a form with a hinted button on the calling thread and answers the
// tooltip window that thread got, after checking the hint is shown there.
HWND HintWindowOfAFormOnThisThread(const char* hint) {
  TForm form{nullptr};
  TSpeedButton& button = MakeComponent<TSpeedButton>(form);
  button.SetParent(&form);
  button.SetBounds(4, 4, 30, 26);
  button.SetHint(hint);
  button.SetShowHint(true);
  form.Show();
  EXPECT_EQ(Application().HintShownFor(button), hint);
  HWND window = Application().HintWindow();
  EXPECT_NE(window, nullptr);
  if (window) EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
  return window;
}

TEST(Hints, each_thread_gets_a_tooltip_window_of_its_own) {
  // Config runs the preferences on Winamp's main thread, the lyrics window
  // lives on the vis thread: neither may talk to the other's tooltip window.
  HWND mine = HintWindowOfAFormOnThisThread("Always on top");
  HWND theirs = nullptr;
  cantava::test::TTestThread other([&] {
    theirs = HintWindowOfAFormOnThisThread("Preferences");
    Application().ReleaseThreadHintWindow();
    EXPECT_EQ(Application().HintWindow(), nullptr);
  });
  other.Join();
  EXPECT_NE(theirs, nullptr);
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(Application().HintWindow(), mine);
}

}  // namespace
