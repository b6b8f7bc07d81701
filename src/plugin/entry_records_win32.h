#pragma once
// Winamp's visualisation plug-in records, laid out as its published header
// has them on 32-bit Windows (plain C structs, every entry cdecl), and this
// library's one header and one module.
//
// The stand-in host (tools/winamp-sim/vis_abi.h) writes the same records
// again on purpose, from Winamp's side: were they one header, a wrong field
// would be wrong in both and every test would still pass. Each side holds its
// records to the published sizes and offsets below, and the stand-in's tests
// hold the two to each other.
#include <windows.h>

#include <cstddef>

namespace cantava {

struct TWinampVisModule;

using TVisConfigProc = void(__cdecl*)(TWinampVisModule*);
using TVisInitProc = int(__cdecl*)(TWinampVisModule*);
using TVisRenderProc = int(__cdecl*)(TWinampVisModule*);
using TVisQuitProc = void(__cdecl*)(TWinampVisModule*);

struct TWinampVisModule {
  const char* description;
  HWND hwndParent;         // filled by the host
  HINSTANCE hDllInstance;  // filled by the host
  int sRate;
  int nCh;
  int latencyMs;
  int delayMs;
  int spectrumNch;
  int waveformNch;
  unsigned char spectrumData[2][576];
  unsigned char waveformData[2][576];
  TVisConfigProc Config;
  TVisInitProc Init;
  TVisRenderProc Render;
  TVisQuitProc Quit;
  void* userData;
};

using TVisModuleGetter = TWinampVisModule*(__cdecl*)(int index);

struct TWinampVisHeader {
  int version;
  const char* description;
  TVisModuleGetter getModule;
};

inline constexpr int kVisHeaderVersion = 0x101;

#if !defined(_WIN64)
static_assert(sizeof(TWinampVisModule) == 2360, "Winamp reads the module at these offsets");
static_assert(offsetof(TWinampVisModule, spectrumData) == 36, "Winamp writes the audio data here");
static_assert(offsetof(TWinampVisModule, Config) == 2340, "Winamp calls the entries at these offsets");
static_assert(offsetof(TWinampVisModule, userData) == 2356, "the module's last field");
static_assert(sizeof(TWinampVisHeader) == 12, "Winamp reads the header at these offsets");
static_assert(offsetof(TWinampVisHeader, getModule) == 8, "Winamp calls getModule here");
#endif

// The header answered by winampVisGetHeader.
TWinampVisHeader& VisHeader();
// Module 0; null for every other index.
TWinampVisModule* __cdecl VisModule(int index);

// The module's entries (entry_win32.cpp). None lets an exception out.
void __cdecl VisConfig(TWinampVisModule* module);
int __cdecl VisInit(TWinampVisModule* module);
int __cdecl VisRender(TWinampVisModule* module);
void __cdecl VisQuit(TWinampVisModule* module);

}  // namespace cantava
