#include "window/picture_decoder_win32.h"

namespace cantava {

namespace {

// Whether LoadLibraryEx knows the flags that restrict the search to the
// system's folders (Windows 8, and Windows 7 with its loader update).
bool SystemCanRestrictSearch() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  return kernel && GetProcAddress(kernel, "AddDllDirectory") != nullptr;
}

TDecodeFn Export(HMODULE module, const char* name) {
  return reinterpret_cast<TDecodeFn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

std::string TLibrary::FileName() const {
  if (!module_) return {};
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(module_, path, MAX_PATH);
  return std::string(path, n < MAX_PATH ? n : 0);
}

TLibrary LoadLibraryFromPlace(const TDecoderPlace& place) {
  if (place.path.empty()) return {};
  const std::string path = place.path.str();
  if (SystemCanRestrictSearch()) {
    const DWORD flags = place.systemSearch
                            ? LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                            : LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    return TLibrary(LoadLibraryExA(path.c_str(), nullptr, flags));
  }
  // An older system: the current folder is taken out of the search. A folder
  // the host chose itself (which keeps it out as well) is given back.
  char before[MAX_PATH] = {};
  const DWORD n = GetDllDirectoryA(MAX_PATH, before);
  SetDllDirectoryA("");
  TLibrary library(place.systemSearch ? LoadLibraryA(path.c_str())
                                      : LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  if (n > 0 && n < MAX_PATH) SetDllDirectoryA(before);
  return library;
}

std::string HostProgramPath() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, n < MAX_PATH ? n : 0);
}

bool TPictureDecoder::Load(const std::vector<TDecoderPlace>& places) {
  if (jpeg_) return true;
  for (const TDecoderPlace& place : places) {
    library_ = LoadLibraryFromPlace(place);
    if (library_) break;
  }
  if (!library_) return false;
  jpeg_ = Export(library_.Get(), "JpegToBmpHandle");
  gif_ = Export(library_.Get(), "GifToBmpHandle");
  if (!jpeg_) {
    Unload();
    return false;
  }
  return true;
}

void TPictureDecoder::Unload() {
  jpeg_ = gif_ = nullptr;
  library_.Reset();
}

void TPictureDecoder::UseDecoders(TDecodeFn jpeg, TDecodeFn gif) {
  Unload();
  jpeg_ = jpeg;
  gif_ = gif;
}

}  // namespace cantava
