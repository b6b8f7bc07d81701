// The two exports of JPGBMP.DLL. Each takes a NUL-terminated ANSI path and
// answers a bitmap handle as a 32-bit signed integer, 0 on failure; the
// bitmap becomes the caller's, who deletes it.
#include <windows.h>

#include <cstdint>

#include "decode_picture.h"

namespace {

int32_t AsResult(HBITMAP bitmap) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(bitmap));
}

int32_t Decode(const char* path, cantava::jpgbmp::TPictureFormat format) noexcept {
  try {
    return AsResult(cantava::jpgbmp::DecodePictureFile(path, format));
  } catch (...) {
    return 0;  // nothing may leave the library
  }
}

}  // namespace

extern "C" __declspec(dllexport) int32_t WINAPI JpegToBmpHandle(const char* path) {
  return Decode(path, cantava::jpgbmp::TPictureFormat::Jpeg);
}

extern "C" __declspec(dllexport) int32_t WINAPI GifToBmpHandle(const char* path) {
  return Decode(path, cantava::jpgbmp::TPictureFormat::Gif);
}
