#pragma once
// The stand-in's player: a playlist played by a simulated clock (no audio),
// answering Winamp's IPC codes and commands as Winamp 5.x does.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cantava::sim {

enum class TPlayState { Stopped, Playing, Paused };
const char* PlayStateName(TPlayState s);

struct TEntry {
  std::string path;
  std::int64_t lengthMs = -1;  // -1: unknown
  std::string title;           // "Artist - Title", or the file name without extension
};

// Reads what Winamp shows of a file: its length and its title.
TEntry ReadEntry(const std::string& path);

class TSimPlayer {
 public:
  // How an entry is read; tests give one that needs no files.
  using TEntryReader = std::function<TEntry(const std::string&)>;
  explicit TSimPlayer(TEntryReader reader = ReadEntry) : reader_(std::move(reader)) {}

  // Playlist
  void Add(const std::string& path);
  // Empties the playlist; a track already playing goes on. True when it had entries.
  bool Clear();
  void Select(std::size_t index);
  std::size_t Count() const { return list_.size(); }
  std::size_t Position() const { return position_; }
  const std::vector<TEntry>& Entries() const { return list_; }

  // Playback
  void Play();       // the play button: unpauses, else (re)starts the current entry
  void StartPlay();  // IPC_STARTPLAY: starts the current entry from its beginning
  void Pause();      // toggles, only while playing or paused
  void Stop();
  void Next();
  void Previous();
  // IPC_JUMPTOTIME's answer: -1 not playing, 1 reached the end, 0 done.
  int JumpTo(std::int64_t ms);
  // Moves the clock on; at the end of a track the next one starts, at the end of
  // the list playback stops.
  void Advance(std::int64_t ms);

  TPlayState State() const { return state_; }
  std::int64_t PositionMs() const { return state_ == TPlayState::Stopped ? 0 : position_ms_; }
  // The track that plays (or the current entry while stopped), if any.
  const TEntry* CurrentTrack() const;

  // The answer to WM_USER with this code; folder codes are answered by the host.
  std::intptr_t Ipc(std::intptr_t code, std::uintptr_t wParam);
  // The characters of IPC_PLAYFILE's old form, one message each; 0 enqueues.
  void PlayFileChar(std::uintptr_t code);

  // The playlist file's text ("#EXTM3U", "#EXTINF:...", paths; CR LF), in
  // UTF-8 as the entries are held, or each path and title converted.
  std::string PlaylistText() const;
  std::string PlaylistText(const std::function<std::string(const std::string&)>& path,
                           const std::function<std::string(const std::string&)>& title) const;
  // Where IPC_WRITEPLAYLIST writes Winamp.m3u (ANSI) and Winamp.m3u8 (UTF-8
  // with a byte-order mark), and a writer (answers
  // false on failure).
  std::string m3uPath, m3u8Path;
  std::function<bool(const std::string& path, const std::string& text)> writeFile;
  // The conversions of the narrow interface: a UTF-8 path as Winamp hands it
  // out in ANSI (211, Winamp.m3u), a title in ANSI, and a name it receives in
  // ANSI (IPC_PLAYFILE) as UTF-8. Unset, text passes unchanged.
  std::function<std::string(const std::string&)> ansiPath, ansiTitle, fromAnsi;
  std::intptr_t version = 0x5092;

  // The main window's caption as Winamp shows it.
  std::string Caption() const;

 private:
  void StartEntry(std::size_t index);

  TEntryReader reader_;
  std::vector<TEntry> list_;
  std::size_t position_ = 0;
  TPlayState state_ = TPlayState::Stopped;
  std::optional<TEntry> playing_;
  std::int64_t position_ms_ = 0;
  std::string receiving_;
};

}  // namespace cantava::sim
