#pragma once
// Winamp's visualisation plug-in records as its SDK (vis.h) lays them out on
// 32-bit Windows: plain C structs, no padding, every entry cdecl.
//
// Written apart from the plug-in's own (src/plugin/entry_records_win32.h) on
// purpose: the stand-in reads the records as Winamp does, so a field the
// plug-in gets wrong must not be wrong here too. Both hold their records to
// the published sizes and offsets, and the stand-in's tests hold the two to
// each other.
#include <cstddef>
#include <cstdint>

namespace cantava::sim {

struct TVisModule;

using TVisConfig = void(__cdecl*)(TVisModule*);
using TVisInit = int(__cdecl*)(TVisModule*);
using TVisRender = int(__cdecl*)(TVisModule*);
using TVisQuit = void(__cdecl*)(TVisModule*);

struct TVisModule {
  char* description;
  void* hwndParent;
  void* hDllInstance;
  int sRate;
  int nCh;
  int latencyMs;
  int delayMs;
  int spectrumNch;
  int waveformNch;
  unsigned char spectrumData[2][576];
  unsigned char waveformData[2][576];
  TVisConfig Config;
  TVisInit Init;
  TVisRender Render;
  TVisQuit Quit;
  void* userData;
};

struct TVisHeader {
  int version;
  char* description;
  TVisModule*(__cdecl* getModule)(int);
};

// winampVisGetHeader as Winamp 5 calls it: with its main window.
using TVisGetHeader = TVisHeader*(__cdecl*)(void* hwndWinamp);

inline constexpr int kVisHeaderVersion = 0x101;

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(TVisModule) == 2360, "the module record is Winamp's layout");
static_assert(offsetof(TVisModule, spectrumData) == 36, "Winamp writes the audio data here");
static_assert(offsetof(TVisModule, Config) == 2340, "Winamp calls the entries at these offsets");
static_assert(offsetof(TVisModule, userData) == 2356, "the module's last field");
static_assert(sizeof(TVisHeader) == 12, "the header record is Winamp's layout");
static_assert(offsetof(TVisHeader, getModule) == 8, "Winamp calls getModule here");
#endif

}  // namespace cantava::sim
