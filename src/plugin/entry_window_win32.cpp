#include "plugin/entry_window_win32.h"

#include <algorithm>
#include <vector>

#include "settings/globals.h"
#include "settings/settings.h"
#include "settings/settings_exchange.h"
#include "settings/window_place.h"
#include "window/showlyr.h"

namespace cantava {

std::unique_ptr<TForm> HiddenMainForm;

namespace {

TDesktopRect DesktopRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM out) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info))
    reinterpret_cast<std::vector<TDesktopRect>*>(out)->push_back(DesktopRect(info.rcMonitor));
  return TRUE;
}

// The saved place on the monitors there are now.
TWindowPlace PlaceOnThisDesktop(const TWindowPlace& saved) {
  std::vector<TDesktopRect> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  auto edge = [](std::int64_t v) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  const RECT r{saved.Left, saved.Top, edge(std::int64_t{saved.Left} + saved.Width),
               edge(std::int64_t{saved.Top} + saved.Height)};
  MONITORINFO nearest{};
  nearest.cbSize = sizeof nearest;
  if (!GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &nearest))
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &nearest.rcWork, 0);
  return PlaceOnScreen(saved, monitors, DesktopRect(nearest.rcWork));
}

}  // namespace

void OpenLyricsWindow() {
  // From here on the window's thread reads the settings; a dialog on another
  // thread hands its edits over.
  ClaimSettings();
  HiddenMainForm = MakeHiddenMainForm();
  LyricsForm = &MakeComponent<TLyricsForm>(*HiddenMainForm);
  const TWindowPlace place =
      PlaceOnThisDesktop({Settings.Screen_x, Settings.Screen_y, Settings.Screen_xs, Settings.Screen_ys});
  LyricsForm->SetBounds(place.Left, place.Top, place.Width, place.Height);
}

void FreeWindows() noexcept {
  try {
    // The lyrics window is owned by the hidden form: a window that is still
    // open, or released but not yet destroyed, goes with it (and saves).
    HiddenMainForm.reset();
  } catch (...) {
    Application().HandleException();
  }
  LyricsForm = nullptr;
  ReleaseSettings();
  Application().Shutdown();
}

}  // namespace cantava
