#pragma once
// The player link's seam over user32 and shell32. Win32 only.
#include <string>
#include <utility>

#include "player/player_seam.h"
#include "player/winamp_ipc.h"

namespace cantava {

class TWin32PlayerSeam final : public TPlayerSeam {
 public:
  // Winamp can be started with another window class (/CLASS=); a link may
  // follow such a player by naming its class.
  explicit TWin32PlayerSeam(std::string windowClass = winamp::kWindowClass)
      : window_class_(std::move(windowClass)) {}

  TWindowRef FindPlayerWindow() override;
  std::intptr_t Send(TWindowRef wnd, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;
  void ShellOpen(std::string_view file, std::string_view params) override;
  bool IsOwnProcess(TWindowRef wnd) override;
  ShortString TextAtAddress(std::intptr_t address) override;
  std::string WideTextAtAddress(std::intptr_t address) override;
  std::string FromAnsi(std::string_view text) override;
  std::string ToAnsiName(std::string_view utf8) override;
  std::string ShellFolder(int csidl) override;
  std::string EnvironmentValue(std::string_view name) override;

 private:
  std::string window_class_;
};

}  // namespace cantava
