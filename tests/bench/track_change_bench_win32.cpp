// A track change in the lyrics window, from the reload to the repainted
// window: a song with a .LRC beside it, the scroll bar of the lyrics list on
// (HideSB 0, the setting a missing plugin.ini gives). A Winamp stand-in in
// the same process answers the player link. Run under Wine with the null and
// the X11 driver (tests/bench/run_win32_benches.sh).
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "player/player_link.h"
#include "player/winamp_ipc.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/fake_winamp.h"
#include "support/test_paths.h"
#include "tablist/tablist.h"
#include "tags/tag_fixture.h"
#include "ui/application_win32.h"
#include "win32_timing.h"
#include "window/showlyr.h"

using namespace cantava;

namespace {

// A stamped .LRC of wide lines (about 45 characters after the stamp).
std::string LrcOf(int lines) {
  std::string text = "[ar:The band]\r\n[ti:The song]\r\n";
  for (int i = 0; i < lines; ++i) {
    std::string words = "Words of line " + std::to_string(i + 1) + " that run across the list";
    words.resize(45, '.');
    text += test::StampText(i * 199 / lines) + words + "\r\n";
  }
  return text;
}

// The same in Hebrew, UTF-8 with its signature: lines that read right to
// left, with a number in each.
std::string HebrewLrcOf(int lines) {
  std::string text = "\xEF\xBB\xBF[ar:The band]\r\n[ti:The song]\r\n";
  for (int i = 0; i < lines; ++i) {
    std::string words = "\u05de\u05d9\u05dc\u05d9\u05dd \u05e9\u05dc \u05e9\u05d5\u05e8\u05d4 " +
                        std::to_string(i + 1) +
                        " \u05e9\u05e2\u05d5\u05d1\u05e8\u05d5\u05ea \u05dc\u05e8\u05d5\u05d7\u05d1 "
                        "\u05d4\u05e8\u05e9\u05d9\u05de\u05d4 \u05db\u05d5\u05dc\u05d4";
    text += test::StampText(i * 199 / lines) + words + "\r\n";
  }
  return text;
}

// The window as Init opens it, over a folder that stands for Winamp's.
class TOpenWindow {
 public:
  explicit TOpenWindow(int lines, bool hebrew = false) : link_(winamp_) {
    Settings = TLyricsSettings{};
    Settings.Screen_x = 20;
    Settings.Screen_y = 20;
    Settings.Screen_xs = 500;
    Settings.Screen_ys = 600;
    Settings.HideSB = false;
    WinampDir = dir_.Path();
    IniFileName = dir_.File("plugin.ini");
    RunAsPlugin = true;
    winamp_.positionMs = 1000;
    link_.SetWinampDir(dir_.Path());
    const std::string song = dir_.Write("song.mp3", test::FakeAudio(4170));
    dir_.Write("song.lrc", hebrew ? HebrewLrcOf(lines) : LrcOf(lines));
    dir_.Write("WINAMP.M3U", song + "\r\n");
    form_ = &MakeComponent<TLyricsForm>(owner_);
    form_->SetPlayer(link_);
    form_->SetBounds(Settings.Screen_x, Settings.Screen_y, Settings.Screen_xs, Settings.Screen_ys);
    form_->Show();
    LyricsForm = form_;
    Application().ProcessMessages();
  }
  ~TOpenWindow() {
    LyricsForm = nullptr;
    Application().ProcessMessages();
  }
  TOpenWindow(const TOpenWindow&) = delete;
  TOpenWindow& operator=(const TOpenWindow&) = delete;

  // A reload of the playing track, until the window has painted it.
  void ChangeTrack() {
    form_->RefreshTrack(false);
    UpdateWindow(form_->Handle());
    GdiFlush();
  }
  std::size_t Lines() const { return form_->Lyrics->Items().Count(); }

 private:
  test::TTempDir dir_;
  test::TFakeWinamp winamp_;  // the first playlist entry plays, 200 s long, at 1 s
  TPlayerLink link_;
  TComponent owner_;
  TLyricsForm* form_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  try {
    bench::TTimingRun run(argc, argv);
    for (int lines : {152, 1000}) {
      auto window = std::make_shared<TOpenWindow>(lines);
      window->ChangeTrack();
      if (window->Lines() != static_cast<std::size_t>(lines)) {
        std::printf("the song's %d lines did not load (%zu)\n", lines, window->Lines());
        return 2;
      }
      run.Add({"TrackChange_Lrc" + std::to_string(lines) + "WideLines_ScrollBarOn",
               [window] { window->ChangeTrack(); }, lines == 1000 ? 50.0 : 0.0});
    }
    auto hebrew = std::make_shared<TOpenWindow>(1000, true);
    hebrew->ChangeTrack();
    if (hebrew->Lines() != 1000) {
      std::printf("the Hebrew song's 1000 lines did not load (%zu)\n", hebrew->Lines());
      return 2;
    }
    run.Add({"TrackChange_Lrc1000Utf8HebrewLines_ScrollBarOn", [hebrew] { hebrew->ChangeTrack(); }, 50.0});
    return run.RunAll();
  } catch (...) {
    std::printf("the benchmark stopped on an error\n");
    return 2;
  }
}
