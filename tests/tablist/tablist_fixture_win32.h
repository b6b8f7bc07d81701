#pragma once
// A top-level host window for list tests, and a memory bitmap a control is
// painted into so that tests can read its pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tablist/tablist.h"
#include "ui/application_win32.h"

namespace cantava::test {

struct THostWindow : TCustomControl {
  using TCustomControl::TCustomControl;
};

inline void Pump();

// A test whose control lives in a shown top-level host window at 10, 10.
class THostedTest : public ::testing::Test {
 protected:
  explicit THostedTest(int width = 400, int height = 300) { host.SetBounds(10, 10, width, height); }

  // A control of type T in the host at its bounds, its window not made yet.
  template <class T>
  T& Make(int left, int top, int width, int height) {
    T& control = MakeComponent<T>(host);
    control.SetParent(&host);
    control.SetBounds(left, top, width, height);
    return control;
  }
  // A 200 x 160 list at the host's corner: frame 2, item height 20,
  // highlighted 30 (24 unfocused).
  TStringsTabLB& MakeList() {
    TStringsTabLB& list = Make<TStringsTabLB>(0, 0, 200, 160);
    list.SetItemHeight(20);
    list.SetSelItemHeight(30);
    list.SetSelNoFocItemHeight(24);
    return list;
  }
  // Shows the host, makes the control's window and lets the messages run.
  void ShowHost(TWinControl& control) {
    ShowWindow(host.Handle(), SW_SHOW);
    control.HandleNeeded();
    Pump();
  }

  THostWindow host{nullptr};
};

// A 32-bit DIB section selected into a memory DC.
class TPixelCanvas {
 public:
  TPixelCanvas(int width, int height) : pixels_(width, height), width_(width) { Fill(0x00FF00FF); }
  TPixelCanvas(const TPixelCanvas&) = delete;
  TPixelCanvas& operator=(const TPixelCanvas&) = delete;

  HDC Dc() const { return pixels_.Dc(); }
  void Fill(COLORREF c) { pixels_.Fill(c); }
  // The pixel as a COLORREF (0x00BBGGRR).
  COLORREF At(int x, int y) const {
    GdiFlush();
    return pixels_.Pixel(x, y);
  }
  // How many pixels of a rectangle have the colour.
  int Count(const RECT& r, COLORREF c) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == c;
    return n;
  }
  // The leftmost and rightmost column in a row band holding the colour; -1 when none.
  std::pair<int, int> ColumnsWith(int top, int bottom, COLORREF c, int left = 0, int right = -1) const {
    if (right < 0) right = width_;
    int lo = -1, hi = -1;
    for (int x = left; x < right; ++x)
      for (int y = top; y < bottom; ++y)
        if (At(x, y) == c) {
          if (lo < 0) lo = x;
          hi = x;
          break;
        }
    return {lo, hi};
  }

 private:
  TPixelBitmap pixels_;
  int width_;
};

inline int CALLBACK CountTextOutRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM count) {
  if (record->iType == EMR_EXTTEXTOUTW || record->iType == EMR_EXTTEXTOUTA) ++*reinterpret_cast<int*>(count);
  return 1;
}

// Paints a control into an enhanced metafile and counts the text-out calls it
// recorded.
inline int TextOutsWhenPainted(TWinControl& control) {
  HDC screen = GetDC(nullptr);
  HDC emf = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
  control.PaintTo(emf, 0, 0);
  HENHMETAFILE recorded = CloseEnhMetaFile(emf);
  ReleaseDC(nullptr, screen);
  int count = 0;
  EnumEnhMetaFile(nullptr, recorded, CountTextOutRecord, &count, nullptr);
  DeleteEnhMetaFile(recorded);
  return count;
}

inline COLORREF Sys(int index) {
  return GetSysColor(index);
}

inline void Pump() {
  Application().ProcessMessages();
}

// Sends a key press as the keyboard would: WM_KEYDOWN (with the shift keys the
// keyboard state says are held) and WM_KEYUP.
inline void PressKey(HWND wnd, UINT vk, bool shift = false, bool ctrl = false) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  BYTE saved[256];
  std::copy(state, state + 256, saved);
  state[VK_SHIFT] = shift ? 0x80 : 0;
  state[VK_CONTROL] = ctrl ? 0x80 : 0;
  SetKeyboardState(state);
  SendMessageA(wnd, WM_KEYDOWN, vk, 1);
  SendMessageA(wnd, WM_KEYUP, vk, 0xC0000001);
  SetKeyboardState(saved);
}

// Gives a control the keyboard focus. Test programs run side by side share one
// desktop, so the host is brought to the front first, a few times if need be.
inline bool GiveFocus(TWinControl& control, HWND top) {
  for (int attempt = 0; attempt < 20 && !control.Focused(); ++attempt) {
    SetForegroundWindow(top);
    SetActiveWindow(top);
    control.SetFocus();
    Pump();
    if (!control.Focused()) Sleep(10);
  }
  return control.Focused();
}

inline void TypeChar(HWND wnd, char c) {
  SendMessageA(wnd, WM_CHAR, static_cast<unsigned char>(c), 1);
}

inline void Click(HWND wnd, int x, int y, WPARAM mk = 0) {
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON | mk, MAKELPARAM(x, y));
  SendMessageA(wnd, WM_LBUTTONUP, mk, MAKELPARAM(x, y));
}

}  // namespace cantava::test
