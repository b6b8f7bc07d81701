#pragma once
// A bitmap that owns its handle, and the picture object that holds one. The
// picture controls draw bitmaps only; pictures of other formats reach them as
// bitmap handles made elsewhere (the JPEG and GIF decoder library).
#include <windows.h>

#include <functional>
#include <string>

#include "ui/gdi_win32.h"

namespace cantava {

// A Windows bitmap file as a DIB section; none when the file cannot be
// loaded, or when its headers claim more than the file holds (it never
// reaches the system's loader then). A file that cannot be loaded is an
// ordinary answer, not an error.
TOwnedBitmap LoadBitmapFile(const std::string& path);

// A picture file by the format its extension names: "BMP" and "DIB" are
// Windows bitmaps; none for any other extension, or a file that cannot be loaded.
TOwnedBitmap LoadPictureFile(const std::string& path);

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // The bitmap, still owned here; null when empty.
  HBITMAP Handle() const { return handle_.Get(); }
  // Takes the bitmap over; the one held before is deleted.
  void SetHandle(HBITMAP handle);
  void Assign(TOwnedBitmap bitmap) { SetHandle(bitmap.Release()); }
  // Gives the bitmap up without deleting it and answers it; the bitmap is then empty.
  HBITMAP ReleaseHandle();
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  int Width() const;
  int Height() const;

  // Loads a Windows bitmap file (LoadBitmapFile); false, with the bitmap held
  // before kept, when it cannot be loaded.
  bool LoadFromFile(const std::string& path);

  // Called after the bitmap was replaced.
  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
  TOwnedBitmap handle_;
};

class TPicture {
 public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TBitmap& Bitmap() { return bitmap_; }
  const TBitmap& Bitmap() const { return bitmap_; }
  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }

  // Loads a picture file (LoadPictureFile); false, with the bitmap held
  // before kept, when it cannot be loaded.
  bool LoadFromFile(const std::string& path);

 private:
  TBitmap bitmap_;
};

}  // namespace cantava
