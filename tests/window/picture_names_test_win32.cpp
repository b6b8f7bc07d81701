// Pictures and the decoder library in places whose names the ANSI code page
// cannot hold. The library's exports take ANSI names, so such a picture
// reaches them as its 8.3 short name.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "pictures/picture_win32.h"
#include "support/test_paths.h"
#include "util/paths.h"
#include "util/wide_text_win32.h"
#include "window/picture_decoder_win32.h"
#include "window/pictures_samples.h"

using namespace cantava;

namespace {

std::string ProgramFolder() {
  return FolderPathOf(HostProgramPath()).str();
}

struct TBitmapSize {
  int width = -1, height = -1;
  bool operator==(const TBitmapSize&) const = default;
};

TBitmapSize SizeOf(std::int32_t answer) {
  HBITMAP bitmap = DecodedBitmap(answer);
  TBitmapSize size;
  BITMAP bm{};
  if (bitmap && GetObjectW(bitmap, sizeof bm, &bm))
    size = {bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight};
  if (bitmap) DeleteObject(bitmap);
  return size;
}

class WidePictureNames : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetACP(), 1252u); }
  test::TTempDir dir;
};

TEST_F(WidePictureNames, the_decoder_library_loads_from_such_a_folder_and_decodes_such_files) {
  const std::string folder = dir.Folder("תוספים 插件");
  const std::string library = folder + "JPGBMP.DLL";
  ASSERT_TRUE(CopyFileW(Widen(ProgramFolder() + "JPGBMP.DLL").c_str(), Widen(library).c_str(), FALSE));
  TPictureDecoder decoder;
  ASSERT_TRUE(decoder.Load({TDecoderPlace{ShortString(library), false}}));
  EXPECT_EQ(ModuleFileName(decoder.Library().Get()), library);

  const std::string jpeg = dir.Write("תמונה 写真.jpg", test::SampleJpeg());
  const std::string gif = dir.Write("תמונה 写真.gif", test::SampleGif());
  EXPECT_EQ(SizeOf(decoder.DecodeJpeg(jpeg)), (TBitmapSize{12, 9}));
  EXPECT_EQ(SizeOf(decoder.DecodeGif(gif)), (TBitmapSize{14, 7}));
  // Handed the UTF-8 bytes themselves, the library finds no such file.
  EXPECT_EQ(SizeOf(decoder.JpegToBmp()(jpeg.c_str())), (TBitmapSize{}));
  // A name that fits the code page goes as it is.
  const std::string western = dir.Write("café.jpg", test::SampleJpeg());
  EXPECT_EQ(SizeOf(decoder.DecodeJpeg(western)), (TBitmapSize{12, 9}));
}

TEST_F(WidePictureNames, a_bitmap_file_of_such_a_name_loads) {
  const std::string bmp = dir.Write("סריקה 画像.bmp", test::BitmapFile(8, 3));
  TOwnedBitmap loaded = LoadPictureFile(bmp);
  ASSERT_TRUE(loaded);
  BITMAP bm{};
  ASSERT_TRUE(GetObjectW(loaded.Get(), sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 8);
}

}  // namespace
