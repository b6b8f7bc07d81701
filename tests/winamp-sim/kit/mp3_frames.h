#pragma once
// Writes MPEG layer III frames for tests: CBR frames with silent payload, a
// first frame carrying a Xing/Info header, and the tags around the audio.
#include <cstdint>
#include <string>

namespace cantava::test {

struct TFrameKind {
  int version = 1;  // 1, 2 or 25 (MPEG-2.5)
  int bitrateKbps = 128;
  int sampleRate = 44100;
  bool mono = false;
};

inline int FrameBytes(const TFrameKind& s) {
  return (s.version == 1 ? 144 : 72) * s.bitrateKbps * 1000 / s.sampleRate;
}

inline std::string FrameHeader(const TFrameKind& s) {
  static const int v1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int v2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  const int* table = s.version == 1 ? v1 : v2;
  int bitrateIndex = 0;
  for (int i = 1; i < 15; ++i)
    if (table[i] == s.bitrateKbps) bitrateIndex = i;
  int base = s.sampleRate * (s.version == 1 ? 1 : s.version == 2 ? 2 : 4);
  int rateIndex = base == 44100 ? 0 : base == 48000 ? 1 : 2;
  int versionBits = s.version == 1 ? 3 : s.version == 2 ? 2 : 0;
  std::string h(4, '\0');
  h[0] = static_cast<char>(0xFF);
  h[1] = static_cast<char>(0xE0 | (versionBits << 3) | (1 << 1) | 1);  // layer III, no CRC
  h[2] = static_cast<char>((bitrateIndex << 4) | (rateIndex << 2));
  h[3] = static_cast<char>(s.mono ? 0xC0 : 0x00);
  return h;
}

inline std::string CbrFrames(const TFrameKind& s, int frames) {
  std::string frame = FrameHeader(s) + std::string(static_cast<std::size_t>(FrameBytes(s) - 4), '\0');
  std::string out;
  out.reserve(frame.size() * static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) out += frame;
  return out;
}

inline void PutBigEndian(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// One frame whose side info is followed by a Xing/Info header naming `frames`.
inline std::string InfoFrame(const TFrameKind& s, std::uint32_t frames, const char* tag = "Info") {
  std::string f = FrameHeader(s) + std::string(static_cast<std::size_t>(FrameBytes(s) - 4), '\0');
  std::size_t at = 4 + (s.version == 1 ? (s.mono ? 17 : 32) : (s.mono ? 9 : 17));
  f.replace(at, 4, tag);
  PutBigEndian(f, at + 4, 1);  // flags: frame count present
  PutBigEndian(f, at + 8, frames);
  return f;
}

inline std::string Id3v2Tag(std::uint32_t payload) {
  std::string t = "ID3";
  t += '\x03';
  t += '\0';
  t += '\0';
  for (int shift : {21, 14, 7, 0}) t += static_cast<char>((payload >> shift) & 0x7F);
  return t + std::string(payload, '\0');
}

inline std::string Id3v1Tag(const std::string& title, const std::string& artist) {
  std::string t = "TAG";
  t += (title + std::string(30, '\0')).substr(0, 30);
  t += (artist + std::string(30, '\0')).substr(0, 30);
  t += std::string(128 - t.size(), '\0');
  return t;
}

// Milliseconds that `frames` frames of this kind play.
inline std::int64_t FramesMs(const TFrameKind& s, std::int64_t frames) {
  return frames * (s.version == 1 ? 1152 : 576) * 1000 / s.sampleRate;
}

}  // namespace cantava::test
