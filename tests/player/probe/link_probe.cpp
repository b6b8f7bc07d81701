// A visualisation plug-in that runs the player link inside its host's
// process, as the lyrics window does: on its first Render it asks for the
// playlist, writes what came back to "<its own file>.log" and ends itself.
#include <windows.h>

#include <cstring>
#include <string>

#include "player/player_link.h"
#include "player/win32_player_seam.h"
#include "vis_abi.h"

using namespace cantava;
using namespace cantava::sim;

namespace {

HINSTANCE self = nullptr;

void WriteLog(const std::string& text) {
  char path[MAX_PATH * 2] = {};
  DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
  if (n == 0) return;
  std::strcpy(path + n, ".log");
  HANDLE h = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD put = 0;
  WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &put, nullptr);
  CloseHandle(h);
}

// Winamp's folder as the entry points take it: the running program's.
std::string HostFolder() {
  char path[MAX_PATH * 2] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string p(path, n);
  return p.substr(0, p.find_last_of('\\') + 1);
}

void __cdecl Config(TVisModule*) {}
int __cdecl Init(TVisModule*) {
  return 0;
}
void __cdecl Quit(TVisModule*) {}

int __cdecl Render(TVisModule*) {
  try {
    TWin32PlayerSeam seam;
    TPlayerLink link(seam);
    link.SetWinampDir(HostFolder());
    TStringList list;
    int n = link.GetPlaylist(&list);
    std::string log = "result " + std::to_string(n) + "\r\n";
    for (std::size_t i = 0; i < list.Count(); ++i) log += "line " + list[i] + "\r\n";
    WriteLog(log);
  } catch (...) {
    WriteLog("exception\r\n");
  }
  return 1;
}

char description[] = "Player link probe";
TVisModule module = {description, nullptr, nullptr, 0,      0,    25,     50,   0,
                     2,           {},      {},      Config, Init, Render, Quit, nullptr};
TVisModule* __cdecl GetModule(int which) {
  return which == 0 ? &module : nullptr;
}
TVisHeader header = {kVisHeaderVersion, description, GetModule};

}  // namespace

extern "C" __declspec(dllexport) TVisHeader* __cdecl winampVisGetHeader(HWND) {
  return &header;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}
