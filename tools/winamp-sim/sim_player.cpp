/*
 * Keeps a playlist, a play state and a clock that Advance moves on, and answers numeric message
 * codes from them. position_ marks an entry of the list, while playing_ holds a copy of the track
 * that was started, so clearing the list or selecting another entry leaves that track playing.
 * StartEntry is the one way into a track, and a jump past the end goes through Advance, so both
 * end a track alike.
 */
#include "sim_player.h"

#include <string_view>

#include "mp3_length.h"
#include "util/file_io.h"

namespace cantava::sim {

const char* PlayStateName(TPlayState s) {
  switch (s) {
    case TPlayState::Playing:
      return "playing";
    case TPlayState::Paused:
      return "paused";
    default:
      return "stopped";
  }
}

namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kMaxReceivedName = 4096;

// Tag fields have a fixed width, so the text ends at the first zero byte, and trailing spaces are
// padding.
std::string Trimmed(std::string_view s) {
  std::size_t end = s.find('\0');
  if (end != std::string_view::npos) s = s.substr(0, end);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// Drops the last extension only: "b.c.mp3" gives "b.c". A name whose only dot comes first, such as
// ".mp3", stays whole.
std::string BaseTitle(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/:");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

TEntry ReadEntry(const std::string& path) {
  TEntry e;
  e.path = path;
  e.title = BaseTitle(path);
  TFile file;
  if (!file.Open(path, TFile::Mode::Read)) return e;
  std::int64_t size = file.Size();
  // An empty file, or one above 64 MiB, keeps its file name as title and an unknown length.
  if (size <= 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) return e;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  e.lengthMs = Mp3LengthMs(bytes);
  // An ID3v1 tag fills the last 128 bytes: title at 3, artist at 33, 30 bytes each. An artist
  // without a title is ignored.
  if (bytes.size() >= 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0) {
    std::string_view tag(bytes.data() + bytes.size() - 128, 128);
    std::string title = Trimmed(tag.substr(3, 30));
    std::string artist = Trimmed(tag.substr(33, 30));
    if (!title.empty()) e.title = artist.empty() ? title : artist + " - " + title;
  }
  return e;
}

void TSimPlayer::Add(const std::string& path) {
  list_.push_back(reader_(path));
}

bool TSimPlayer::Clear() {
  bool had = !list_.empty();
  list_.clear();
  position_ = 0;
  return had;
}

void TSimPlayer::Select(std::size_t index) {
  if (index < list_.size()) position_ = index;
}

const TEntry* TSimPlayer::CurrentTrack() const {
  // The copy comes first, as the list may have changed since the track started. The pointer does
  // not outlive a change to the list or to playing_.
  if (state_ != TPlayState::Stopped && playing_) return &*playing_;
  if (position_ < list_.size()) return &list_[position_];
  return nullptr;
}

// The index must lie inside the list. Callers may pass position_ once the list is known not to be
// empty, because every change to it keeps it below the size, and Clear sets it to 0.
void TSimPlayer::StartEntry(std::size_t index) {
  position_ = index;
  playing_ = list_[index];
  position_ms_ = 0;
  state_ = TPlayState::Playing;
}

void TSimPlayer::Play() {
  if (state_ == TPlayState::Paused) {
    state_ = TPlayState::Playing;
    return;
  }
  if (list_.empty()) return;  // Winamp opens its file dialog here
  StartEntry(position_);
}

void TSimPlayer::StartPlay() {
  if (list_.empty()) return;
  StartEntry(position_);
}

void TSimPlayer::Pause() {
  if (state_ == TPlayState::Playing)
    state_ = TPlayState::Paused;
  else if (state_ == TPlayState::Paused)
    state_ = TPlayState::Playing;
}

void TSimPlayer::Stop() {
  if (state_ == TPlayState::Stopped) return;
  state_ = TPlayState::Stopped;
  position_ms_ = 0;
  playing_.reset();
}

void TSimPlayer::Next() {
  if (list_.empty()) return;
  // Wraps from the last entry to the first, unlike Advance, which stops there. While stopped, only
  // the mark moves.
  std::size_t next = position_ + 1 < list_.size() ? position_ + 1 : 0;
  if (state_ == TPlayState::Stopped)
    position_ = next;
  else
    StartEntry(next);
}

void TSimPlayer::Previous() {
  if (list_.empty()) return;
  std::size_t prev = position_ > 0 && position_ <= list_.size() ? position_ - 1 : list_.size() - 1;
  if (state_ == TPlayState::Stopped)
    position_ = prev;
  else
    StartEntry(prev);
}

int TSimPlayer::JumpTo(std::int64_t ms) {
  if (state_ == TPlayState::Stopped || !playing_) return -1;
  if (ms < 0) ms = 0;
  // Advance(0) sees the position at the end and starts the next entry or stops. While paused it
  // does nothing, so the position rests at the end.
  if (playing_->lengthMs >= 0 && ms >= playing_->lengthMs) {
    position_ms_ = playing_->lengthMs;
    Advance(0);
    return 1;
  }
  position_ms_ = ms;
  return 0;
}

void TSimPlayer::Advance(std::int64_t ms) {
  if (state_ != TPlayState::Playing || !playing_) return;
  position_ms_ += ms;
  // A track of unknown length never ends by itself. Time beyond the end is dropped: at 2900 of
  // 3000 ms, Advance(500) starts the next track at 0, not at 400.
  if (playing_->lengthMs < 0 || position_ms_ < playing_->lengthMs) return;
  // The end of the track: the next entry, or stop after the last.
  bool stillListed = position_ < list_.size() && list_[position_].path == playing_->path;
  // If the entry at position_ no longer has the playing track's path, for instance after Clear,
  // playback stops here.
  if (stillListed && position_ + 1 < list_.size())
    StartEntry(position_ + 1);
  else
    Stop();
}

void TSimPlayer::PlayFileChar(std::uintptr_t code) {
  if (code != 0) {
    // Characters beyond the limit are dropped until the closing zero arrives.
    if (receiving_.size() < kMaxReceivedName) receiving_.push_back(static_cast<char>(code));
    return;
  }
  // The name is converted only when complete, so a character of several bytes is never split
  // between calls.
  if (!receiving_.empty()) Add(fromAnsi ? fromAnsi(receiving_) : receiving_);
  receiving_.clear();
}

std::intptr_t TSimPlayer::Ipc(std::intptr_t code, std::uintptr_t wParam) {
  // Taken before any case runs, so it may dangle once a case changes the list or the track; only
  // code 105 reads it.
  const TEntry* track = CurrentTrack();
  switch (code) {
    case 0:
      return version;
    case 100:
      PlayFileChar(wParam);
      return 0;
    case 101:
      return Clear() ? 1 : 0;
    case 102:
      StartPlay();
      return 1;
    case 104:
      return state_ == TPlayState::Playing ? 1 : state_ == TPlayState::Paused ? 3 : 0;
    case 105:
      if (wParam == 0) return state_ == TPlayState::Stopped ? -1 : static_cast<std::intptr_t>(position_ms_);
      if (wParam == 1 || wParam == 2) {
        // An unknown length answers 0 while playing or paused, and -1 while stopped.
        if (!track || track->lengthMs < 0) return state_ == TPlayState::Stopped ? -1 : 0;
        // A length of 215500 ms answers 215 for 1 and 215500 for 2.
        return static_cast<std::intptr_t>(wParam == 1 ? track->lengthMs / 1000 : track->lengthMs);
      }
      return -1;
    case 106:
      // Going through 32 bits restores the sign: 0xFFFFFFFF becomes -1, which JumpTo raises to 0.
      return JumpTo(static_cast<std::int32_t>(wParam));
    case 120:
      // Each file is written only when a writer and its path are set; the answer does not depend
      // on the writing.
      if (writeFile && !m3uPath.empty()) {
        auto same = [](const std::string& s) { return s; };
        writeFile(m3uPath, PlaylistText(ansiPath ? ansiPath : same, ansiTitle ? ansiTitle : same));
      }
      if (writeFile && !m3u8Path.empty()) writeFile(m3u8Path, "\xEF\xBB\xBF" + PlaylistText());
      return list_.empty() ? -1 : static_cast<std::intptr_t>(position_);
    case 124:
      return static_cast<std::intptr_t>(list_.size());
    case 125:
      return static_cast<std::intptr_t>(position_);
    default:
      return 1;
  }
}

std::string TSimPlayer::PlaylistText() const {
  auto same = [](const std::string& s) { return s; };
  return PlaylistText(same, same);
}

std::string TSimPlayer::PlaylistText(const std::function<std::string(const std::string&)>& path,
                                     const std::function<std::string(const std::string&)>& title) const {
  std::string text = "#EXTM3U\r\n";
  for (const TEntry& e : list_) {
    // An entry of unknown length gets its path line alone.
    if (e.lengthMs >= 0)
      text += "#EXTINF:" + std::to_string(e.lengthMs / 1000) + "," + title(e.title) + "\r\n";
    text += path(e.path) + "\r\n";
  }
  return text;
}

std::string TSimPlayer::Caption() const {
  const TEntry* track = CurrentTrack();
  if (!track) return "Winamp 5.92";
  // position_ counts from 0, the caption from 1. The number follows position_ even when the title
  // comes from a playing track that is no longer there.
  std::string caption = std::to_string(position_ + 1) + ". " + track->title + " - Winamp";
  if (state_ == TPlayState::Paused) caption += " [Paused]";
  if (state_ == TPlayState::Stopped) caption += " [Stopped]";
  return caption;
}

}  // namespace cantava::sim
