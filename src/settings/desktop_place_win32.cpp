/*
 * Gathers the full rectangles of the present monitors and the work area of the one nearest the
 * saved window, then leaves the decision to PlaceOnScreen.
 */
#include "settings/desktop_place_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cantava {

namespace {

TDesktopRect DesktopRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM out) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<TDesktopRect>*>(out)->push_back(DesktopRect(info.rcMonitor));
  // FALSE would end the enumeration, so a monitor whose query fails is merely left out.
  return TRUE;
}

}  // namespace

TWindowPlace PlaceOnThisDesktop(const TWindowPlace& saved) {
  std::vector<TDesktopRect> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  // The sums are made in 64 bits and clamped: Left 2147483647 with Width 100 gives 2147483647
  // instead of overflowing.
  auto edge = [](std::int64_t v) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  const RECT r{saved.Left, saved.Top, edge(std::int64_t{saved.Left} + saved.Width),
               edge(std::int64_t{saved.Top} + saved.Height)};
  MONITORINFO nearest{};
  nearest.cbSize = sizeof nearest;
  // If the query fails, the primary monitor's work area stands in.
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &nearest))
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &nearest.rcWork, 0);
  return PlaceOnScreen(saved, monitors, DesktopRect(nearest.rcWork));
}

}  // namespace cantava
