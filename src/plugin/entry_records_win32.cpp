#include "plugin/entry_records_win32.h"

#include <memory>
#include <new>

namespace cantava {

namespace {

TWinampVisHeader g_header = {kVisHeaderVersion, "Cantava lyrics", VisModule};

// On the heap: the audio buffers, handles and counts the host fills start
// zero there, where as a variable of the library they would take 2 KB of
// zeros in the file.
std::unique_ptr<TWinampVisModule> MakeModule() {
  auto m = std::make_unique<TWinampVisModule>();
  m->description = "Lyrics";
  m->latencyMs = 25;
  m->delayMs = 50;
  m->spectrumNch = 0;  // no spectrum wanted
  m->waveformNch = 2;  // filled by the host, never read here
  m->Config = VisConfig;
  m->Init = VisInit;
  m->Render = VisRender;
  m->Quit = VisQuit;
  return m;
}

}  // namespace

TWinampVisHeader& VisHeader() {
  return g_header;
}

TWinampVisModule* __cdecl VisModule(int index) {
  if (index != 0) return nullptr;
  try {
    static const std::unique_ptr<TWinampVisModule> module = MakeModule();
    return module.get();
  } catch (const std::bad_alloc&) {
    return nullptr;  // the host then has no module to load; tried again next time
  }
}

}  // namespace cantava
