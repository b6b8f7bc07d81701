// Bitmap files through the system's loader: a file whose headers claim more
// than it holds never reaches the loader (which would read past the file's
// end and fault) and leaves the picture as it was; well-made files of each
// kind still load.
#include <gtest/gtest.h>

#include <string>

#include "pictures/bmp_file_builder.h"
#include "pictures/picture_win32.h"
#include "support/test_paths.h"

namespace cantava {
namespace {

using test::BmpFile;
using test::TBmpFields;

TEST(BitmapLoading, a_file_that_lies_about_its_parts_is_refused_and_keeps_the_bitmap_held) {
  test::TTempDir dir;
  TPicture picture;
  ASSERT_TRUE(picture.LoadFromFile(dir.Write("held.bmp", BmpFile(TBmpFields{}))));
  ASSERT_EQ(picture.Width(), 4);
  TBmpFields past_end;
  past_end.pixelOffset = 0x7FFFFFF0;
  past_end.width = 400, past_end.height = 300;
  TBmpFields colours;
  colours.bitCount = 8, colours.colorsUsed = 1u << 30, colours.paletteEntries = 256;
  TBmpFields short_rows;
  short_rows.width = 600, short_rows.height = 400, short_rows.pixelBytes = 1000;
  for (const TBmpFields& lie : {past_end, colours, short_rows}) {
    EXPECT_FALSE(picture.LoadFromFile(dir.Write("lie.bmp", BmpFile(lie))));
    EXPECT_FALSE(LoadBitmapFile(dir.File("lie.bmp")));
    EXPECT_EQ(picture.Width(), 4);
  }
}

TEST(BitmapLoading, well_made_files_of_each_kind_load_at_their_size) {
  test::TTempDir dir;
  TBmpFields palette;
  palette.bitCount = 8, palette.paletteEntries = 256, palette.width = 5;
  TBmpFields core;
  core.infoHeaderBytes = 12, core.width = 6;
  TBmpFields v5;
  v5.infoHeaderBytes = 124, v5.bitCount = 32, v5.width = 7, v5.height = -2;
  for (const TBmpFields& f : {palette, core, v5}) {
    TPicture picture;
    EXPECT_TRUE(picture.LoadFromFile(dir.Write("made.bmp", BmpFile(f))));
    EXPECT_EQ(picture.Width(), f.width);
    EXPECT_EQ(picture.Height(), f.height < 0 ? -f.height : f.height);
  }
  for (const char* name : {"rgb24.bmp", "pal8.bmp", "v5.bmp", "rle8.bmp"}) {
    TPicture picture;
    EXPECT_TRUE(picture.LoadFromFile(test::SourcePath(std::string("tests/fuzz/corpus/bmp_headers/") + name)))
        << name;
    EXPECT_GT(picture.Width(), 0) << name;
  }
}

}  // namespace
}  // namespace cantava
