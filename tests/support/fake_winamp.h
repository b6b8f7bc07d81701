#pragma once
// Winamp in the test's own process, behind the player link's seam: it answers
// from its fields, records every message it receives, and can write its
// playlist into a folder when asked to, as Winamp does.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "player/player_seam.h"
#include "player/winamp_ipc.h"
#include "support/test_paths.h"

namespace cantava::test {

struct TSent {
  std::uint32_t msg;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  bool operator==(const TSent&) const = default;
};

class TFakeWinamp : public TPlayerSeam {
 public:
  TWindowRef window = 0x1234;
  bool running = true;    // false: no window is found
  bool throwing = false;  // every send throws, as when the window goes away mid-call
  bool ownProcess = false;
  std::intptr_t playlistIndex = 0, playState = 1, lengthSec = 200, positionMs = 0, jumpAnswer = 0;
  // What the WM_USER messages without an answer of their own answer.
  std::intptr_t otherAnswer = 0;
  // Unset, the version and the folders answer otherAnswer; a folder is
  // answered as the address of its text. iniAnswer answers for the settings
  // folder instead, when set.
  std::optional<std::intptr_t> version;
  std::string m3uDir, iniDir;
  std::optional<std::intptr_t> iniAnswer;
  // When set, asked to write its playlist Winamp writes these entries into
  // WINAMP.M3U of that folder.
  const TTempDir* playlistDir = nullptr;
  std::vector<std::string> playlist;
  // The names 214 (wide) and 211 (narrow) answer, by entry; a missing entry
  // answers 0. The wide settings folder 1335 answers (empty: otherAnswer).
  std::map<std::uintptr_t, std::string> wideNames, narrowNames;
  std::string wideIniDir;
  // The system's ANSI code page as Latin-1: FromAnsi turns bytes of 0x80 and
  // up into their UTF-8, as a Western system decodes them.
  bool latin1 = false;

  std::vector<TSent> sent;
  std::vector<std::pair<std::string, std::string>> opened;
  std::map<int, std::string> shellFolders;
  std::map<std::string, std::string> environment;

  TWindowRef FindPlayerWindow() override { return running ? window : 0; }
  std::intptr_t Send(TWindowRef wnd, std::uint32_t msg, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
    if (throwing) throw std::runtime_error("the player's window went away mid-call");
    EXPECT_EQ(wnd, window);
    sent.push_back({msg, wParam, lParam});
    if (msg != winamp::kWmUser) return 0;
    switch (lParam) {
      case winamp::IpcGetVersion:
        return version ? *version : otherAnswer;
      case winamp::IpcWritePlaylist:
        WritePlaylist();
        return playlistIndex;
      case winamp::IpcIsPlaying:
        return playState;
      case winamp::IpcGetOutputTime:
        return wParam == 1 ? lengthSec : positionMs;
      case winamp::IpcJumpToTime:
        return jumpAnswer;
      case winamp::IpcGetM3uDirectory:
        return AddressOf(m3uDir);
      case winamp::IpcGetIniDirectory:
        return iniAnswer ? *iniAnswer : AddressOf(iniDir);
      case winamp::IpcGetIniDirectoryW:
        return AddressOf(wideIniDir);
      case winamp::IpcGetPlaylistFileW:
        return wideNames.count(wParam) ? AddressOf(wideNames[wParam]) : 0;
      case winamp::IpcGetPlaylistFile:
        return narrowNames.count(wParam) ? AddressOf(narrowNames[wParam]) : 0;
      default:
        return otherAnswer;
    }
  }
  void ShellOpen(std::string_view file, std::string_view params) override {
    opened.emplace_back(std::string(file), std::string(params));
  }
  bool IsOwnProcess(TWindowRef) override { return ownProcess; }
  ShortString TextAtAddress(std::intptr_t address) override {
    return ShortString(reinterpret_cast<const char*>(address));
  }
  // The fake keeps its wide answers as UTF-8 already.
  std::string WideTextAtAddress(std::intptr_t address) override {
    return std::string(reinterpret_cast<const char*>(address));
  }
  std::string FromAnsi(std::string_view text) override {
    if (!latin1) return std::string(text);
    std::string utf8;
    for (char c : text) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x80) {
        utf8.push_back(c);
      } else {
        utf8.push_back(static_cast<char>(0xC0 | (b >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (b & 0x3F)));
      }
    }
    return utf8;
  }
  std::string ShellFolder(int csidl) override { return shellFolders.count(csidl) ? shellFolders[csidl] : ""; }
  std::string EnvironmentValue(std::string_view name) override {
    auto it = environment.find(std::string(name));
    return it == environment.end() ? "" : it->second;
  }

  // How many WM_USER messages of a code arrived.
  std::size_t CountOf(std::intptr_t code) const {
    std::size_t n = 0;
    for (const TSent& s : sent) n += s.msg == winamp::kWmUser && s.lParam == code;
    return n;
  }
  // How many times a menu command arrived.
  int Commands(std::int32_t id) const {
    int n = 0;
    for (const TSent& s : sent)
      n += s.msg == winamp::kWmCommand && s.wParam == static_cast<std::uintptr_t>(id);
    return n;
  }
  // The positions jumped to, in milliseconds.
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

 private:
  std::intptr_t AddressOf(const std::string& text) const {
    return text.empty() ? otherAnswer : reinterpret_cast<std::intptr_t>(text.c_str());
  }
  void WritePlaylist() const {
    if (!playlistDir) return;
    std::string m3u = "#EXTM3U\r\n";
    for (const std::string& e : playlist) m3u += "#EXTINF:12,x\r\n" + e + "\r\n";
    playlistDir->Write("WINAMP.M3U", m3u);
  }
};

}  // namespace cantava::test
