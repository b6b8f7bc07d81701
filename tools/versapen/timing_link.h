#pragma once
// The editor's view of Winamp through the player link: whether it plays, at
// which position, and whether the song it plays is the one being edited, so
// that a stamp is only ever taken from the editor's own song.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "player/player_link.h"
#include "versapen/lyric_document.h"

namespace cantava {

enum class TPlayerSituation {
  Closed,     // no Winamp window
  Stopped,    // Winamp runs, nothing plays
  OtherSong,  // it plays (or pauses on) another file
  Ours,       // it plays or pauses on the edited song
};

struct TPlayerReading {
  TPlayerSituation situation = TPlayerSituation::Closed;
  std::int32_t positionMs = 0;
  bool paused = false;
  // The file Winamp plays, when it told.
  std::string playing;
};

// Paths name the same file when they are equal ignoring the case of ASCII
// letters and the kind of slash (Windows' rules for the names Winamp writes).
bool SameSongPath(std::string_view a, std::string_view b);

class TTimingLink {
 public:
  explicit TTimingLink(TPlayerLink& link) : link_(link) {}

  // Whether a name Winamp gives and the song's name are one file where the
  // names differ (an 8.3 short name, which Winamp gives for a name its code
  // page cannot hold); asked only when SameSongPath says no.
  using TSameFile = std::function<bool(std::string_view playing, std::string_view song)>;
  void SetSameFile(TSameFile sameFile) { same_file_ = std::move(sameFile); }

  // The song the document belongs to (empty: none yet).
  void SetSong(std::string_view path) { song_ = path; }
  const std::string& Song() const { return song_; }

  // One look at Winamp: its state, its position and (from its playlist)
  // the file it plays.
  TPlayerReading Read();

  // The status line for a reading.
  static std::string StatusText(const TPlayerReading& reading);

  // Space: stamps the current row with Winamp's position when it is on our
  // song; otherwise changes nothing. Answers the reading it acted on.
  TPlayerReading StampNow(TLyricDocument& doc, bool& stamped);

  // A double click on a row: Winamp jumps to its effective stamp. False when
  // the row has none or Winamp is not on our song.
  bool SeekTo(const TLyricDocument& doc, int row);

  // The player buttons.
  void Play();
  void Pause() { link_.PausePlay(); }
  void Stop() { link_.StopPlay(); }
  // Back 5 seconds (to 0 at the start).
  void Back5s();

 private:
  TPlayerLink& link_;
  std::string song_;
  TSameFile same_file_;
};

}  // namespace cantava
