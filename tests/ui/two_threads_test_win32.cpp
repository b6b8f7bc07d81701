// The component layer with windows on two threads at once, as in Winamp:
// Config's dialog on the main thread, the lyrics window on the vis thread.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>
#include "support/test_thread.h"

#include "ui/canvas_win32.h"
#include "ui/forms_win32.h"
#include "ui/stdctrls_win32.h"
#include "ui_fixture_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

bool Registered(const std::string& name) {
  const std::vector<std::string> names = RegisteredWindowClasses();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Waits for a flag another thread sets (bounded: a lost thread fails the test).
bool AwaitFlag(const std::atomic<bool>& flag) {
  const DWORD start = GetTickCount();
  while (!flag) {
    if (GetTickCount() - start > 10000) return false;
    Sleep(1);
  }
  return true;
}

TEST(TwoThreads, ending_one_thread_keeps_the_classes_the_other_threads_dialog_still_uses) {
  std::atomic<bool> dialogOpen{false}, shutDown{false}, dialogDone{false};
  bool addedButton = false, leftNothing = false;
  std::string buttonClass;
  TTestThread config([&] {
    {
      TForm dialog(nullptr);
      TButton& ok = MakeComponent<TButton>(dialog);
      ok.SetParent(&dialog);
      ok.SetCaption("OK");
      dialog.Show();
      char cls[64] = {};
      GetClassNameA(ok.Handle(), cls, sizeof cls);
      buttonClass = cls;
      dialogOpen = true;
      if (!AwaitFlag(shutDown)) return;
      // A control the dialog makes after the other thread ended its window.
      try {
        TButton& more = MakeComponent<TButton>(dialog);
        more.SetParent(&dialog);
        more.SetCaption("Apply");
        addedButton = more.HandleAllocated() || more.Handle() != nullptr;
      } catch (...) {
        addedButton = false;
      }
    }
    Application().Shutdown();  // the dialog's thread, with none of our windows left
    leftNothing = RegisteredWindowClasses().empty();
    dialogDone = true;
  });
  ASSERT_TRUE(AwaitFlag(dialogOpen));
  {
    // The lyrics window's thread: its own windows, then the end of its run.
    TForm window(nullptr);
    TButton& button = MakeComponent<TButton>(window);
    button.SetParent(&window);
    TEdit& edit = MakeComponent<TEdit>(window);
    edit.SetParent(&window);
    window.Show();
  }
  Application().Shutdown();
  EXPECT_TRUE(Registered(buttonClass)) << "the dialog's button class was taken away";
  EXPECT_FALSE(Registered("Cantava.EDIT"));  // no window uses it any more
  shutDown = true;
  config.Join();
  EXPECT_TRUE(dialogDone);
  EXPECT_TRUE(addedButton);
  EXPECT_TRUE(leftNothing);
}

TEST(TwoThreads, a_dialog_key_handled_on_one_thread_swallows_no_character_on_the_other) {
  // Each form has a second edit, so Tab is a dialog key (focus moves on) and
  // an Alt combination its KeyDown eats; the characters those keys would
  // bring never come on that thread.
  std::atomic<bool> keysDown{false}, charsSent{false};
  TTestThread config([&] {
    TForm dialog(nullptr);
    TEdit& first = MakeComponent<TEdit>(dialog);
    first.SetParent(&dialog);
    TEdit& second = MakeComponent<TEdit>(dialog);
    second.SetParent(&dialog);
    second.SetTop(40);
    dialog.OnKeyDown = [](TComponent*, TKeyCode& key, TShiftState) {
      if (key == 'C') key = 0;
    };
    dialog.SetKeyPreview(true);
    dialog.Show();
    first.SetFocus();
    SendMessageA(first.Handle(), WM_KEYDOWN, VK_TAB, 0);
    SendMessageA(first.Handle(), WM_SYSKEYDOWN, 'C', 0);
    keysDown = true;
    AwaitFlag(charsSent);
  });
  ASSERT_TRUE(AwaitFlag(keysDown));

  TForm window(nullptr);
  TEdit& edit = MakeComponent<TEdit>(window);
  edit.SetParent(&window);
  std::string pressed;
  edit.OnKeyPress = [&](TComponent*, char& ch) { pressed += ch; };
  int accelerators = 0;
  TButton& button = MakeComponent<TButton>(window);
  button.SetParent(&window);
  button.SetTop(40);
  button.SetCaption("&Copy");
  button.OnClick = [&](TComponent*) { ++accelerators; };
  window.Show();
  SendMessageA(edit.Handle(), WM_CHAR, '\t', 0);
  SendMessageA(edit.Handle(), WM_SYSCHAR, 'c', 0);
  charsSent = true;
  config.Join();
  EXPECT_EQ(pressed, "\t");
  EXPECT_EQ(accelerators, 1);
}

TEST(TwoThreads, both_threads_share_fonts_safely) {
  // Each thread makes and lets go of fonts of many sizes, as a dialog and a
  // window restyling themselves do; the fonts are shared by key.
  std::atomic<int> failures{0};
  auto churn = [&failures](const char* name) {
    for (int i = 0; i < 3000; ++i) {
      TFont font;
      font.SetName(name);
      font.SetHeight(-(8 + i % 40));
      TFont same(font);
      const std::shared_ptr<TFontResource> a = FontResource(font), b = FontResource(same);
      if (!a || !a->Handle.Get() || a != b) ++failures;
    }
  };
  TTestThread config([&] { churn("Arial"); });
  churn("Arial");
  config.Join();
  EXPECT_EQ(failures, 0);
}

}  // namespace
