#pragma once
// How long an MP3 file plays, found as Winamp's MP3 decoder finds it: the frame
// count of a Xing/Info (or VBRI) header in the first frame, else the frames
// counted by walking their headers. Layer III of MPEG 1, 2 and 2.5 only.
#include <cstdint>
#include <string_view>

namespace cantava::sim {

struct TMp3FrameHeader {
  int version = 0;  // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
  int bitrateKbps = 0;
  int sampleRate = 0;
  bool padding = false;
  bool mono = false;
  int SamplesPerFrame() const { return version == 1 ? 1152 : 576; }
  int FrameBytes() const;
};

// The header of a layer III frame at bytes[0..3]; false when it is none.
bool ParseFrameHeader(std::string_view bytes, TMp3FrameHeader& header);

// Length in milliseconds; -1 when the bytes are not MP3.
std::int64_t Mp3LengthMs(std::string_view fileBytes);

}  // namespace cantava::sim
