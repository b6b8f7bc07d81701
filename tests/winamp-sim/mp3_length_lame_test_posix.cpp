// Real encoder output: Debian's lame, with and without its Info header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mp3_length.h"
#include "support/test_paths.h"

using namespace cantava::sim;
using cantava::test::ReadWholeFile;
using cantava::test::TTempDir;

namespace {

// Pipes silence through lame and returns the MP3 bytes, or an empty string when the command fails,
// which the tests take as a reason to skip.
std::string Encode(const TTempDir& dir, const std::string& lameOptions, double seconds) {
  std::string out = dir.File("out.mp3");
  // Four bytes per sample pair, 16 bits for each of two channels: 180 s gives 7,938,000 pairs, or
  // 31,752,000 bytes.
  long bytes = static_cast<long>(seconds * 44100) * 4;
  std::string cmd = "head -c " + std::to_string(bytes) +
                    " /dev/zero | lame --quiet -r -s 44.1 --bitwidth 16 " + lameOptions + " - " + out +
                    " 2>/dev/null";
  // The shell reports the status of the last command in the pipe, lame, and not that of head.
  if (std::system(cmd.c_str()) != 0) return {};
  return ReadWholeFile(out);
}

TEST(Mp3LengthLame, a_cbr_file_with_lames_info_header_plays_its_encoded_length) {
  TTempDir dir;
  std::string bytes = Encode(dir, "-b 128 --cbr", 180);
  if (bytes.empty()) GTEST_SKIP() << "lame is not installed";
  std::int64_t ms = Mp3LengthMs(bytes);
  // The encoder adds its delay and padding: at most a few frames.
  EXPECT_GE(ms, 180000);
  // A frame lasts 1152 / 44100 s, about 26 ms, so the limit is 180,108 ms.
  EXPECT_LE(ms, 180000 + 3 * 26 + 30);
}

TEST(Mp3LengthLame, a_cbr_file_without_info_header_is_counted_by_its_frames) {
  TTempDir dir;
  // The -t option tells lame to leave out its header frame.
  std::string bytes = Encode(dir, "-t -b 64 --cbr", 30);
  if (bytes.empty()) GTEST_SKIP() << "lame is not installed";
  // Makes sure the length can only come from walking frames.
  ASSERT_EQ(bytes.find("Info"), std::string::npos);
  std::int64_t ms = Mp3LengthMs(bytes);
  EXPECT_GE(ms, 30000);
  EXPECT_LE(ms, 30000 + 3 * 26 + 30);
}

TEST(Mp3LengthLame, a_vbr_file_is_timed_by_its_xing_header) {
  TTempDir dir;
  std::string bytes = Encode(dir, "-V 4", 20);
  if (bytes.empty()) GTEST_SKIP() << "lame is not installed";
  // Lame writes "Xing" for variable and "Info" for constant bit rate, so this also confirms the
  // VBR mode.
  ASSERT_NE(bytes.find("Xing"), std::string::npos);
  std::int64_t ms = Mp3LengthMs(bytes);
  EXPECT_GE(ms, 20000);
  EXPECT_LE(ms, 20000 + 3 * 26 + 30);
}

}  // namespace
