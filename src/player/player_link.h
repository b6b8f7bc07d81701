#pragma once
// The player link: Winamp's main window is looked up again by every call, so
// the link follows Winamp being started, closed and restarted. Failures come
// back as results: false, -1 (Winamp not running), -2 (no playlist file, or a
// refused jump).
#include <cstdint>
#include <string>
#include <string_view>

#include "player/player_seam.h"
#include "util/bounded_string.h"
#include "util/string_list.h"

namespace cantava {

class TPlayerLink {
 public:
  explicit TPlayerLink(TPlayerSeam& seam) : seam_(seam) {}
  TPlayerLink(const TPlayerLink&) = delete;
  TPlayerLink& operator=(const TPlayerLink&) = delete;

  // Winamp's folder, with a trailing backslash: either a copy of dir, or read
  // at every use from a variable that outlives the link (the entry points'
  // `WinampDir`).
  void SetWinampDir(std::string_view dir);
  void ReadWinampDirFrom(const ShortString& dir) { dir_ = &dir; }
  const ShortString& WinampDir() const { return *dir_; }

  // True when a window of Winamp's class exists; PlayerWnd and PlayerFound
  // keep the outcome until the next call.
  bool FindPlayer();
  TWindowRef PlayerWnd() const { return player_wnd_; }
  bool PlayerFound() const { return player_found_; }

  // Has Winamp write its playlist; list (cleared first) gets every line of the
  // file. Answers the current entry's number, -1 when Winamp is not running or
  // has no playlist, -2 when neither playlist file can be opened.
  int GetPlaylist(TStringList* list);
  // Replaces Winamp's playlist by Name and starts it; with Winamp closed and
  // launchIfClosed, starts Winamp (or the file's own program) on it.
  bool PlayFile(std::string_view name, bool launchIfClosed);
  bool PausePlay();
  bool StopPlay();
  bool NextTrack();
  bool PrevTrack();
  // -1 when Winamp is not running, else its answer (0 stopped).
  int GetPlayState();
  // False with both 0 when Winamp is not running.
  bool GetTimes(int& lengthSec, int& positionMs);
  // -1 when Winamp is not running, -2 when it refused the jump.
  int JumpToTime(int ms);
  // The settings folder Winamp reports (IPC_GETINIDIRECTORY), as it reports
  // it. Empty when Winamp is not running, is older than 2.90, answers 0 or 1,
  // or runs in another process: its answer is an address in its own memory.
  ShortString SettingsFolder();

 private:
  std::intptr_t Send(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
  bool Command(std::int32_t id);
  // dir ends in its separator.
  bool ReadPlaylistFrom(std::string_view dir, TStringList* list);
  bool ReadPlaylistFromReportedFolder(TStringList* list);
  bool ReadPlaylistFromUserFolders(TStringList* list);
  ShortString ReportedFolder(std::int32_t code);
  // UTF-8 of a wide answer's text; empty when Winamp answers 0 or 1.
  std::string ReportedWideText(std::intptr_t wParam, std::int32_t code);
  void NameEntriesFromPlayer(int index, TStringList* list);

  TPlayerSeam& seam_;
  ShortString own_dir_;
  const ShortString* dir_ = &own_dir_;
  TWindowRef player_wnd_ = 0;
  bool player_found_ = false;
};

}  // namespace cantava
