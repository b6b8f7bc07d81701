/*
 * Turns the player link's answers into one reading and lets that reading decide what the editor
 * may do. Read asks for times, play state and playlist in that order, and returns as soon as an
 * answer settles the situation. Stamping, seeking, playing and stepping back each take a fresh
 * reading first, and touch the document or the player only as it permits.
 */
#include "versapen/timing_link.h"

#include "util/string_list.h"
#include "versapen/path_names.h"
#include "window/playlist_entries.h"

namespace cantava {

namespace {

char Folded(char c) {
  if (c == '/') return '\\';
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr std::int32_t kBackStepMs = 5000;

}  // namespace

bool SameSongPath(std::string_view a, std::string_view b) {
  // Two empty paths do not match, so an unset song and an unnamed track never count as the same
  // file.
  if (a.size() != b.size() || a.empty()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

TPlayerReading TTimingLink::Read() {
  TPlayerReading r;
  int lengthSec = 0, positionMs = 0;
  // No times: the reading keeps its defaults, which say Closed.
  if (!link_.GetTimes(lengthSec, positionMs)) return r;
  const int state = link_.GetPlayState();
  if (state < 0) return r;
  r.positionMs = positionMs < 0 ? 0 : positionMs;
  if (state == 0) {
    r.situation = TPlayerSituation::Stopped;
    return r;
  }
  r.paused = state == 3;
  TStringList lines;
  const int index = link_.GetPlaylist(&lines);
  if (index >= 0) {
    // When no entry is found, playing stays empty and the situation becomes OtherSong, so nothing
    // is stamped.
    TPlaylistPick pick = PickPlaylistEntry(lines, index);
    if (pick.found) r.playing = pick.current;
  }
  const bool ours = SameSongPath(r.playing, song_) ||
                    (same_file_ && !r.playing.empty() && !song_.empty() && same_file_(r.playing, song_));
  r.situation = ours ? TPlayerSituation::Ours : TPlayerSituation::OtherSong;
  return r;
}

std::string TTimingLink::StatusText(const TPlayerReading& r) {
  switch (r.situation) {
    case TPlayerSituation::Closed:
      return "Winamp is not running: start it to time the lines.";
    case TPlayerSituation::Stopped:
      return "Winamp is stopped: press Play to time the lines.";
    case TPlayerSituation::OtherSong:
      if (r.playing.empty()) return "Winamp does not say which song it plays: nothing is stamped.";
      return "Winamp plays another song (" + FileNameIn(r.playing) + "): nothing is stamped.";
    case TPlayerSituation::Ours:
      break;
  }
  return r.paused ? "Paused on this song." : "Playing this song: Space stamps the current line.";
}

TPlayerReading TTimingLink::StampNow(TLyricDocument& doc, bool& stamped) {
  stamped = false;
  TPlayerReading r = Read();
  if (r.situation == TPlayerSituation::Ours) stamped = doc.StampCurrent(r.positionMs);
  return r;
}

bool TTimingLink::SeekTo(const TLyricDocument& doc, int row) {
  // The range check must come first: it guards the index into Lines.
  if (row < 0 || row >= doc.Count() || !doc.Lines()[row].ms) return false;
  if (Read().situation != TPlayerSituation::Ours) return false;
  return link_.JumpToTime(doc.Effective(*doc.Lines()[row].ms)) >= 0;
}

void TTimingLink::Play() {
  const TPlayerReading r = Read();
  if (r.situation == TPlayerSituation::Ours) {
    // Resumes where the song paused; PlayFile would be a new start.
    if (r.paused) link_.PausePlay();
    return;
  }
  if (!song_.empty()) link_.PlayFile(song_, true);
}

void TTimingLink::Back5s() {
  const TPlayerReading r = Read();
  if (r.situation != TPlayerSituation::Ours) return;
  // From 12000 ms this jumps to 7000; from 3200 ms it jumps to 0.
  link_.JumpToTime(r.positionMs > kBackStepMs ? r.positionMs - kBackStepMs : 0);
}

}  // namespace cantava
