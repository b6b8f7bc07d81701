#pragma once
// Songs for the end-to-end scenarios: real MPEG layer III frames (silent),
// with or without an ID3v1 record and a Lyrics3 v2.00 tag in front of it, and
// the lyric files that go beside them.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "kit/mp3_frames.h"

namespace cantava::test {

// 32 kbit/s MPEG-1 frames: about 38 frames a second, small files.
inline TFrameKind SongFrames() {
  TFrameKind kind;
  kind.bitrateKbps = 32;
  return kind;
}

// Frames that play about `seconds` seconds.
inline std::string SongAudio(int seconds) {
  TFrameKind kind = SongFrames();
  int frames = seconds * kind.sampleRate / 1152 + 1;
  return CbrFrames(kind, frames);
}

// A Lyrics3 v2.00 tag of the given fields (id, data), IND first as written.
inline std::string Lyrics3v2(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [id, data] : fields) {
    char size[8];
    std::snprintf(size, sizeof size, "%05u", static_cast<unsigned>(data.size()));
    body += id + size + data;
  }
  std::string tag = "LYRICSBEGIN" + body;
  char total[8];
  std::snprintf(total, sizeof total, "%06u", static_cast<unsigned>(tag.size()));
  return tag + total + "LYRICS200";
}

inline std::string Padded(const std::string& text, std::size_t width) {
  return (text + std::string(width, '\0')).substr(0, width);
}

inline std::string FullId3v1(const std::string& title, const std::string& artist, const std::string& album,
                             const std::string& year) {
  return "TAG" + Padded(title, 30) + Padded(artist, 30) + Padded(album, 30) + Padded(year, 4) +
         Padded("", 30) + std::string(1, '\x0c');
}

// Lines joined with CR LF, no line end after the last.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
  return out;
}

}  // namespace cantava::test

namespace cantava::test {

// A hundred stamped lines, one a second from 00:01: line k is sung at k + 1 s.
inline std::vector<std::string> StampedLines() {
  std::vector<std::string> lines;
  for (int k = 0; k < 100; ++k) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "[%02d:%02d]", (k + 1) / 60, (k + 1) % 60);
    lines.push_back(std::string(stamp) + "Line " + std::to_string(k + 1) + " of the morning song");
  }
  return lines;
}

// 110 s of audio, a Lyrics3 v2.00 tag with the stamped lines, extra
// information and an author, and a full ID3v1 record.
inline std::string TaggedStampedSong() {
  return SongAudio(110) +
         Lyrics3v2({{"IND", "11"},
                    {"LYR", Lines(StampedLines())},
                    {"INF", Lines({"Recorded for the end-to-end tests.", "Silence, really."})},
                    {"AUT", "Ann Author"}}) +
         FullId3v1("Morning Tone", "The Testers", "Scenarios", "2026");
}

// The expected title lines of TaggedStampedSong.
inline std::string TaggedStampedTitleLines() {
  return "\"Morning Tone\" by The Testers\r\nfrom \"Scenarios\", 2026.\r\nWords & music by Ann Author.";
}

}  // namespace cantava::test
