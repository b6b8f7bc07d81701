/*
 * Forwards plain functions to one shared link, created on first use, so the folder set on it and
 * its last window lookup are common to all callers.
 */
#include "player/player.h"

#include "player/win32_player_seam.h"

namespace cantava {

TPlayerLink& PlayerLink() {
  // Declared before the link, which keeps a reference to it: statics are destroyed in reverse
  // order, so the seam outlives the link.
  static TWin32PlayerSeam seam;
  static TPlayerLink link(seam);
  return link;
}

bool FindPlayer() {
  return PlayerLink().FindPlayer();
}
int GetPlaylist(TStringList* list) {
  return PlayerLink().GetPlaylist(list);
}
bool PlayFile(std::string_view name, bool launchIfClosed) {
  return PlayerLink().PlayFile(name, launchIfClosed);
}
bool PausePlay() {
  return PlayerLink().PausePlay();
}
bool StopPlay() {
  return PlayerLink().StopPlay();
}
bool NextTrack() {
  return PlayerLink().NextTrack();
}
bool PrevTrack() {
  return PlayerLink().PrevTrack();
}
int GetPlayState() {
  return PlayerLink().GetPlayState();
}
bool GetTimes(int& lengthSec, int& positionMs) {
  return PlayerLink().GetTimes(lengthSec, positionMs);
}
int JumpToTime(int ms) {
  return PlayerLink().JumpToTime(ms);
}

}  // namespace cantava
