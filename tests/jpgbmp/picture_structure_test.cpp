/*
 * Checks the two completeness tests on tiny JPEG and GIF files joined from named byte strings.
 * Each piece is a whole segment or block, so a case shows its flaw by leaving a piece out,
 * swapping one or cutting the joined string. Nothing is decoded: only markers, lengths and block
 * chains matter.
 */
#include "jpgbmp/picture_structure.h"

#include <gtest/gtest.h>

#include <string>

namespace cantava::jpgbmp {
namespace {

bool Jpeg(const std::string& s) {
  return JpegIsComplete(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
bool Gif(const std::string& s) {
  return GifFirstImageIsComplete(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
// Takes ints because values above 127 would be narrowing in a list of signed chars. Bytes are
// appended one by one, so zeros stay in the string.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// SOI, a frame header, a scan header, scan data with a stuffed byte and a
// restart marker, EOI.
const std::string kSoi = B({0xFF, 0xD8});
// The length 4 counts its own two bytes plus J and F, but not the marker.
const std::string kApp0 = B({0xFF, 0xE0, 0x00, 0x04, 'J', 'F'});
// Length 11: its own 2 bytes, precision, height 1, width 1, the component count and 3 bytes for
// the one component.
const std::string kSof0 = B({0xFF, 0xC0, 0x00, 0x0B, 8, 0, 1, 0, 1, 1, 1, 0x11, 0});
const std::string kSos = B({0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0});
// FF 00 stands for a data byte FF and FF D0 is a restart marker; neither may end the scan.
const std::string kScanData = B({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56});
const std::string kEoi = B({0xFF, 0xD9});

TEST(JpegStructure, a_whole_file_is_complete) {
  EXPECT_TRUE(Jpeg(kSoi + kApp0 + kSof0 + kSos + kScanData + kEoi));
  EXPECT_TRUE(Jpeg(kSoi + kSof0 + kSos + kScanData + kSos + kScanData + kEoi)) << "progressive: two scans";
  EXPECT_TRUE(Jpeg(kSoi + kSof0 + kSos + kScanData + B({0xFF, 0xFF}) + kEoi)) << "fill bytes";
  EXPECT_TRUE(Jpeg(kSoi + kSof0 + kSos + kScanData + kEoi + "trailing junk"));
}

// The loop tries every shorter prefix, from the empty string up to the file lacking only its last
// byte.
TEST(JpegStructure, cut_or_mangled_files_are_not) {
  const std::string whole = kSoi + kApp0 + kSof0 + kSos + kScanData + kEoi;
  for (size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_FALSE(Jpeg(whole.substr(0, cut))) << "cut at " << cut;
  EXPECT_FALSE(Jpeg(kSoi + kSos + kScanData + kEoi)) << "a scan before any frame";
  EXPECT_FALSE(Jpeg(kSoi + kSof0 + kEoi)) << "no scan";
  EXPECT_FALSE(Jpeg(kSoi + B({0xFF, 0xE1, 0x00, 0x01}) + kSof0 + kSos + kEoi)) << "length below 2";
  EXPECT_FALSE(Jpeg(kSoi + B({0xFF, 0xE1, 0x7F, 0xFF, 0}) + kEoi)) << "length past the end";
  EXPECT_FALSE(Jpeg(kSoi + "x" + kSof0 + kSos + kEoi)) << "junk where a marker belongs";
  EXPECT_FALSE(Jpeg("GIF89a and more"));
  EXPECT_FALSE(JpegIsComplete(nullptr, 0));
}

// A 1 x 1 GIF: header, screen descriptor with a 2-colour table, a graphic
// control extension, the image descriptor, LZW code size, one data block, end.
const std::string kHeader = std::string("GIF89a") + B({1, 0, 1, 0, 0x80, 0, 0});
// Flags 0x80 in the header announce a table with size bits 0: 2 colours of 3 bytes, 6 in all.
const std::string kTable = B({0, 0, 0, 255, 255, 255});
const std::string kExtension = B({0x21, 0xF9, 4, 0, 0, 0, 0, 0});
// The second part is the code size 2, a block of 2 bytes and the zero-length block that ends the
// chain.
const std::string kImage = B({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0}) + B({2, 2, 0x4C, 0x01, 0});

TEST(GifStructure, a_whole_first_image_is_complete) {
  EXPECT_TRUE(Gif(kHeader + kTable + kExtension + kImage + ";"));
  EXPECT_TRUE(Gif(kHeader + kTable + kImage)) << "the trailer is not needed";
  // a local colour table of 4 entries
  std::string local = B({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x81}) + std::string(12, '\0') + B({2, 1, 0, 0});
  // Flags 0 mean no global table; 0x81 in the image gives 2 << 1 = 4 local entries, the 12 zero
  // bytes.
  EXPECT_TRUE(Gif(std::string("GIF87a") + B({1, 0, 1, 0, 0, 0, 0}) + local));
}

TEST(GifStructure, cut_or_mangled_files_are_not) {
  const std::string whole = kHeader + kTable + kExtension + kImage;
  for (size_t cut = 0; cut < whole.size(); ++cut) EXPECT_FALSE(Gif(whole.substr(0, cut))) << "cut at " << cut;
  EXPECT_FALSE(Gif(kHeader + kTable + ";")) << "no image";
  EXPECT_FALSE(Gif(kHeader + kTable + "junk"));
  EXPECT_FALSE(Gif(std::string("GIF90a") + B({1, 0, 1, 0, 0, 0, 0}) + kImage)) << "unknown version";
  // The block claims 200 bytes and only 2 follow.
  EXPECT_FALSE(Gif(kHeader + kTable + B({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 200, 1, 2})))
      << "a data block longer than the file";
  EXPECT_FALSE(GifFirstImageIsComplete(nullptr, 0));
}

}  // namespace
}  // namespace cantava::jpgbmp
