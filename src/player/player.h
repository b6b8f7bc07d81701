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

bool FindPlayer();
int GetPlaylist(TStringList* list);
bool PlayFile(std::string_view name, bool launchIfClosed);
bool PausePlay();
bool StopPlay();
bool NextTrack();
bool PrevTrack();
int GetPlayState();
bool GetTimes(int& lengthSec, int& positionMs);
int JumpToTime(int ms);

}  // namespace cantava
