#include "decode_picture.h"

#include <initguid.h>  // defines the codec GUIDs in this one translation unit
#include <objbase.h>
#include <wincodec.h>

#include <cstdint>
#include <new>
#include <vector>

#include "picture_structure.h"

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

class TFileHandle {
 public:
  explicit TFileHandle(HANDLE h) : h_(h) {}
  ~TFileHandle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  HANDLE Get() const { return h_; }

 private:
  HANDLE h_;
};

// The whole file, read with the ANSI name as given; false when it cannot be
// read or is larger than any picture we show.
bool ReadFileBytes(const char* path, std::vector<BYTE>& bytes) {
  TFileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) return false;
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

class TBitmapHandle {
 public:
  explicit TBitmapHandle(HBITMAP h) : h_(h) {}
  ~TBitmapHandle() {
    if (h_) DeleteObject(h_);
  }
  TBitmapHandle(const TBitmapHandle&) = delete;
  TBitmapHandle& operator=(const TBitmapHandle&) = delete;
  HBITMAP Get() const { return h_; }
  HBITMAP Release() {
    HBITMAP h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  HBITMAP h_;
};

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

  UINT width = 0, height = 0;
  if (FAILED(frame->GetSize(&width, &height))) return nullptr;
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      uint64_t{width} * height > kMaxPixels)
    return nullptr;

  TComPtr<IWICBitmapSource> converted;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.Get(), converted.Receive())))
    return nullptr;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down, as the codec hands out rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  TBitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap.Get() || !bits) return nullptr;

  const UINT stride = width * 4;
  const UINT size = stride * height;
  // A truncated or broken file fails here, while the pixels are decoded.
  if (FAILED(converted->CopyPixels(nullptr, stride, size, static_cast<BYTE*>(bits)))) return nullptr;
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
