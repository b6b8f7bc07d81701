#include "decode_picture.h"

#include <initguid.h>  // defines the codec GUIDs in this one translation unit
#include <objbase.h>
#include <propidl.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "picture_structure.h"
#include "ui/gdi_win32.h"
#include "util/handles_win32.h"

namespace cantava::jpgbmp {
namespace {

// Limits that keep a hostile file from making us read or allocate without end.
constexpr LONGLONG kMaxFileBytes = 64LL * 1024 * 1024;
constexpr UINT kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 32ULL * 1024 * 1024;  // 128 MB as 32-bit pixels

// Owns one reference of a COM interface.
template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  ~TComPtr() { Reset(); }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  T* Get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T** Receive() {
    Reset();
    return &ptr_;
  }
  void Reset() {
    if (ptr_) ptr_->Release();
    ptr_ = nullptr;
  }

 private:
  T* ptr_ = nullptr;
};

// COM for the calling thread while a picture is decoded. A thread that already
// runs another apartment model keeps it; we then must not uninitialise.
class TComScope {
 public:
  TComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~TComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  TComScope(const TComScope&) = delete;
  TComScope& operator=(const TComScope&) = delete;
  bool Usable() const { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT hr_;
};

// The whole file, read with the ANSI name as given; false when it cannot be
// read or is larger than any picture we show.
bool ReadFileBytes(const char* path, std::vector<BYTE>& bytes) {
  const TOwnedFile file(CreateFileA(path, GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxFileBytes) return false;
  bytes.resize(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    DWORD want = static_cast<DWORD>(bytes.size() - done);
    if (!ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr)) return false;
    if (got == 0) break;  // the file shrank while we read it
    done += got;
  }
  bytes.resize(done);
  return true;
}

// Each export decodes its own format only, and only a whole file: a file that
// merely carries the format's name, or was cut off, is refused.
bool IsWholeFileOf(const std::vector<BYTE>& bytes, TPictureFormat format) {
  return format == TPictureFormat::Jpeg ? JpegIsComplete(bytes.data(), bytes.size())
                                        : GifFirstImageIsComplete(bytes.data(), bytes.size());
}

const GUID& ContainerOf(TPictureFormat format) {
  return format == TPictureFormat::Jpeg ? GUID_ContainerFormatJpeg : GUID_ContainerFormatGif;
}

// What shows where a picture has no pixels of its own: around a GIF's first
// frame when it is smaller than its logical screen, and under transparency.
constexpr uint32_t kBackground = 0x00FFFFFF;  // white

// The largest width and height any monitor shows: a picture is never shown
// larger (full-screen mode fills one monitor), so a bigger one is decoded
// scaled down to fit them. A file that claims a huge canvas then costs a
// monitor's worth of memory, not the hundreds of megabytes it asks for.
struct TSize {
  UINT Width = 0, Height = 0;
};

BOOL CALLBACK GrowToMonitor(HMONITOR, HDC, LPRECT rect, LPARAM data) {
  auto* largest = reinterpret_cast<TSize*>(data);
  largest->Width =
      std::max<UINT>(largest->Width, static_cast<UINT>(std::max<LONG>(0, rect->right - rect->left)));
  largest->Height =
      std::max<UINT>(largest->Height, static_cast<UINT>(std::max<LONG>(0, rect->bottom - rect->top)));
  return TRUE;
}

TSize LargestMonitor() {
  TSize largest;
  EnumDisplayMonitors(nullptr, nullptr, GrowToMonitor, reinterpret_cast<LPARAM>(&largest));
  if (largest.Width == 0 || largest.Height == 0)
    largest = {static_cast<UINT>(std::max(1, GetSystemMetrics(SM_CXSCREEN))),
               static_cast<UINT>(std::max(1, GetSystemMetrics(SM_CYSCREEN)))};
  return largest;
}

// n scaled by num/den, rounded, never below 1 for a side that had pixels.
UINT Scaled(UINT n, UINT num, UINT den) {
  if (n == 0) return 0;
  return static_cast<UINT>(std::max<uint64_t>(1, (uint64_t{n} * num + den / 2) / den));
}

bool WithinLimits(UINT width, UINT height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         uint64_t{width} * height <= kMaxPixels;
}

// A whole number the codec's metadata holds under name, if it holds one.
bool ReadNumber(IWICMetadataQueryReader* reader, const wchar_t* name, UINT& value) {
  PROPVARIANT v;
  PropVariantInit(&v);
  bool found = false;
  if (SUCCEEDED(reader->GetMetadataByName(name, &v))) {
    found = true;
    if (v.vt == VT_UI1) {
      value = v.bVal;
    } else if (v.vt == VT_UI2) {
      value = v.uiVal;
    } else if (v.vt == VT_UI4) {
      value = v.ulVal;
    } else {
      found = false;
    }
  }
  PropVariantClear(&v);
  return found;
}

// The canvas the first frame is shown on, and where on it the frame lies: a
// GIF's logical screen with the frame at its offset; otherwise the frame alone.
struct TFramePlace {
  UINT Width = 0, Height = 0;
  UINT Left = 0, Top = 0;
};

TFramePlace PlaceFrame(IWICBitmapDecoder* decoder, IWICBitmapFrameDecode* frame, UINT frameWidth,
                       UINT frameHeight, TPictureFormat format) {
  TFramePlace place{frameWidth, frameHeight, 0, 0};
  if (format != TPictureFormat::Gif) return place;
  TComPtr<IWICMetadataQueryReader> screen, descriptor;
  UINT width = 0, height = 0, left = 0, top = 0;
  if (FAILED(decoder->GetMetadataQueryReader(screen.Receive())) ||
      !ReadNumber(screen.Get(), L"/logscrdesc/Width", width) ||
      !ReadNumber(screen.Get(), L"/logscrdesc/Height", height))
    return place;
  if (FAILED(frame->GetMetadataQueryReader(descriptor.Receive())) ||
      !ReadNumber(descriptor.Get(), L"/imgdesc/Left", left) ||
      !ReadNumber(descriptor.Get(), L"/imgdesc/Top", top))
    return place;
  // A frame that does not lie on its screen is shown alone.
  if (width == 0 || height == 0 || left >= width || top >= height) return place;
  return {width, height, left, top};
}

HBITMAP DecodeBytes(std::vector<BYTE>& bytes, TPictureFormat format) {
  TComScope com;
  if (!com.Usable()) return nullptr;

  TComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.Receive()))))
    return nullptr;

  TComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.Receive()))) return nullptr;
  if (FAILED(stream->InitializeFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())))) return nullptr;

  TComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.Receive())))
    return nullptr;
  GUID container;
  if (FAILED(decoder->GetContainerFormat(&container)) || !IsEqualGUID(container, ContainerOf(format)))
    return nullptr;

  // The first frame: an animated GIF shows its opening picture.
  UINT frames = 0;
  if (FAILED(decoder->GetFrameCount(&frames)) || frames == 0) return nullptr;
  TComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.Receive()))) return nullptr;

  UINT frameWidth = 0, frameHeight = 0;
  if (FAILED(frame->GetSize(&frameWidth, &frameHeight)) || !WithinLimits(frameWidth, frameHeight))
    return nullptr;
  const TFramePlace place = PlaceFrame(decoder.Get(), frame.Get(), frameWidth, frameHeight, format);
  if (!WithinLimits(place.Width, place.Height)) return nullptr;

  TComPtr<IWICBitmapSource> converted;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), converted.Receive())))
    return nullptr;

  // A canvas larger than the largest monitor is decoded to fit it, its shape
  // kept: the frame, its place and the canvas all scale by the same factor
  // (num/den, the tighter of the two sides).
  const TSize monitor = LargestMonitor();
  UINT num = 1, den = 1;
  TComPtr<IWICBitmapScaler> scaler;
  IWICBitmapSource* pixelsFrom = converted.Get();
  if (place.Width > monitor.Width || place.Height > monitor.Height) {
    if (uint64_t{monitor.Width} * place.Height <= uint64_t{monitor.Height} * place.Width) {
      num = monitor.Width;
      den = place.Width;
    } else {
      num = monitor.Height;
      den = place.Height;
    }
    frameWidth = Scaled(frameWidth, num, den);
    frameHeight = Scaled(frameHeight, num, den);
    if (FAILED(factory->CreateBitmapScaler(scaler.Receive())) ||
        FAILED(scaler->Initialize(converted.Get(), frameWidth, frameHeight, WICBitmapInterpolationModeFant)))
      return nullptr;
    pixelsFrom = scaler.Get();
  }
  const TFramePlace shown{Scaled(place.Width, num, den), Scaled(place.Height, num, den),
                          std::min(Scaled(place.Left, num, den), Scaled(place.Width, num, den) - 1),
                          std::min(Scaled(place.Top, num, den), Scaled(place.Height, num, den) - 1)};

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(shown.Width);
  info.bmiHeader.biHeight = -static_cast<LONG>(shown.Height);  // top-down, as the codec hands out rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  TOwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap.Get() || !bits) return nullptr;
  auto* pixels = static_cast<uint32_t*>(bits);
  const size_t count = size_t{shown.Width} * shown.Height;
  std::fill(pixels, pixels + count, kBackground);

  // The part of the frame that lies on the canvas, copied to its place there.
  const UINT copyWidth = std::min(frameWidth, shown.Width - shown.Left);
  const UINT copyHeight = std::min(frameHeight, shown.Height - shown.Top);
  const UINT stride = shown.Width * 4;
  uint32_t* origin = pixels + size_t{shown.Top} * shown.Width + shown.Left;
  const UINT room = static_cast<UINT>((count - (origin - pixels)) * 4);
  const WICRect source{0, 0, static_cast<INT>(copyWidth), static_cast<INT>(copyHeight)};
  // A broken file fails here, while the pixels are decoded.
  if (FAILED(pixelsFrom->CopyPixels(&source, stride, room, reinterpret_cast<BYTE*>(origin)))) return nullptr;

  // Transparent pixels take the background colour: a bitmap handle carries none.
  for (UINT y = 0; y < copyHeight; ++y) {
    uint32_t* row = origin + size_t{y} * shown.Width;
    for (UINT x = 0; x < copyWidth; ++x)
      if ((row[x] >> 24) == 0) row[x] = kBackground;
  }
  return bitmap.Release();
}

}  // namespace

HBITMAP DecodePictureFile(const char* path, TPictureFormat format) noexcept {
  try {
    if (!path || !*path) return nullptr;
    std::vector<BYTE> bytes;
    if (!ReadFileBytes(path, bytes) || !IsWholeFileOf(bytes, format)) return nullptr;
    return DecodeBytes(bytes, format);
  } catch (...) {  // std::bad_alloc for a file we could not hold
    return nullptr;
  }
}

}  // namespace cantava::jpgbmp
