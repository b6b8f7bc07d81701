#include "window/picture_decoder_win32.h"

#include <optional>

#include "util/ansi_text_win32.h"
#include "util/wide_path_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

// While this lives the process's DLL folder is the empty one, which takes the
// current folder out of the search; when it goes the folder is as it was: the
// host's own, or none set. The folder is process-wide: left empty it would
// change every later load of the host's.
class TDllDirectoryHold {
 public:
  explicit TDllDirectoryHold(const TLoaderSearch& search) : search_(search) {
    // With no room given, the answer is the room the folder needs, its end included.
    const DWORD room = search_.getDllDirectory(0, nullptr);
    if (room > 1) {
      std::string folder(room, '\0');
      const DWORD n = search_.getDllDirectory(room, folder.data());
      if (n > 0 && n < room) {
        folder.resize(n);
        previous_ = std::move(folder);
      }
    }
    search_.setDllDirectory("");
  }
  ~TDllDirectoryHold() { search_.setDllDirectory(previous_ ? previous_->c_str() : nullptr); }
  TDllDirectoryHold(const TDllDirectoryHold&) = delete;
  TDllDirectoryHold& operator=(const TDllDirectoryHold&) = delete;

 private:
  const TLoaderSearch& search_;
  std::optional<std::string> previous_;
};

TDecodeFn Export(HMODULE module, const char* name) {
  return reinterpret_cast<TDecodeFn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

std::string ModuleFileName(HMODULE module) {
  if (!module) return {};
  return ModuleFileNameOf(module);
}

TLoaderSearch SystemLoaderSearch() {
  TLoaderSearch search;
  // Whether LoadLibraryEx knows the flags that restrict the search to the
  // system's folders.
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  search.canRestrict = kernel && GetProcAddress(kernel, "AddDllDirectory") != nullptr;
  return search;
}

TOwnedLibrary LoadLibraryFromPlace(const TDecoderPlace& place) {
  return LoadLibraryFromPlace(place, SystemLoaderSearch());
}

TOwnedLibrary LoadLibraryFromPlace(const TDecoderPlace& place, const TLoaderSearch& search) {
  if (place.path.empty()) return {};
  const std::wstring path = WidePath(place.path.view());
  if (search.canRestrict) {
    const DWORD flags = place.systemSearch
                            ? LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                            : LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    return TOwnedLibrary(LoadLibraryExW(path.c_str(), nullptr, flags));
  }
  const TDllDirectoryHold hold(search);
  return TOwnedLibrary(place.systemSearch
                           ? LoadLibraryW(path.c_str())
                           : LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

std::string HostProgramPath() {
  return ModuleFileNameOf(nullptr);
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

std::int32_t TPictureDecoder::DecodeJpeg(std::string_view path) const {
  return jpeg_ ? jpeg_(AnsiFileName(path).c_str()) : 0;
}

std::int32_t TPictureDecoder::DecodeGif(std::string_view path) const {
  return gif_ ? gif_(AnsiFileName(path).c_str()) : 0;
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
