#pragma once
// Decoding one picture file into a bitmap handle, with the system's imaging
// codecs. Win32 only.
#include <windows.h>

namespace cantava::jpgbmp {

enum class TPictureFormat { Jpeg, Gif };

// Reads the file named by path (ANSI) and decodes its first frame into a
// top-down 32-bit DIB section that becomes the caller's. Null when the file
// is missing, unreadable, not of the given format, broken or too large.
// Never throws.
HBITMAP DecodePictureFile(const char* path, TPictureFormat format) noexcept;

}  // namespace cantava::jpgbmp
