/*
 * Loads bitmap files into owned GDI handles and reports their size. TPicture picks by extension
 * first, TBitmap takes any name; both then pass the header check before LoadImageW opens the path.
 * A refusal at any step comes back as an empty handle, so LoadFromFile answers false and keeps the
 * bitmap held before.
 */
#include "pictures/picture_win32.h"

#include <utility>

#include "pictures/bmp_headers.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/text.h"
#include "util/wide_path_win32.h"

namespace cantava {

namespace {

// Whether the file's headers keep the system's loader inside the file: it
// maps the file and reads wherever they point, past the end too.
bool BitmapFileFits(const std::string& path) {
  TFile file;
  if (!file.Open(path, TFile::Mode::Read)) return false;
  const std::int64_t size = file.Size();
  // Cast to unsigned, a negative size would become huge and pass every bound.
  if (size < 0) return false;
  char head[kBmpHeadBytes];
  const std::size_t got = file.Read(head, sizeof head);
  // Only the bytes read are viewed, so a header cut short is refused.
  return BmpHeadersFit(TByteView(head, got), static_cast<std::uint64_t>(size));
}

}  // namespace

void TBitmap::SetHandle(HBITMAP handle) {
  if (handle == handle_.Get()) return;
  handle_.Reset(handle);
  Changed();
}

HBITMAP TBitmap::ReleaseHandle() {
  HBITMAP h = handle_.Release();
  // Changed is called only when a handle was really given up.
  if (h) Changed();
  return h;
}

int TBitmap::Width() const {
  BITMAP bm{};
  return handle_ && GetObjectW(handle_.Get(), sizeof bm, &bm) ? bm.bmWidth : 0;
}

int TBitmap::Height() const {
  BITMAP bm{};
  // a top-down DIB section may report its height negative
  return handle_ && GetObjectW(handle_.Get(), sizeof bm, &bm) ? (bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight)
                                                              : 0;
}

bool TBitmap::LoadFromFile(const std::string& path) {
  TOwnedBitmap loaded = LoadBitmapFile(path);
  if (!loaded) return false;
  Assign(std::move(loaded));
  return true;
}

bool TPicture::LoadFromFile(const std::string& path) {
  TOwnedBitmap loaded = LoadPictureFile(path);
  if (!loaded) return false;
  bitmap_.Assign(std::move(loaded));
  return true;
}

TOwnedBitmap LoadBitmapFile(const std::string& path) {
  if (!BitmapFileFits(path)) return {};
  // Zero width and height keep the file's own size.
  return TOwnedBitmap(static_cast<HBITMAP>(LoadImageW(nullptr, WidePath(path).c_str(), IMAGE_BITMAP, 0, 0,
                                                      LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

TOwnedBitmap LoadPictureFile(const std::string& path) {
  std::uint16_t dot = 0;
  ShortString ext;
  // dot must index the first letter after the point, 2 in "a.bmp", as the names compared have
  // none.
  if (HasExtension(path, dot)) ext = UpperCased(std::string_view(path).substr(dot));
  if (ext == "BMP" || ext == "DIB") return LoadBitmapFile(path);
  return {};
}

}  // namespace cantava
