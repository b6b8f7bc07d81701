#include "plugin/entry_records_win32.h"

namespace cantava {

namespace {

TWinampVisModule MakeModule() {
  TWinampVisModule m{};  // audio buffers, handles and counts start zero
  m.description = "Lyrics";
  m.latencyMs = 25;
  m.delayMs = 50;
  m.spectrumNch = 0;  // no spectrum wanted
  m.waveformNch = 2;  // filled by the host, never read here
  m.Config = VisConfig;
  m.Init = VisInit;
  m.Render = VisRender;
  m.Quit = VisQuit;
  m.userData = nullptr;
  return m;
}

TWinampVisModule g_module = MakeModule();
TWinampVisHeader g_header = {kVisHeaderVersion, "Cantava lyrics", VisModule};

}  // namespace

TWinampVisHeader& VisHeader() {
  return g_header;
}

TWinampVisModule* __cdecl VisModule(int index) {
  return index == 0 ? &g_module : nullptr;
}

}  // namespace cantava
