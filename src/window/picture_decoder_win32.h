#pragma once
// The picture decoder library JPGBMP.DLL, loaded on first need and freed with
// the object that holds it. Its two exports turn a JPEG or GIF file (a full
// ANSI path) into a bitmap handle given as a 32-bit integer, 0 on failure;
// any other value is the handle, its top bit set or not, and the bitmap
// becomes the caller's.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/handles_win32.h"
#include "window/slide_show.h"

namespace cantava {

using TDecodeFn = std::int32_t(WINAPI*)(const char* path);

// The bitmap a decoder's answer stands for: none only for 0.
inline HBITMAP DecodedBitmap(std::int32_t answer) {
  return reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(answer)));
}

// The file a loaded library came from; empty for none.
std::string ModuleFileName(HMODULE module);

// How libraries are looked for: whether the system can restrict a search to
// its own folders (Windows 8, and 7 with its loader update), and the calls
// that read and set the process's DLL folder — the system's, unless a test
// stands in for them.
struct TLoaderSearch {
  bool canRestrict = false;
  DWORD(WINAPI* getDllDirectory)(DWORD size, LPSTR buffer) = &GetDllDirectoryA;
  BOOL(WINAPI* setDllDirectory)(LPCSTR folder) = &SetDllDirectoryA;
};
TLoaderSearch SystemLoaderSearch();

// Loads the library of one place. Neither the system's search nor the
// libraries the decoder itself needs ever look in the current folder: where
// the system can search its own folders only, that is what is asked for;
// elsewhere the current folder is taken out of the search for the load, and
// the process's DLL folder is then as the host had it (none, or its own).
TOwnedLibrary LoadLibraryFromPlace(const TDecoderPlace& place);
TOwnedLibrary LoadLibraryFromPlace(const TDecoderPlace& place, const TLoaderSearch& search);

// The program that loaded this library (Winamp's, or the launcher).
std::string HostProgramPath();

class TPictureDecoder {
 public:
  // True when loaded with its JPEG export; tries the places in order otherwise.
  // A library without "JpegToBmpHandle" is let go again.
  bool Load(const std::vector<TDecoderPlace>& places);
  bool Loaded() const { return jpeg_ != nullptr; }
  void Unload();
  // Decoders of the caller's own in place of the library's (as a test
  // stands in for the library); the library, if loaded, is let go.
  void UseDecoders(TDecodeFn jpeg, TDecodeFn gif);
  TDecodeFn JpegToBmp() const { return jpeg_; }
  // Null when the library has no GIF export.
  TDecodeFn GifToBmp() const { return gif_; }
  // The exports' answers for a file of a UTF-8 name (0 when not loaded). The
  // library takes ANSI names: a name the ANSI code page cannot hold is
  // handed over as its 8.3 short name, which names the same file.
  std::int32_t DecodeJpeg(std::string_view path) const;
  std::int32_t DecodeGif(std::string_view path) const;
  const TOwnedLibrary& Library() const { return library_; }

 private:
  TOwnedLibrary library_;
  TDecodeFn jpeg_ = nullptr;
  TDecodeFn gif_ = nullptr;
};

}  // namespace cantava
