// VERSANA.EXE: the stand-alone launcher of the lyrics window. It loads the
// plug-in library from its own folder (or the Plugins folder below it) and
// hands over to its Dorun entry, which runs the window until it is closed.
#include <windows.h>

#include <string>

#include "util/handles_win32.h"

namespace {

constexpr const wchar_t* kLibraryName = L"vis_cantava.dll";
using TDorun = void(__cdecl*)();

// Wide throughout: the launcher may stand in a folder of any name.
std::wstring OwnFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

cantava::TOwnedLibrary LoadPlugin(const std::wstring& folder) {
  for (const std::wstring& candidate : {folder + kLibraryName, folder + L"Plugins\\" + kLibraryName}) {
    if (GetFileAttributesW(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    if (cantava::TOwnedLibrary lib(LoadLibraryW(candidate.c_str())); lib) return lib;
  }
  return {};
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const cantava::TOwnedLibrary lib = LoadPlugin(OwnFolder());
  auto dorun =
      lib ? reinterpret_cast<TDorun>(reinterpret_cast<void*>(GetProcAddress(lib.Get(), "Dorun"))) : nullptr;
  if (!dorun) {
    MessageBoxW(nullptr, L"vis_cantava.dll was not found beside VERSANA.EXE nor in its Plugins folder.",
                L"VERSANA", MB_OK | MB_ICONERROR);
    return 1;
  }
  dorun();
  return 0;
}
