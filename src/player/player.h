#pragma once
// The process-wide player link over Win32 that the lyrics window uses, and its
// functions by their plain names. Win32 only.
//
// Wiring: both entry points (Init and Dorun) connect Winamp's folder as soon
// as they have set it, before the first call:
// PlayerLink().ReadWinampDirFrom(WinampDir).
#include <string_view>

#include "player/player_link.h"

namespace cantava {

TPlayerLink& PlayerLink();

// Inline, so that a program carries only those it calls.
inline bool FindPlayer() {
  return PlayerLink().FindPlayer();
}
inline int GetPlaylist(TStringList* list) {
  return PlayerLink().GetPlaylist(list);
}
inline bool PlayFile(std::string_view name, bool launchIfClosed) {
  return PlayerLink().PlayFile(name, launchIfClosed);
}
inline bool PausePlay() {
  return PlayerLink().PausePlay();
}
inline bool StopPlay() {
  return PlayerLink().StopPlay();
}
inline bool NextTrack() {
  return PlayerLink().NextTrack();
}
inline bool PrevTrack() {
  return PlayerLink().PrevTrack();
}
inline int GetPlayState() {
  return PlayerLink().GetPlayState();
}
inline bool GetTimes(int& lengthSec, int& positionMs) {
  return PlayerLink().GetTimes(lengthSec, positionMs);
}
inline int JumpToTime(int ms) {
  return PlayerLink().JumpToTime(ms);
}

}  // namespace cantava
