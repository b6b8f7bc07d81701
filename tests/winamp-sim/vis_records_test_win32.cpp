// The plug-in's records and the stand-in's, written apart on purpose, agree
// field by field: what the plug-in hands over is what the stand-in reads. The
// checks are made by the compiler: this file does not build when the two part.
#include <cstddef>

#include "plugin/entry_records_win32.h"
#include "vis_abi.h"

namespace {

using Plugin = cantava::TWinampVisModule;
using StandIn = cantava::sim::TVisModule;

#define SAME_FIELD(a, b) \
  static_assert(offsetof(Plugin, a) == offsetof(StandIn, b), #a " sits where the stand-in reads it")
SAME_FIELD(description, description);
SAME_FIELD(hwndParent, hwndParent);
SAME_FIELD(hDllInstance, hDllInstance);
SAME_FIELD(sRate, sRate);
SAME_FIELD(nCh, nCh);
SAME_FIELD(latencyMs, latencyMs);
SAME_FIELD(delayMs, delayMs);
SAME_FIELD(spectrumNch, spectrumNch);
SAME_FIELD(waveformNch, waveformNch);
SAME_FIELD(spectrumData, spectrumData);
SAME_FIELD(waveformData, waveformData);
SAME_FIELD(Config, Config);
SAME_FIELD(Init, Init);
SAME_FIELD(Render, Render);
SAME_FIELD(Quit, Quit);
SAME_FIELD(userData, userData);
#undef SAME_FIELD
static_assert(sizeof(Plugin) == sizeof(StandIn));
static_assert(sizeof(cantava::TWinampVisHeader) == sizeof(cantava::sim::TVisHeader));
static_assert(offsetof(cantava::TWinampVisHeader, version) == offsetof(cantava::sim::TVisHeader, version));
static_assert(offsetof(cantava::TWinampVisHeader, description) ==
              offsetof(cantava::sim::TVisHeader, description));
static_assert(offsetof(cantava::TWinampVisHeader, getModule) ==
              offsetof(cantava::sim::TVisHeader, getModule));
static_assert(cantava::kVisHeaderVersion == cantava::sim::kVisHeaderVersion);

}  // namespace
