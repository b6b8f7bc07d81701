// JPGBMP.DLL as the lyrics window uses it: loaded at run time, its two exports
// looked up by their plain names and called with an ANSI path.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/kernel_handles_win32.h"
#include "support/test_paths.h"

namespace cantava {
namespace {

using TDecode = int32_t(WINAPI*)(const char*);

std::string Picture(const std::string& name) {
  return test::HostPath(std::string(CANTAVA_JPGBMP_PICTURES) + "/" + name);
}

// Keeps the DLL loaded for as long as the object lives; a pointer from Export must not be called
// after that.
class TDecoderLibrary {
 public:
  TDecoderLibrary() : module_(LoadLibraryA(test::HostPath(CANTAVA_JPGBMP_DLL).c_str())) {}
  ~TDecoderLibrary() {
    if (module_) FreeLibrary(module_);
  }
  HMODULE Module() const { return module_; }
  TDecode Export(const char* name) const {
    // A name that is not exported gives null, as does a library that did not load.
    return module_ ? reinterpret_cast<TDecode>(reinterpret_cast<void*>(GetProcAddress(module_, name)))
                   : nullptr;
  }

 private:
  HMODULE module_;
};

struct TPixel {
  int r, g, b;
};

// The decoded bitmap, owned by the test as the window owns it.
class TDecoded {
 public:
  explicit TDecoded(int32_t result) : result_(result) {}
  ~TDecoded() {
    // Only a positive result is a bitmap; 0 is the decoder's refusal and owns nothing.
    if (result_ > 0) DeleteObject(Handle());
  }
  TDecoded(const TDecoded&) = delete;
  TDecoded& operator=(const TDecoded&) = delete;
  int32_t Result() const { return result_; }
  // GDI handles carry 32 significant bits even in a 64-bit process, so the int32_t holds the whole
  // handle and is widened here by sign extension.
  HBITMAP Handle() const { return reinterpret_cast<HBITMAP>(static_cast<intptr_t>(result_)); }
  BITMAP Info() const {
    BITMAP bm{};
    GetObjectA(Handle(), sizeof bm, &bm);
    return bm;
  }
  // GetPixel needs the bitmap selected into a device context. The old object goes back before
  // DeleteDC, as the destructor cannot delete a bitmap that is still selected. The point must lie
  // inside the bitmap: outside it GetPixel gives CLR_INVALID, which would read here as white.
  TPixel At(int x, int y) const {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Handle());
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
  }

 private:
  int32_t result_;
};

// Compares channel by channel. JPEG pictures need a tolerance because their compression is lossy;
// 0 asks for the exact colour.
void ExpectNear(TPixel got, TPixel want, int tolerance, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_LE(std::abs(got.r - want.r), tolerance) << got.r << "," << got.g << "," << got.b;
  EXPECT_LE(std::abs(got.g - want.g), tolerance) << got.r << "," << got.g << "," << got.b;
  EXPECT_LE(std::abs(got.b - want.b), tolerance) << got.r << "," << got.g << "," << got.b;
}

// GoogleTest builds a new fixture for each test, so each one loads the DLL anew and frees it at
// the end. A failed assertion in SetUp keeps the test body from running, so the bodies call jpeg_
// and gif_ without testing them for null.
class JpgBmpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(library_.Module(), nullptr) << "JPGBMP.DLL did not load";
    jpeg_ = library_.Export("JpegToBmpHandle");
    gif_ = library_.Export("GifToBmpHandle");
    ASSERT_NE(jpeg_, nullptr);
    ASSERT_NE(gif_, nullptr);
  }
  TDecoderLibrary library_;
  TDecode jpeg_ = nullptr;
  TDecode gif_ = nullptr;
};

// A 32-bit stdcall function is commonly exported as _Name@4, with 4 for the bytes of its one
// pointer argument. A lookup by plain name would miss that, so the decorated forms must be absent.
TEST_F(JpgBmpTest, exports_only_the_two_plain_names) {
  EXPECT_EQ(library_.Export("_JpegToBmpHandle@4"), nullptr);
  EXPECT_EQ(library_.Export("JpegToBmpHandle@4"), nullptr);
  EXPECT_EQ(library_.Export("GifToBmpHandle@4"), nullptr);
}

TEST_F(JpgBmpTest, decodes_baseline_and_progressive_jpeg_into_a_dib_section_of_its_size) {
  for (const char* name : {"halves.jpg", "progressive.jpg"}) {
    SCOPED_TRACE(name);
    TDecoded bmp(jpeg_(Picture(name).c_str()));
    ASSERT_GT(bmp.Result(), 0);
    BITMAP bm = bmp.Info();
    EXPECT_EQ(bm.bmWidth, 40);
    EXPECT_EQ(bm.bmHeight, 30);
    EXPECT_GE(bm.bmBitsPixel, 24);
    // GetObject fills bmBits for a DIB section and leaves it null for a device-dependent bitmap.
    EXPECT_NE(bm.bmBits, nullptr) << "not a DIB section";
    ExpectNear(bmp.At(4, 15), {255, 0, 0}, 40, "left half");
    ExpectNear(bmp.At(35, 15), {0, 0, 255}, 40, "right half");
    ExpectNear(bmp.At(2, 1), {255, 0, 0}, 40, "top row is the top of the picture");
  }
}

TEST_F(JpgBmpTest, decodes_a_greyscale_jpeg_into_colour_pixels) {
  TDecoded bmp(jpeg_(Picture("gray.jpg").c_str()));
  ASSERT_GT(bmp.Result(), 0);
  EXPECT_EQ(bmp.Info().bmWidth, 16);
  EXPECT_EQ(bmp.Info().bmHeight, 8);
  ExpectNear(bmp.At(8, 4), {127, 127, 127}, 12, "middle");
}

TEST_F(JpgBmpTest, decodes_a_gif_with_its_exact_palette_colours) {
  TDecoded bmp(gif_(Picture("halves.gif").c_str()));
  ASSERT_GT(bmp.Result(), 0);
  EXPECT_EQ(bmp.Info().bmWidth, 24);
  EXPECT_EQ(bmp.Info().bmHeight, 12);
  ExpectNear(bmp.At(2, 2), {0, 0, 255}, 0, "left half");
  ExpectNear(bmp.At(20, 9), {255, 255, 255}, 0, "right half");
}

TEST_F(JpgBmpTest, an_animated_gif_gives_its_first_frame) {
  TDecoded bmp(gif_(Picture("animated.gif").c_str()));
  ASSERT_GT(bmp.Result(), 0);
  EXPECT_EQ(bmp.Info().bmWidth, 20);
  EXPECT_EQ(bmp.Info().bmHeight, 10);
  ExpectNear(bmp.At(10, 5), {0, 255, 0}, 0, "first frame is lime");
}

TEST_F(JpgBmpTest, a_first_frame_smaller_than_its_screen_sits_at_its_offset_on_white) {
  TDecoded bmp(gif_(Picture("offset.gif").c_str()));
  ASSERT_GT(bmp.Result(), 0);
  EXPECT_EQ(bmp.Info().bmWidth, 30);
  EXPECT_EQ(bmp.Info().bmHeight, 20);
  // The frame covers columns 4 to 13 and rows 6 to 10. The probes at columns 3 and 14 lie one
  // pixel outside, so a frame shifted by one column fails.
  ExpectNear(bmp.At(4, 6), {255, 0, 0}, 0, "frame's top-left corner");
  ExpectNear(bmp.At(13, 10), {255, 0, 0}, 0, "frame's bottom-right corner");
  ExpectNear(bmp.At(3, 6), {255, 255, 255}, 0, "left of the frame");
  ExpectNear(bmp.At(14, 10), {255, 255, 255}, 0, "right of the frame");
  ExpectNear(bmp.At(29, 19), {255, 255, 255}, 0, "screen corner");
}

TEST_F(JpgBmpTest, transparent_pixels_come_out_white) {
  TDecoded bmp(gif_(Picture("transparent.gif").c_str()));
  ASSERT_GT(bmp.Result(), 0);
  ExpectNear(bmp.At(2, 6), {0, 0, 255}, 0, "opaque half");
  ExpectNear(bmp.At(9, 6), {255, 255, 255}, 0, "transparent half");
}

TEST_F(JpgBmpTest, each_export_refuses_the_other_format) {
  TDecoded gifAsJpeg(jpeg_(Picture("halves.gif").c_str()));
  TDecoded jpegAsGif(gif_(Picture("halves.jpg").c_str()));
  EXPECT_EQ(gifAsJpeg.Result(), 0);
  EXPECT_EQ(jpegAsGif.Result(), 0);
}

TEST_F(JpgBmpTest, missing_empty_and_null_paths_answer_zero) {
  test::TTempDir dir;
  std::string empty = dir.Write("empty.jpg", "");
  for (TDecode decode : {jpeg_, gif_}) {
    // The temporary TDecoded deletes a bitmap returned by mistake, so a failing row leaks nothing.
    EXPECT_EQ(TDecoded(decode(dir.File("missing.jpg").c_str())).Result(), 0);
    EXPECT_EQ(TDecoded(decode(empty.c_str())).Result(), 0);
    EXPECT_EQ(TDecoded(decode("")).Result(), 0);
    EXPECT_EQ(TDecoded(decode(nullptr)).Result(), 0);
    EXPECT_EQ(TDecoded(decode(dir.Path().c_str())).Result(), 0) << "a folder";
  }
}

TEST_F(JpgBmpTest, a_text_file_named_jpg_or_gif_answers_zero) {
  test::TTempDir dir;
  std::string text = "These are not the pictures you are looking for.\r\n";
  EXPECT_EQ(TDecoded(jpeg_(dir.Write("words.jpg", text).c_str())).Result(), 0);
  EXPECT_EQ(TDecoded(gif_(dir.Write("words.gif", text).c_str())).Result(), 0);
}

TEST_F(JpgBmpTest, truncated_files_answer_zero_at_every_cut) {
  test::TTempDir dir;
  for (const char* name : {"halves.jpg", "progressive.jpg", "halves.gif"}) {
    std::string whole = test::ReadWholeFile(Picture(name));
    // With over 40 bytes a third is at least 13, so the cuts rise from 2 and 11 to the last, which
    // removes just two bytes, the length of a JPEG end marker.
    ASSERT_GT(whole.size(), 40u) << name;
    TDecode decode = std::string(name).ends_with(".gif") ? gif_ : jpeg_;
    for (size_t cut : {size_t{2}, size_t{11}, whole.size() / 3, whole.size() / 2, whole.size() - 2}) {
      std::string path = dir.Write(std::string("cut_") + name, whole.substr(0, cut));
      EXPECT_EQ(TDecoded(decode(path.c_str())).Result(), 0) << name << " cut at " << cut;
    }
  }
}

TEST_F(JpgBmpTest, a_jpeg_claiming_a_huge_frame_answers_zero) {
  std::string bytes = test::ReadWholeFile(Picture("halves.jpg"));
  // FF C0 starts the baseline frame header: two marker bytes, two of length, one of precision,
  // then the height at offsets 5 and 6 and the width at 7 and 8.
  size_t sof = bytes.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  ASSERT_LT(sof + 9, bytes.size());
  for (size_t i : {sof + 5, sof + 6, sof + 7, sof + 8}) bytes[i] = '\xFF';  // 65535 x 65535
  test::TTempDir dir;
  EXPECT_EQ(TDecoded(jpeg_(dir.Write("huge.jpg", bytes).c_str())).Result(), 0);
}

// Called once per monitor; TRUE asks for the next. Width and height grow separately, so monitors
// of 1920 x 1080 and 1080 x 1920 give 1920 x 1920.
BOOL CALLBACK GrowToMonitor(HMONITOR, HDC, LPRECT r, LPARAM data) {
  auto* size = reinterpret_cast<SIZE*>(data);
  size->cx = std::max<LONG>(size->cx, r->right - r->left);
  size->cy = std::max<LONG>(size->cy, r->bottom - r->top);
  return TRUE;
}

// The largest width and height of the monitors, as the decoder bounds its pictures.
SIZE LargestMonitor() {
  SIZE largest{0, 0};
  EnumDisplayMonitors(nullptr, nullptr, GrowToMonitor, reinterpret_cast<LPARAM>(&largest));
  return largest;
}

TEST_F(JpgBmpTest, a_picture_larger_than_every_monitor_is_decoded_to_fit_the_largest_keeping_its_shape) {
  const SIZE monitor = LargestMonitor();
  ASSERT_GT(monitor.cx, 0);
  ASSERT_LT(monitor.cx, 8192) << "the test picture must be wider than the monitor";
  TDecoded bmp(jpeg_(Picture("wide.jpg").c_str()));
  ASSERT_GT(bmp.Result(), 0);
  const BITMAP info = bmp.Info();
  EXPECT_EQ(info.bmWidth, monitor.cx);
  // The picture is expected to be eight times as wide as high: a monitor 1920 wide gives 240 rows,
  // with one to spare for rounding.
  EXPECT_NEAR(info.bmHeight, monitor.cx / 8, 1);
  EXPECT_LE(info.bmHeight, monitor.cy);
  ExpectNear(bmp.At(info.bmWidth / 4, info.bmHeight / 2), {255, 0, 0}, 40, "left half");
  ExpectNear(bmp.At(info.bmWidth * 3 / 4, info.bmHeight / 2), {0, 0, 255}, 40, "right half");
}

TEST_F(JpgBmpTest, a_tiny_gif_claiming_a_vast_screen_costs_no_more_than_a_monitor) {
  const SIZE monitor = LargestMonitor();
  TDecoded bmp(gif_(Picture("vast-screen.gif").c_str()));
  ASSERT_GT(bmp.Result(), 0);
  const BITMAP info = bmp.Info();
  EXPECT_LE(info.bmWidth, monitor.cx);
  EXPECT_LE(info.bmHeight, monitor.cy);
  EXPECT_NEAR(static_cast<double>(info.bmWidth) / info.bmHeight, 8.0, 0.1);
  ExpectNear(bmp.At(0, 0), {255, 0, 0}, 40, "the frame at the top left");
  ExpectNear(bmp.At(info.bmWidth - 1, info.bmHeight - 1), {255, 255, 255}, 0, "the empty screen");
}

TEST_F(JpgBmpTest, a_gif_with_garbled_pixel_data_does_not_crash) {
  std::string bytes = test::ReadWholeFile(Picture("halves.gif"));
  ASSERT_GT(bytes.size(), 40u);
  test::TTempDir dir;
  // Flip bytes well past the header, one position at a time: the answer may be
  // a picture or 0, but each call returns and any bitmap it gives is sound.
  for (size_t i = 13; i < bytes.size(); i += 3) {
    // The index starts at 13 because the signature takes 6 bytes and the screen descriptor 7,
    // which leaves the declared screen size untouched. Each round damages a fresh copy, so changes
    // do not add up.
    std::string garbled = bytes;
    // XOR with a non-zero value changes the byte whatever it was.
    garbled[i] = static_cast<char>(garbled[i] ^ 0x5A);
    TDecoded bmp(gif_(dir.Write("garbled.gif", garbled).c_str()));
    if (bmp.Result() > 0) {
      EXPECT_GT(bmp.Info().bmWidth, 0);
      EXPECT_GT(bmp.Info().bmHeight, 0);
    } else {
      // A negative result is neither a bitmap nor a refusal and fails here.
      EXPECT_EQ(bmp.Result(), 0);
    }
  }
}

TEST_F(JpgBmpTest, every_decoded_bitmap_is_the_callers_to_delete) {
  for (int i = 0; i < 3; ++i) {
    // Kept as a bare number, since the destructor of a TDecoded would delete the bitmap a second
    // time.
    int32_t result = jpeg_(Picture("halves.jpg").c_str());
    ASSERT_GT(result, 0);
    // DeleteObject fails on an invalid handle or on a bitmap still selected into a device context,
    // so success shows the decoder has let go of it.
    EXPECT_NE(DeleteObject(reinterpret_cast<HBITMAP>(static_cast<intptr_t>(result))), 0);
  }
}

// The window loads the library at every start of the plug-in and frees it at
// every stop: nothing of it may stay in the host.
TEST(JpgBmpLibrary, loaded_and_freed_twenty_times_it_leaves_no_kernel_handle_behind) {
  const std::string dll = test::HostPath(CANTAVA_JPGBMP_DLL);
  // The library must start unloaded, or the frees below would just lower its reference count. For
  // the same reason this test does without the JpgBmpTest fixture, which holds the DLL loaded
  // throughout the body.
  ASSERT_EQ(GetModuleHandleA(dll.c_str()), nullptr);
  auto load_decode_free = [&] {
    TDecoderLibrary library;
    ASSERT_NE(library.Module(), nullptr);
    const int32_t picture = library.Export("JpegToBmpHandle")(Picture("gray.jpg").c_str());
    EXPECT_NE(picture, 0);
    DeleteObject(reinterpret_cast<HBITMAP>(static_cast<intptr_t>(picture)));
  };
  for (int i = 0; i < 2; ++i) load_decode_free();  // what the system keeps for the process's life
  ASSERT_EQ(GetModuleHandleA(dll.c_str()), nullptr) << "the library really went";
  // Counted after the two warm-up rounds, so what they leave behind does not matter; a leak of one
  // handle a round would show as 20 more.
  const std::size_t before = test::OpenKernelHandles();
  for (int i = 0; i < 20; ++i) load_decode_free();
  EXPECT_EQ(test::OpenKernelHandles(), before);
}

}  // namespace
}  // namespace cantava
