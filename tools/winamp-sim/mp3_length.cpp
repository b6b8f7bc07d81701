#include "mp3_length.h"

#include <cstddef>

namespace cantava::sim {

namespace {

constexpr int kBitratesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kBitratesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int kRatesV1[3] = {44100, 48000, 32000};

unsigned Byte(std::string_view b, std::size_t i) {
  return static_cast<unsigned char>(b[i]);
}

std::uint32_t BigEndian32(std::string_view b, std::size_t at) {
  return (Byte(b, at) << 24) | (Byte(b, at + 1) << 16) | (Byte(b, at + 2) << 8) | Byte(b, at + 3);
}

// Where the audio starts: after an ID3v2 tag, when there is one.
std::size_t AudioStart(std::string_view b) {
  if (b.size() < 10 || b.substr(0, 3) != "ID3") return 0;
  for (std::size_t i = 6; i < 10; ++i)
    if (Byte(b, i) & 0x80) return 0;  // not a syncsafe size: not a tag
  std::size_t size = (Byte(b, 6) << 21) | (Byte(b, 7) << 14) | (Byte(b, 8) << 7) | Byte(b, 9);
  std::size_t end = 10 + size + ((Byte(b, 5) & 0x10) ? 10 : 0);
  return end <= b.size() ? end : b.size();
}

// Where the audio ends: before an ID3v1 tag.
std::size_t AudioEnd(std::string_view b) {
  if (b.size() >= 128 && b.substr(b.size() - 128, 3) == "TAG") return b.size() - 128;
  return b.size();
}

bool SameStream(const TMp3FrameHeader& a, const TMp3FrameHeader& b) {
  return a.version == b.version && a.sampleRate == b.sampleRate;
}

// The frame count of a Xing/Info or VBRI header in the frame at `at`; 0 when none.
std::uint32_t HeaderFrameCount(std::string_view b, std::size_t at, const TMp3FrameHeader& h,
                               std::size_t end) {
  std::size_t sideInfo = h.version == 1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
  std::size_t xing = at + 4 + sideInfo;
  if (xing + 12 <= end) {
    std::string_view tag = b.substr(xing, 4);
    if (tag == "Xing" || tag == "Info") {
      std::uint32_t flags = BigEndian32(b, xing + 4);
      if (flags & 1) return BigEndian32(b, xing + 8);
      return 0;
    }
  }
  std::size_t vbri = at + 4 + 32;
  if (vbri + 18 <= end && b.substr(vbri, 4) == "VBRI") return BigEndian32(b, vbri + 14);
  return 0;
}

}  // namespace

int TMp3FrameHeader::FrameBytes() const {
  int factor = version == 1 ? 144 : 72;
  return factor * bitrateKbps * 1000 / sampleRate + (padding ? 1 : 0);
}

bool ParseFrameHeader(std::string_view b, TMp3FrameHeader& h) {
  if (b.size() < 4) return false;
  if (Byte(b, 0) != 0xFF || (Byte(b, 1) & 0xE0) != 0xE0) return false;
  unsigned versionBits = (Byte(b, 1) >> 3) & 3;
  unsigned layerBits = (Byte(b, 1) >> 1) & 3;
  unsigned bitrateIndex = Byte(b, 2) >> 4;
  unsigned rateIndex = (Byte(b, 2) >> 2) & 3;
  if (versionBits == 1 || layerBits != 1) return false;  // reserved version; layer III only
  if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;  // free format, bad
  h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  h.bitrateKbps = h.version == 1 ? kBitratesV1[bitrateIndex] : kBitratesV2[bitrateIndex];
  h.sampleRate = kRatesV1[rateIndex] / (h.version == 1 ? 1 : h.version == 2 ? 2 : 4);
  h.padding = (Byte(b, 2) >> 1) & 1;
  h.mono = (Byte(b, 3) >> 6) == 3;
  return true;
}

std::int64_t Mp3LengthMs(std::string_view b) {
  std::size_t start = AudioStart(b);
  std::size_t end = AudioEnd(b);
  if (start >= end) return -1;
  // The first frame: a header whose successor (or the end of the audio) lies
  // exactly where its size says, so stray sync bytes in other data do not count.
  std::size_t at = start;
  TMp3FrameHeader first;
  bool found = false;
  for (; at + 4 <= end; ++at) {
    if (!ParseFrameHeader(b.substr(at, 4), first)) continue;
    std::size_t next = at + static_cast<std::size_t>(first.FrameBytes());
    TMp3FrameHeader second;
    if (next == end ||
        (next + 4 <= end && ParseFrameHeader(b.substr(next, 4), second) && SameStream(first, second))) {
      found = true;
      break;
    }
  }
  if (!found) return -1;
  std::int64_t frames = HeaderFrameCount(b, at, first, end);
  if (frames == 0) {
    TMp3FrameHeader h;
    for (std::size_t pos = at; pos + 4 <= end; ++frames) {
      if (!ParseFrameHeader(b.substr(pos, 4), h) || !SameStream(first, h)) break;
      std::size_t size = static_cast<std::size_t>(h.FrameBytes());
      if (pos + size > end) break;  // a cut-off last frame does not play
      pos += size;
    }
  }
  return frames * first.SamplesPerFrame() * 1000 / first.sampleRate;
}

}  // namespace cantava::sim
