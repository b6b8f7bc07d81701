/*
 * Checks the MP3 length reader against streams built in memory, where the right answer follows
 * from the number of frames written. The builders in the kit supply frames, header frames and
 * tags, and FramesMs turns a frame count into the expected milliseconds. A parameterised suite
 * runs the two main paths, walking frames and trusting a header's count, over several MPEG
 * versions, rates and channel modes. The single tests then cover tags, damaged or foreign input
 * and the header parser itself.
 */
#include "mp3_length.h"

#include <gtest/gtest.h>

#include "kit/mp3_frames.h"

using namespace cantava::sim;
using namespace cantava::test;

namespace {

struct TStreamCase {
  const char* name;
  TFrameKind kind;
};

class Mp3LengthStreams : public ::testing::TestWithParam<TStreamCase> {};

// The expected time comes from the sample count, not from bytes and bit rate: 500 frames at 44100
// Hz are 500 * 1152 * 1000 / 44100 = 13061 ms, rounded down.
TEST_P(Mp3LengthStreams, cbr_frames_without_an_info_header_are_counted) {
  const TFrameKind& s = GetParam().kind;
  EXPECT_EQ(Mp3LengthMs(CbrFrames(s, 500)), FramesMs(s, 500));
}

// Run for mono and stereo in both version groups because the side info differs in size, which
// moves the header: it starts 36 bytes into an MPEG-1 stereo frame but 13 bytes into an MPEG-2
// mono one.
TEST_P(Mp3LengthStreams, an_info_header_in_the_first_frame_gives_the_frame_count) {
  const TFrameKind& s = GetParam().kind;
  // The header names more frames than follow: its count wins.
  EXPECT_EQ(Mp3LengthMs(InfoFrame(s, 9000) + CbrFrames(s, 20)), FramesMs(s, 9000));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Mp3LengthStreams,
                         ::testing::Values(TStreamCase{"mpeg1_128k_44100", {1, 128, 44100, false}},
                                           TStreamCase{"mpeg1_320k_48000_mono", {1, 320, 48000, true}},
                                           TStreamCase{"mpeg1_32k_32000", {1, 32, 32000, false}},
                                           TStreamCase{"mpeg2_64k_22050", {2, 64, 22050, false}},
                                           TStreamCase{"mpeg2_8k_16000_mono", {2, 8, 16000, true}},
                                           TStreamCase{"mpeg25_32k_11025", {25, 32, 11025, false}},
                                           TStreamCase{"mpeg25_16k_8000_mono", {25, 16, 8000, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mp3Length, a_xing_header_counts_as_an_info_header_and_one_without_a_count_is_walked) {
  TFrameKind s;
  EXPECT_EQ(Mp3LengthMs(InfoFrame(s, 1234, "Xing") + CbrFrames(s, 3)), FramesMs(s, 1234));
  std::string noCount = InfoFrame(s, 1234, "Xing");
  // Offset 40 holds the flags: 4 bytes of frame header, 32 of side info and 4 of "Xing". The count
  // 1234 stays in the frame but is no longer announced.
  PutBigEndian(noCount, 4 + 32 + 4, 0);  // flags without the frame count
  // Four frames, because without a count the header frame is walked like the three that follow it.
  EXPECT_EQ(Mp3LengthMs(noCount + CbrFrames(s, 3)), FramesMs(s, 4));
}

TEST(Mp3Length, tags_before_and_after_the_audio_are_not_counted) {
  TFrameKind s;
  std::string audio = CbrFrames(s, 300);
  std::string lyrics = "LYRICSBEGININD0000200LYR00005hello000027LYRICS200";
  EXPECT_EQ(Mp3LengthMs(Id3v2Tag(4000) + audio + lyrics + Id3v1Tag("T", "A")), FramesMs(s, 300));
}

TEST(Mp3Length, a_cut_off_last_frame_does_not_count) {
  TFrameKind s;
  std::string bytes = CbrFrames(s, 100);
  // A frame here is 417 bytes, so the last one keeps 317 and is incomplete.
  bytes.resize(bytes.size() - 100);
  EXPECT_EQ(Mp3LengthMs(bytes), FramesMs(s, 99));
}

TEST(Mp3Length, stray_sync_bytes_before_the_audio_are_skipped) {
  TFrameKind s;
  std::string junk = "junk\xFF\xFB\x90\x00 more junk";
  EXPECT_EQ(Mp3LengthMs(junk + CbrFrames(s, 50)), FramesMs(s, 50));
}

TEST(Mp3Length, files_that_are_not_mp3_have_no_length) {
  EXPECT_EQ(Mp3LengthMs(""), -1);
  EXPECT_EQ(Mp3LengthMs("RIFF\x24\x08\x00\x00WAVEfmt "), -1);
  EXPECT_EQ(Mp3LengthMs(std::string(5000, 'x')), -1);
  // A tag with nothing after it has no frame to count.
  EXPECT_EQ(Mp3LengthMs(Id3v2Tag(100)), -1);
  // A layer II stream is not an MP3 to this decoder.
  std::string layer2 = CbrFrames(TFrameKind{}, 10);
  // Steps from header to header, 417 bytes apart, and rewrites the two layer bits from 01 (layer
  // III) to 10 (layer II), so 0xFB becomes 0xFD.
  for (std::size_t i = 0; i < layer2.size(); i += static_cast<std::size_t>(FrameBytes(TFrameKind{})))
    layer2[i + 1] = static_cast<char>((layer2[i + 1] & ~0x06) | 0x04);
  EXPECT_EQ(Mp3LengthMs(layer2), -1);
}

TEST(Mp3Length, frame_headers_decode_their_sizes) {
  TMp3FrameHeader h;
  ASSERT_TRUE(ParseFrameHeader(FrameHeader({1, 128, 44100, false}), h));
  // 144 * 128000 / 44100 is 417.96, and the fraction is dropped.
  EXPECT_EQ(h.FrameBytes(), 417);
  EXPECT_EQ(h.SamplesPerFrame(), 1152);
  ASSERT_TRUE(ParseFrameHeader(FrameHeader({2, 64, 22050, true}), h));
  // MPEG-2 frames hold half the samples, so the factor is 72: 72 * 64000 / 22050 = 208.98, cut to
  // 208.
  EXPECT_EQ(h.FrameBytes(), 208);
  EXPECT_TRUE(h.mono);
  EXPECT_EQ(h.SamplesPerFrame(), 576);
  // Two bytes are fewer than the four a header needs.
  EXPECT_FALSE(ParseFrameHeader("\xFF\xFB", h));
  // The explicit length keeps the final zero byte, which would otherwise end the string after
  // three.
  EXPECT_FALSE(ParseFrameHeader(std::string("\xFF\xFB\xF0\x00", 4), h));  // bit rate index 15
}

}  // namespace
