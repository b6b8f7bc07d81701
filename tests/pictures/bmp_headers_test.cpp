// The headers of bitmap files checked against the file's size: well-made
// files of every kind the loader takes pass with where their parts lie, and
// each lie about one part is refused.
#include "pictures/bmp_headers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>

#include "pictures/bmp_file_builder.h"
#include "support/test_paths.h"

namespace cantava {
namespace {

using test::BmpFile;
using test::TBmpFields;

// A case's words as its test name.
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest accepts only letters, digits and underscores in a parameter's name, so every other
  // character turns into an underscore: "2 bits a pixel" becomes 2_bits_a_pixel. Two cases in one
  // suite whose words differ only in punctuation would end up with the same name, which GoogleTest
  // rejects.
  std::string name;
  // The cast matters: std::isalnum is undefined for a negative char other than EOF.
  for (const char* c = info.param.what; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

// The checker sees the first kBmpHeadBytes of the file and its full length, never the pixels as
// such. Files cut to 14 or 30 bytes go through here too.
std::optional<TBmpLayout> LayoutOf(const std::string& file) {
  return CheckedBmpLayout(TByteView(file).Slice(0, kBmpHeadBytes), file.size());
}

// paletteBytes counts bytes, not colours, and leaves the colour masks out: the 16-bit case expects
// 0 although 12 bytes of masks push its pixels to 66. pixelBytes is what the picture needs, not
// what the file holds: 100 bytes written for a 4 x 3 picture still give 36.
struct TGoodCase {
  const char* what;
  TBmpFields fields;
  std::uint64_t paletteBytes, pixelOffset, pixelBytes;
};

// Starts from the well-made 4 x 3, 24-bit default, so a case names only what differs. The
// parameter is a plain function pointer, so a lambda given here must capture nothing.
TBmpFields With(void (*change)(TBmpFields&)) {
  TBmpFields f;
  change(f);
  return f;
}

class WellMadeBitmap : public ::testing::TestWithParam<TGoodCase> {};

TEST_P(WellMadeBitmap, passes_with_its_palette_and_pixels_where_the_file_has_them) {
  const TGoodCase& c = GetParam();
  const std::optional<TBmpLayout> layout = LayoutOf(BmpFile(c.fields));
  // ASSERT rather than EXPECT: the lines below read through the optional, which must not be empty.
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->PaletteBytes, c.paletteBytes);
  EXPECT_EQ(layout->PixelOffset, c.pixelOffset);
  EXPECT_EQ(layout->PixelBytes, c.pixelBytes);
}

// The expected numbers follow from the formats. A 24-bit row of 4 pixels is 96 bits, 12 bytes, and
// three rows make 36; pixels start at 14 + 40 = 54. A 1-bit row has only 4 bits but still takes 4
// bytes. With colorsUsed left at 0 an 8-bit file has all 256 colours, 1024 bytes, or 768 with the
// 3-byte entries of the core header.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WellMadeBitmap,
    ::testing::Values(
        TGoodCase{"24-bit bottom-up, rows padded to 4 bytes", TBmpFields{}, 0, 54, 3 * 12},
        TGoodCase{"32-bit top-down", With([](TBmpFields& f) { f.bitCount = 32, f.height = -3; }), 0, 54,
                  3 * 16},
        TGoodCase{"8-bit with the whole palette",
                  With([](TBmpFields& f) { f.bitCount = 8, f.paletteEntries = 256; }), 1024, 54 + 1024,
                  3 * 4},
        TGoodCase{"8-bit with 16 colours used",
                  With([](TBmpFields& f) { f.bitCount = 8, f.colorsUsed = 16, f.paletteEntries = 16; }), 64,
                  54 + 64, 3 * 4},
        TGoodCase{"1-bit", With([](TBmpFields& f) { f.bitCount = 1, f.paletteEntries = 2; }), 8, 62, 3 * 4},
        TGoodCase{"24-bit with a palette of 3 colours for old displays",
                  With([](TBmpFields& f) { f.colorsUsed = 3, f.paletteEntries = 3; }), 12, 66, 3 * 12},
        TGoodCase{"the old core header, 8-bit, 3-byte palette entries",
                  With([](TBmpFields& f) { f.infoHeaderBytes = 12, f.bitCount = 8, f.paletteEntries = 256; }),
                  768, 26 + 768, 3 * 4},
        TGoodCase{"16-bit with its colour masks after the header",
                  With([](TBmpFields& f) { f.bitCount = 16, f.compression = 3, f.masks = true; }), 0, 66,
                  3 * 8},
        TGoodCase{"a V4 header", With([](TBmpFields& f) { f.infoHeaderBytes = 108, f.bitCount = 32; }), 0,
                  122, 3 * 16},
        TGoodCase{"a V5 header with an embedded profile inside the file", With([](TBmpFields& f) {
                    // The profile's place is counted from the start of the info header, not of the
                    // file.
                    f.infoHeaderBytes = 124, f.bitCount = 32, f.colorSpace = 0x4D424544;
                    // 14 + 124 = 138 is the first pixel byte, so the 4 profile bytes end at 142,
                    // well inside a file of 138 + 48 = 186 bytes.
                    f.profileData = 124, f.profileBytes = 4;  // over the first pixels
                  }),
                  0, 138, 3 * 16},
        TGoodCase{"run-length coded 8-bit, as long as it says", With([](TBmpFields& f) {
                    // The length of coded rows cannot be worked out from width and height, so the
                    // expected size is the 10 of imageBytes, not the 12 that plain rows would
                    // take.
                    f.bitCount = 8, f.compression = 1, f.paletteEntries = 256, f.imageBytes = 10;
                    f.pixelBytes = 10;
                  }),
                  1024, 54 + 1024, 10},
        TGoodCase{"pixels further on than the palette ends", With([](TBmpFields& f) { f.pixelOffset = 200; }),
                  0, 200, 3 * 12},
        TGoodCase{"more bytes after the pixels than the rows need",
                  With([](TBmpFields& f) { f.pixelBytes = 100; }), 0, 54, 3 * 12}),
    NameOf<TGoodCase>);

// Holds finished bytes instead of fields, because some lies, such as a cut file or another
// signature, cannot be told through TBmpFields.
struct TLieCase {
  const char* what;
  std::string file;
};

class LyingBitmap : public ::testing::TestWithParam<TLieCase> {};

TEST_P(LyingBitmap, is_refused) {
  EXPECT_FALSE(LayoutOf(GetParam().file).has_value()) << GetParam().what;
}

// Shortens the file without touching its headers, which go on claiming the old length. A size
// above the file's own would pad it with zeros instead.
std::string Cut(std::string file, std::size_t size) {
  file.resize(size);
  return file;
}

// BmpFile writes the fields as given and checks none of them. It does derive the pixel offset from
// the headers and palette unless pixelOffset is set, so changing paletteEntries also moves the
// pixels.
std::string Lie(void (*change)(TBmpFields&)) {
  return BmpFile(With(change));
}

// Several lies miss by the least possible amount. 35 pixel bytes are one short of 36; pixels at 55
// need 91 bytes and the cut leaves 90; 255 palette entries put the pixels at 1074 where a full
// palette ends at 1078. The cases with INT_MIN and INT_MAX set pixelBytes so that the builder does
// not try to write rows of that size.
INSTANTIATE_TEST_SUITE_P(
    Lies, LyingBitmap,
    ::testing::Values(
        TLieCase{"pixel offset far past the end", Lie([](TBmpFields& f) { f.pixelOffset = 0x7FFFFFF0; })},
        TLieCase{"pixels reaching one byte past the end", Lie([](TBmpFields& f) { f.pixelBytes = 35; })},
        TLieCase{"pixel offset one byte too far",
                 Cut(Lie([](TBmpFields& f) { f.pixelOffset = 55; }), 55 + 35)},
        TLieCase{"two to the 30 colours on an 8-bit bitmap",
                 Lie([](TBmpFields& f) { f.bitCount = 8, f.colorsUsed = 1u << 30, f.paletteEntries = 256; })},
        TLieCase{"two to the 30 colours on a 24-bit bitmap",
                 Lie([](TBmpFields& f) { f.colorsUsed = 1u << 30; })},
        TLieCase{"257 colours on an 8-bit bitmap",
                 Lie([](TBmpFields& f) { f.bitCount = 8, f.colorsUsed = 257, f.paletteEntries = 257; })},
        TLieCase{"a palette cut short, the pixels starting inside it",
                 Lie([](TBmpFields& f) { f.bitCount = 8, f.paletteEntries = 255; })},
        TLieCase{"colour masks the file does not have",
                 Lie([](TBmpFields& f) { f.bitCount = 16, f.compression = 3; })},
        TLieCase{"a file shorter than its info header", Cut(BmpFile(TBmpFields{}), 30)},
        TLieCase{"a file of the file header alone", Cut(BmpFile(TBmpFields{}), 14)},
        TLieCase{"an unknown info header size", Lie([](TBmpFields& f) { f.infoHeaderBytes = 64; })},
        TLieCase{"another signature", "BA" + BmpFile(TBmpFields{}).substr(2)},
        TLieCase{"no planes", Lie([](TBmpFields& f) { f.planes = 0; })},
        TLieCase{"no width", Lie([](TBmpFields& f) { f.width = 0; })},
        TLieCase{"a negative width", Lie([](TBmpFields& f) { f.width = -4; })},
        TLieCase{"no height", Lie([](TBmpFields& f) { f.height = 0; })},
        TLieCase{"the most negative height",
                 Lie([](TBmpFields& f) { f.height = INT_MIN, f.pixelBytes = 36; })},
        TLieCase{"the widest width a header can hold",
                 Lie([](TBmpFields& f) { f.width = INT_MAX, f.pixelBytes = 36; })},
        TLieCase{"2 bits a pixel", Lie([](TBmpFields& f) { f.bitCount = 2; })},
        TLieCase{"0 bits a pixel", Lie([](TBmpFields& f) { f.bitCount = 0, f.pixelBytes = 36; })},
        TLieCase{"a JPEG inside", Lie([](TBmpFields& f) { f.compression = 4; })},
        TLieCase{"a PNG inside", Lie([](TBmpFields& f) { f.compression = 5; })},
        TLieCase{"colour masks on a 24-bit bitmap",
                 Lie([](TBmpFields& f) { f.compression = 3, f.masks = true; })},
        TLieCase{"runs of 8 bits on a 4-bit bitmap", Lie([](TBmpFields& f) {
                   // The palette is complete and the 4 coded bytes are there, so only the pairing
                   // of compression 1 with 4 bits can cause the refusal.
                   f.bitCount = 4, f.compression = 1, f.paletteEntries = 16, f.imageBytes = 4,
                   f.pixelBytes = 4;
                 })},
        TLieCase{"runs top-down", Lie([](TBmpFields& f) {
                   // Negative height is fine for plain rows, as the 32-bit top-down case shows,
                   // but not together with run-length coding.
                   f.bitCount = 8, f.compression = 1, f.height = -3, f.paletteEntries = 256, f.imageBytes = 4;
                   f.pixelBytes = 4;
                 })},
        TLieCase{"runs of no length", Lie([](TBmpFields& f) {
                   // imageBytes stays 0 although 4 bytes are written: with runs, the rows cannot
                   // stand in for a length the header leaves out.
                   f.bitCount = 8, f.compression = 1, f.paletteEntries = 256, f.pixelBytes = 4;
                 })},
        TLieCase{"runs longer than the file", Lie([](TBmpFields& f) {
                   f.bitCount = 8, f.compression = 1, f.paletteEntries = 256, f.imageBytes = 5,
                   f.pixelBytes = 4;
                 })},
        TLieCase{"runs that unpack into a gigabyte", Lie([](TBmpFields& f) {
                   // 32768 x 32768 pixels at one byte each unpack into 2 to the 30 bytes.
                   f.bitCount = 8, f.compression = 1, f.paletteEntries = 256, f.width = 32768,
                   f.height = 32768;
                   // The coded bytes themselves fit, 4 claimed and 4 present, so comparing with
                   // the file's size does not catch this one; the unpacked size needs a limit of
                   // its own.
                   f.imageBytes = 4, f.pixelBytes = 4;
                 })},
        TLieCase{"an image size larger than the file", Lie([](TBmpFields& f) { f.imageBytes = 0xFFFFFF00; })},
        TLieCase{"a V5 profile past the end", Lie([](TBmpFields& f) {
                   f.infoHeaderBytes = 124, f.bitCount = 32, f.colorSpace = 0x4D424544;
                   // 0xFFFFFFF0 + 16 is exactly 2 to the 32 and wraps to 0 in 32 bits, so the end
                   // of the profile has to be computed in a wider type to be seen as past the end.
                   f.profileData = 0xFFFFFFF0, f.profileBytes = 16;
                 })},
        TLieCase{"a V4 header naming a profile it cannot place", Lie([](TBmpFields& f) {
                   // A 108-byte header ends before the fields for a profile's offset and length,
                   // which the builder writes only from 124 bytes on.
                   f.infoHeaderBytes = 108, f.bitCount = 32, f.colorSpace = 0x4C494E4B;
                 })}),
    NameOf<TLieCase>);

// The same head is judged against different sizes. The default file is 54 + 36 = 90 bytes: 90 and
// 1090 pass, 89 does not.
TEST(BmpHeaders, the_file_size_decides_not_the_bytes_handed_in) {
  const std::string file = BmpFile(TBmpFields{});
  const TByteView head = TByteView(file).Slice(0, kBmpHeadBytes);
  EXPECT_TRUE(BmpHeadersFit(head, file.size()));
  EXPECT_TRUE(BmpHeadersFit(head, file.size() + 1000));
  EXPECT_FALSE(BmpHeadersFit(head, file.size() - 1)) << "the last row would be read past the end";
  // 20 bytes cover the 14-byte file header and only 6 of the 40 info header bytes; the right file
  // size does not make up for that.
  EXPECT_FALSE(BmpHeadersFit(TByteView(file).Slice(0, 20), file.size()))
      << "too few bytes to check the header";
  EXPECT_FALSE(BmpHeadersFit(TByteView(), 0));
}

TEST(BmpHeaders, bitmaps_another_program_wrote_pass) {
  // Written by ImageMagick: 24-bit, a 1-bit palette, V5 with its colour masks, run-length coded.
  for (const char* name : {"rgb24.bmp", "pal8.bmp", "v5.bmp", "rle8.bmp"}) {
    const std::string file =
        test::ReadWholeFile(test::SourcePath(std::string("tests/fuzz/corpus/bmp_headers/") + name));
    // Stops at a sample that came back empty, so that it is not reported as a layout refused.
    // ASSERT ends the whole test, leaving the samples after it unchecked.
    ASSERT_FALSE(file.empty()) << name;
    EXPECT_TRUE(LayoutOf(file).has_value()) << name;
  }
}

}  // namespace
}  // namespace cantava
