// VERSANA.EXE: the stand-alone launcher of the lyrics window. It loads the
// plug-in library from its own folder (or the Plugins folder below it) and
// hands over to its Dorun entry, which runs the window until it is closed.
#include <windows.h>

#include <string>

#include "util/handles_win32.h"

namespace {

constexpr const char* kLibraryName = "vis_cantava.dll";
using TDorun = void(__cdecl*)();

std::string OwnFolder() {
  char name[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(nullptr, name, MAX_PATH);
  std::string path(name, n < MAX_PATH ? n : MAX_PATH);
  std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

cantava::TOwnedLibrary LoadPlugin(const std::string& folder) {
  for (const std::string& candidate : {folder + kLibraryName, folder + "Plugins\\" + kLibraryName}) {
    if (GetFileAttributesA(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    if (cantava::TOwnedLibrary lib(LoadLibraryA(candidate.c_str())); lib) return lib;
  }
  return {};
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const cantava::TOwnedLibrary lib = LoadPlugin(OwnFolder());
  auto dorun =
      lib ? reinterpret_cast<TDorun>(reinterpret_cast<void*>(GetProcAddress(lib.Get(), "Dorun"))) : nullptr;
  if (!dorun) {
    MessageBoxA(nullptr, "vis_cantava.dll was not found beside VERSANA.EXE nor in its Plugins folder.",
                "VERSANA", MB_OK | MB_ICONERROR);
    return 1;
  }
  dorun();
  return 0;
}
