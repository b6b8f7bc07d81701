#pragma once
// The lyrics window in process: a fake Winamp answers the player link, songs
// are generated files in a folder of their own that stands for Winamp's, and
// the window is driven through its poll, handlers and keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/player_link.h"
#include "player/winamp_ipc.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/test_paths.h"
#include "ui/application_win32.h"
#include "ui/forms_win32.h"
#include "window/showlyr.h"

namespace cantava {
namespace {

// Winamp in the same process: it answers from its fields and records the
// messages it receives.
class TFakeWinamp : public TPlayerSeam {
 public:
  bool running = true;
  bool throwing = false;
  std::intptr_t playlistIndex = 0, playState = 1, lengthSec = 200, positionMs = 0;
  struct TSent {
    std::uint32_t msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };
  std::vector<TSent> sent;

  TWindowRef FindPlayerWindow() override { return running ? 0x1234 : 0; }
  std::intptr_t Send(TWindowRef, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override {
    if (throwing) throw std::runtime_error("the player's window went away mid-call");
    sent.push_back({msg, wParam, lParam});
    if (msg != winamp::kWmUser) return 0;
    switch (lParam) {
      case winamp::IpcWritePlaylist:
        return playlistIndex;
      case winamp::IpcIsPlaying:
        return playState;
      case winamp::IpcGetOutputTime:
        return wParam == 1 ? lengthSec : positionMs;
      default:
        return 0;
    }
  }
  void ShellOpen(std::string_view, std::string_view) override {}
  bool IsOwnProcess(TWindowRef) override { return false; }
  ShortString TextAtAddress(std::intptr_t) override { return {}; }

  int Commands(std::int32_t id) const {
    int n = 0;
    for (const TSent& s : sent)
      n += s.msg == winamp::kWmCommand && s.wParam == static_cast<std::uintptr_t>(id);
    return n;
  }
  std::vector<std::uintptr_t> Jumps() const {
    std::vector<std::uintptr_t> ms;
    for (const TSent& s : sent)
      if (s.msg == winamp::kWmUser && s.lParam == winamp::IpcJumpToTime) ms.push_back(s.wParam);
    return ms;
  }
  // The text PlayFile spelled out character by character.
  std::string PlayedFile() const {
    std::string name;
    for (const TSent& s : sent)
      if (s.msg == winamp::kWmUser && s.lParam == winamp::IpcPlayFile && s.wParam != 0)
        name += static_cast<char>(s.wParam);
    return name;
  }
};

class TWindowFixture : public ::testing::Test {
 protected:
  TWindowFixture() : link(winamp) {
    Settings = TLyricsSettings{};
    Settings.Screen_x = 10;
    Settings.Screen_y = 10;
    Settings.Screen_xs = 500;
    Settings.Screen_ys = 600;
    WinampDir = dir.Path();
    IniFileName = dir.File("plugin.ini");
    RunAsPlugin = true;
    AutoFullScreenDone = false;
    // The link learns Winamp's folder as the entries wire it: from WinampDir.
    link.ReadWinampDirFrom(WinampDir);
  }
  ~TWindowFixture() override {
    LyricsForm = nullptr;
    Application().ProcessMessages();
  }

  TLyricsForm& Open() {
    form = &MakeComponent<TLyricsForm>(owner);
    form->SetPlayer(link);
    form->SetBounds(Settings.Screen_x, Settings.Screen_y, Settings.Screen_xs, Settings.Screen_ys);
    form->Show();
    LyricsForm = form;
    return *form;
  }
  // One tick of the host at a position in seconds.
  void TickAt(int seconds) {
    winamp.positionMs = seconds * 1000 + 250;
    if (form->PollPlayer()) form->RefreshTrack(false);
  }

  test::TTempDir dir;
  TFakeWinamp winamp;
  TPlayerLink link;
  TComponent owner;
  TLyricsForm* form = nullptr;
};

}  // namespace
}  // namespace cantava
