// A track change in the lyrics window, from the reload to the repainted
// window: a song with a .LRC beside it, the scroll bar of the lyrics list on
// (HideSB 0, the setting a missing plugin.ini gives). A Winamp stand-in in
// the same process answers the player link. Run under Wine with the null and
// the X11 driver (tests/bench/run_win32_benches.sh).
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "player/player_link.h"
#include "player/winamp_ipc.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/fake_winamp.h"
#include "support/test_paths.h"
#include "tablist/tablist.h"
#include "tags/tag_fixture.h"
#include "ui/application_win32.h"
#include "util/text_encoding.h"
#include "win32_timing.h"
#include "window/showlyr.h"

using namespace cantava;

namespace {

// How the lines of a lyric file are written.
enum class TLrcText { Ascii, Utf8Latin, Utf8Hebrew, Cp1255Hebrew };

// A stamped .LRC of wide lines (about 45 characters after the stamp): in
// ASCII, or Hebrew words in UTF-8 or in code page 1255 (which the window
// detects).
std::string LrcOf(int lines, TLrcText kind = TLrcText::Ascii) {
  std::string text = "[ar:The band]\r\n[ti:The song]\r\n";
  for (int i = 0; i < lines; ++i) {
    std::string words;
    if (kind == TLrcText::Ascii) {
      words = "Words of line " + std::to_string(i + 1) + " that run across the list";
      words.resize(45, '.');
    } else if (kind == TLrcText::Utf8Latin) {
      // Accented Latin: letters every system's code page has, so earlier
      // builds drew the same glyphs.
      words = "Caf\xC3\xA9 d\xC3\xA9j\xC3\xA0 vu, na\xC3\xAFve se\xC3\xB1or, line " + std::to_string(i + 1);
    } else {
      words = "\xD7\xA9\xD7\x95\xD7\xA8\xD7\x94 " + std::to_string(i + 1) +
              " \xD7\xA9\xD7\x9C \xD7\x94\xD7\xA9\xD7\x99\xD7\xA8 \xD7\x94\xD7\x96\xD7\x94 "
              "\xD7\xA2\xD7\x95\xD7\x91\xD7\xA8\xD7\xAA \xD7\x90\xD7\xAA "
              "\xD7\x94\xD7\xA8\xD7\xA9\xD7\x99\xD7\x9E\xD7\x94";
      if (kind == TLrcText::Cp1255Hebrew) words = Utf8ToCodePage(words, 1255);
    }
    text += test::StampText(i * 199 / lines) + words + "\r\n";
  }
  return text;
}

// The window as Init opens it, over a folder that stands for Winamp's.
class TOpenWindow {
 public:
  explicit TOpenWindow(int lines, TLrcText kind = TLrcText::Ascii) : link_(winamp_) {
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
    dir_.Write("song.lrc", LrcOf(lines, kind));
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
    // 1,000 lines of accented Latin in UTF-8, and of Hebrew, decoded from
    // UTF-8 or from code page 1255 after detecting it.
    const std::pair<TLrcText, const char*> scripts[] = {{TLrcText::Utf8Latin, "LatinUtf8"},
                                                        {TLrcText::Utf8Hebrew, "Utf8"},
                                                        {TLrcText::Cp1255Hebrew, "Cp1255Detected"}};
    for (const auto& [kind, name] : scripts) {
      auto window = std::make_shared<TOpenWindow>(1000, kind);
      window->ChangeTrack();
      if (window->Lines() != 1000u) {
        std::printf("the song's 1000 %s lines did not load (%zu)\n", name, window->Lines());
        return 2;
      }
      run.Add({std::string("TrackChange_") + name + "Lrc1000Lines_ScrollBarOn",
               [window] { window->ChangeTrack(); }, 50.0});
    }
    return run.RunAll();
  } catch (...) {
    std::printf("the benchmark stopped on an error\n");
    return 2;
  }
}
