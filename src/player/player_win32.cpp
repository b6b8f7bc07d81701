/*
 * Builds the process's one player link on first use, its seam first.
 */
#include "player/player.h"

#include "player/win32_player_seam.h"

namespace cantava {

TPlayerLink& PlayerLink() {
  static TWin32PlayerSeam seam;
  static TPlayerLink link(seam);
  return link;
}

}  // namespace cantava
