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
#include "support/fake_winamp.h"
#include "support/test_paths.h"
#include "ui/application_win32.h"
#include "ui/forms_win32.h"
#include "window/showlyr.h"

namespace cantava {
namespace {

using test::TFakeWinamp;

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
