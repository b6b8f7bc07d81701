// cantava-look: what a user sees first, opened on its own for a screenshot.
// Usage: cantava-look --preferences display|lyrics|credits [--exit-after MS]
//        cantava-look --window [--images] [--exit-after MS]
// --window writes a song with twelve stamped lines into a scratch folder,
// answers the window's questions to Winamp in process, and prints one line
// about the window's layout (size, buttons, rows shown, scroll bar); it exits
// 1 when the default window cannot show the whole lyric without scrolling.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "player/player_link.h"
#include "player/player_seam.h"
#include "player/winamp_ipc.h"
#include "prefs/setup_win32.h"
#include "settings/globals.h"
#include "settings/profile.h"
#include "settings/screen_size.h"
#include "settings/settings.h"
#include "tablist/tablist.h"
#include "ui/application_win32.h"
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"
#include "ui/scaling.h"
#include "util/command_args.h"
#include "window/showlyr.h"

using namespace cantava;

namespace {

// Exit code 2 keeps a wrong command line apart from 1, which stands for a failed layout check or
// an exception.
int Usage() {
  std::fprintf(stderr,
               "usage: cantava-look --preferences display|lyrics|credits [--exit-after MS]\n"
               "       cantava-look --window [--images] [--exit-after MS]\n");
  return 2;
}

// A scratch folder that stands for Winamp's, removed with its files at the end.
class TScratch {
 public:
  // GetTempPathA answers a path that ends in a backslash, so the name is appended directly. The
  // process ID gives two runs at the same time separate folders.
  TScratch() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    dir_ = std::string(base) + "cantava-look-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(dir_.c_str(), nullptr);
  }
  // RemoveDirectoryA only removes an empty folder, so the files go first. A file made in the
  // folder without being listed in files_ would keep the folder on disk.
  ~TScratch() {
    for (const std::string& f : files_) DeleteFileA(f.c_str());
    RemoveDirectoryA(dir_.c_str());
  }
  const std::string& Dir() const { return dir_; }
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path is handed out. Binary mode keeps the zero bytes and CR LF pairs as given.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + name;
    std::ofstream(path, std::ios::binary) << bytes;
    files_.push_back(path);
    return path;
  }
  // Lists a file for removal without creating it, for files that other code may write later. If it
  // never appears, the failed DeleteFileA is ignored.
  std::string File(const std::string& name) {
    files_.push_back(dir_ + name);
    return dir_ + name;
  }

 private:
  std::string dir_;
  std::vector<std::string> files_;
};

// Winamp playing the first entry of its playlist, at a fixed second.
class TStandInWinamp : public TPlayerSeam {
 public:
  // In milliseconds, like the answer Winamp gives for the output time in mode 0.
  std::intptr_t positionMs = 0;
  TWindowRef FindPlayerWindow() override { return 0x1234; }
  // The question is in lParam and its argument in wParam. Output time has two modes with different
  // units: 1 asks for the track length in seconds, here 60, and the other for the position in
  // milliseconds. Questions not listed get 0, which as a playlist index is the first entry.
  std::intptr_t Send(TWindowRef, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override {
    if (msg != winamp::kWmUser) return 0;
    switch (lParam) {
      case winamp::IpcIsPlaying:
        return 1;
      case winamp::IpcGetOutputTime:
        return wParam == 1 ? 60 : positionMs;
      default:
        return 0;
    }
  }
  void ShellOpen(std::string_view, std::string_view) override {}
  bool IsOwnProcess(TWindowRef) override { return false; }
  ShortString TextAtAddress(std::intptr_t) override { return {}; }
};

// A Lyrics3 v2 field is its ID, a five-digit byte count and the data: Field("IND", "11") gives
// "IND0000211". The data must stay below 100000 bytes to fit the five digits.
std::string Field(const std::string& id, const std::string& data) {
  char size[8];
  std::snprintf(size, sizeof size, "%05u", static_cast<unsigned>(data.size()));
  return id + size + data;
}

// Cuts first and then fills with NUL bytes, so the result has exactly the given width: "Morning
// Light" at width 30 is 13 characters and 17 NULs.
std::string Padded(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, '\0');
  return out;
}

// Low byte first, as BMP headers need: 54 becomes 36 00 00 00 in hex.
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit picture: a sky from warm to deep blue with a sun low on it.
std::string SunsetBitmap(int w, int h) {
  // BMP rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and gets 16; a
  // width of 320 needs 960 and gets no padding.
  const int row = (w * 3 + 3) & ~3;
  std::string bmp = "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, so it is also the offset of the
  // pixels written further down.
  Put32(bmp, static_cast<std::uint32_t>(54 + row * h));
  Put32(bmp, 0);
  Put32(bmp, 54);
  Put32(bmp, 40);
  Put32(bmp, static_cast<std::uint32_t>(w));
  Put32(bmp, static_cast<std::uint32_t>(h));
  // Two 16-bit fields in one little-endian write: one plane in the low half, 24 bits per pixel in
  // the high half.
  Put32(bmp, 1 | (24 << 16));
  // Compression, image size, the two resolutions and the two colour counts. Zero means
  // uncompressed, and then the image size may be zero too.
  for (int i = 0; i < 6; ++i) Put32(bmp, 0);
  for (int y = 0; y < h; ++y) {  // bottom row first
    // Runs from 0 in the bottom row to 255 in the top row, so h must be greater than 1. The sky
    // goes from (255, 140, 60) at the bottom to (128, 55, 230) at the top.
    const int t = y * 255 / (h - 1);
    for (int x = 0; x < w; ++x) {
      // Since y counts from the bottom, h / 3 puts the sun in the lower part. At a height of 200
      // its centre is at row 66 and its radius is 33.
      const int dx = x - w / 2, dy = y - h / 3;
      const bool sun = dx * dx + dy * dy < (h / 6) * (h / 6);
      const int r = sun ? 255 : 255 - t / 2, g = sun ? 236 : 140 - t / 3, b = sun ? 150 : 60 + t * 2 / 3;
      // BMP stores each pixel as blue, green, red.
      bmp += static_cast<char>(std::min(255, b));
      bmp += static_cast<char>(std::max(0, g));
      bmp += static_cast<char>(r);
    }
    bmp.append(static_cast<std::size_t>(row - w * 3), '\0');
  }
  return bmp;
}

// MPEG frame headers with filler, a Lyrics3 v2.00 tag of twelve stamped lines
// and an ID3v1 record.
std::string StampedSong() {
  // Ten frames of 417 bytes, the unpadded length of a 128 kbit/s MPEG-1 Layer III frame at 44.1
  // kHz, which is what the three header bytes announce. The mask 0x7F keeps 0xFF out of the
  // filler, so no false frame sync can arise there.
  std::string audio(4170, '\0');
  for (std::size_t i = 0; i < audio.size(); ++i) {
    const std::size_t k = i % 417;
    audio[i] = k == 0 ? '\xFF' : k == 1 ? '\xFB' : k == 2 ? '\x90' : static_cast<char>((i * 37 + 11) & 0x7F);
  }
  static const char* const kLines[] = {
      "Morning light across the floor", "Coffee steaming by the door",    "Every window, every pane",
      "Humming softly in the rain",     "Sing it, sing it, let it play",  "Words that follow where you stay",
      "Line by line the lyrics glow",   "Right in time with every note",  "Here the chorus comes again",
      "Softly, softly, till the end",   "Morning light, goodbye for now", "See you when the day is through",
  };
  std::string lyrics;
  for (int i = 0; i < 12; ++i) {
    char stamp[16];
    // Stamps run from 00:00 to 00:44 in steps of four seconds, so the minutes can stay fixed. More
    // than fifteen lines would need them computed.
    std::snprintf(stamp, sizeof stamp, "[00:%02d]", i * 4);
    if (i) lyrics += "\r\n";
    lyrics += std::string(stamp) + kLines[i];
  }
  const std::string fields = Field("IND", "11") + Field("LYR", lyrics) + Field("AUT", "Ada Cantor") +
                             Field("IMG",
                                   "sunset.bmp||Sunset over the bay||[00:00]\r\n"
                                   "dusk.bmp||Dusk||[00:40]");
  char size[8];
  // The stated size counts the 11 bytes of "LYRICSBEGIN" and the fields, but neither these six
  // digits nor the closing "LYRICS200".
  std::snprintf(size, sizeof size, "%06u", static_cast<unsigned>(fields.size() + 11));
  std::string id3 = "TAG" + Padded("Morning Light", 30) + Padded("The Cantava Singers", 30) +
                    Padded("Demo Sessions", 30) + Padded("2026", 4) + Padded("Cantava look", 30);
  // The genre byte completes the record: 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. An ID3v1
  // record is found by its distance from the end of the file, so it must come last, with the
  // Lyrics3 tag right before it.
  id3 += '\x0c';
  return audio + "LYRICSBEGIN" + fields + size + "LYRICS200" + id3;
}

// With zero or a negative time no timer is made and the window stays until the user closes it. The
// handler is set before the timer is enabled.
void QuitAfter(TForm& form, int ms, std::function<void()> quit) {
  if (ms <= 0) return;
  TTimer& timer = MakeComponent<TTimer>(form);
  timer.SetInterval(static_cast<unsigned>(ms));
  timer.OnTimer = [quit = std::move(quit)](TComponent*) { quit(); };
  timer.SetEnabled(true);
}

// The settings as a first run leaves them: the file's defaults, and the fonts
// the lyrics window fills in when it is first opened.
void FirstRunSettings(TScratch& scratch) {
  // The path lies in the new scratch folder, where no such file exists yet, so reading it yields
  // defaults and leaves the user's own settings alone. It must be set before ReadSettings uses it.
  IniFileName = scratch.File("plugin.ini");
  Settings = TLyricsSettings{};
  ReadSettings(Settings, TProfileSection(IniFileName, kSettingsSection), SystemScreenSize());
}

int Preferences(const std::string& page, int exitAfter) {
  TScratch scratch;
  FirstRunSettings(scratch);
  {
    // This block has to run before LoadFrom, or the dialog would show empty fonts.
    TComponent owner;
    MakeComponent<TLyricsForm>(owner);  // fills the empty font settings from its controls
  }
  TSetupForm dialog(nullptr);
  dialog.LoadFrom(Settings);
  // Display is the fallback; main has already refused other page names.
  TTabSheet* sheet = page == "lyrics"    ? dialog.LyricsPage
                     : page == "credits" ? dialog.Credits
                                         : dialog.Display;
  dialog.NB->SetActivePage(sheet);
  // Setting a modal result is what ends ShowModal, which otherwise blocks until the user closes
  // the dialog.
  QuitAfter(dialog, exitAfter, [&dialog] { dialog.SetModalResult(mrCancel); });
  dialog.ShowModal();
  return 0;
}

int Window(bool images, int exitAfter) {
  TScratch scratch;
  FirstRunSettings(scratch);
  WinampDir = scratch.Dir();
  RunAsPlugin = true;
  const std::string song = scratch.Write("Morning Light.mp3", StampedSong());
  scratch.Write("sunset.bmp", SunsetBitmap(320, 200));
  scratch.Write("dusk.bmp", SunsetBitmap(200, 320));
  scratch.Write("WINAMP.M3U", song + "\r\n");
  TStandInWinamp winamp;
  // Line six is stamped 00:20 and line seven 00:24, so 20250 ms falls within the sixth.
  winamp.positionMs = 20 * 1000 + 250;  // the sixth line is sung
  TPlayerLink link(winamp);
  link.ReadWinampDirFrom(WinampDir);

  // Declared after scratch, winamp and link, so it is destroyed before them, while the form's
  // player link and files still exist.
  TComponent owner;
  TLyricsForm& form = MakeComponent<TLyricsForm>(owner);
  form.SetPlayer(link);
  form.SetBounds(Settings.Screen_x, Settings.Screen_y, Settings.Screen_xs, Settings.Screen_ys);
  form.Show();
  LyricsForm = &form;
  if (form.PollPlayer()) form.RefreshTrack(false);
  if (images) {
    form.NB->SetActivePage(form.ImagesPage);
    // Called directly, so the page change does not depend on SetActivePage raising the event.
    form.NBChange(form.NB);
  }
  // Handles the pending messages first, so that the measurements below see the window after its
  // layout.
  Application().ProcessMessages();

  const int rows = form.Lyrics->Items().Count() > 0 ? static_cast<int>(form.Lyrics->Items().Count()) : 0;
  // Integer division counts full rows only: 200 pixels at 16 per row give 12. The lower bound of 1
  // prevents a division by zero.
  const int shown = form.Lyrics->ClientHeight() / std::max(1, form.Lyrics->ItemHeight());
  const bool scrollBar = form.Lyrics->ScrollbarShown();
  const TRect bar = form.ImageNamePanel->ClientRect();
  const bool barInside = form.NextImageBtn->Left() + form.NextImageBtn->Width() <= bar.Right &&
                         form.NextImageBtn->Top() + form.NextImageBtn->Height() <= bar.Bottom &&
                         form.ImageName->Width() > 0;
  std::printf("window: images bar %s\n", barInside ? "inside" : "cut");
  std::printf("window: %d ppi, screen %dx%d, window %dx%d, buttons %dx%d, %d lines, %d rows shown, %s\n",
              ScreenPixelsPerInch(), Screen().Width(), Screen().Height(), form.Width(), form.Height(),
              form.ButtonWidth(), form.ButtonHeight(), rows, shown,
              scrollBar ? "scroll bar" : "no scroll bar");
  // Makes the report readable at once when output is redirected, though the window may stay open
  // for long.
  std::fflush(stdout);
  // Judged before the message loop, so resizing the window later does not change the exit code.
  // The 12 must match the number of lines in StampedSong.
  const bool whole = rows == 12 && shown >= 12 && !scrollBar && barInside;

  bool done = false;
  QuitAfter(form, exitAfter, [&done] { done = true; });
  TTimer& poll = MakeComponent<TTimer>(form);
  poll.SetInterval(200);
  poll.OnTimer = [&](TComponent*) {
    if (LyricsForm && form.PollPlayer()) form.RefreshTrack(false);
  };
  poll.SetEnabled(true);
  // The condition is checked again only after a message has been handled. The 200 ms poll timer
  // keeps messages coming, so the loop soon notices done or a cleared LyricsForm.
  while (!done && LyricsForm) {
    MSG msg;
    // GetMessageA answers 0 for WM_QUIT and -1 on an error; both end the loop.
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Cleared before the owner goes out of scope, so the global never points to a destroyed form.
  LyricsForm = nullptr;
  return whole ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const char* exitAfter = ArgValue(argc, argv, "--exit-after");
    // A missing or non-numeric value gives 0, which leaves the window open.
    const int ms = exitAfter ? std::atoi(exitAfter) : 0;
    if (const char* page = ArgValue(argc, argv, "--preferences")) {
      const std::string p = page;
      if (p != "display" && p != "lyrics" && p != "credits") return Usage();
      return Preferences(p, ms);
    }
    if (HasArg(argc, argv, "--window")) return Window(HasArg(argc, argv, "--images"), ms);
    return Usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cantava-look: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "cantava-look: unknown failure\n");
    return 1;
  }
}
