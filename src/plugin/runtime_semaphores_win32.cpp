// Linked into each library we ship (the plug-in, the picture decoder).
// The semaphores the static C++ runtime makes for its own locks (the list of
// exception tables, the lock of function-local statics) are never closed:
// the runtime expects to live as long as the process. A plug-in library is
// unloaded at every stop, and loaded again at the next start, so each cycle
// would leave them in the host. Every semaphore this library makes and every
// handle it closes pass through here; whatever semaphore is still open when
// the library unloads, after the last destructor of ours, is closed then.
//
// The runtime calls the system through this library's import table, so
// defining the import slots here puts the two functions below in its path.
// Nothing here may use the runtime's locks (no function-local statics):
// the first semaphore comes before any constructor runs.
#include <windows.h>

#include <atomic>
#include <cstddef>

namespace {

constexpr std::size_t kSlots = 64;
// Open semaphores made here; null slots are free. Constant-initialised, so
// ready before the first constructor.
std::atomic<HANDLE> open_semaphores[kSlots];

template <class F>
F SystemFunction(const char* name) {
  return reinterpret_cast<F>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

using TCreateSemaphore = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR);
using TCloseHandle = BOOL(WINAPI*)(HANDLE);

std::atomic<TCloseHandle> system_close{nullptr};

TCloseHandle SystemCloseHandle() {
  TCloseHandle f = system_close.load(std::memory_order_acquire);
  if (!f) {
    f = SystemFunction<TCloseHandle>("CloseHandle");
    system_close.store(f, std::memory_order_release);
  }
  return f;
}

HANDLE WINAPI CreateSemaphoreKept(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum, LPCWSTR name) {
  const HANDLE made = SystemFunction<TCreateSemaphore>("CreateSemaphoreW")(security, initial, maximum, name);
  if (!made) return made;
  for (std::atomic<HANDLE>& slot : open_semaphores) {
    HANDLE none = nullptr;
    if (slot.compare_exchange_strong(none, made)) break;
  }
  return made;
}

BOOL WINAPI CloseHandleKept(HANDLE handle) {
  if (handle) {
    for (std::atomic<HANDLE>& slot : open_semaphores) {
      HANDLE expected = handle;
      if (slot.compare_exchange_strong(expected, nullptr)) break;
    }
  }
  return SystemCloseHandle()(handle);
}

// Made before every other static of the library, so destroyed after them all.
struct TLastOut {
  TLastOut() = default;
  TLastOut(const TLastOut&) = delete;
  TLastOut& operator=(const TLastOut&) = delete;
  ~TLastOut() {
    // The runtime's locks are not taken again but for the last tables'
    // removal, by this thread alone, and an untaken lock needs no semaphore.
    for (std::atomic<HANDLE>& slot : open_semaphores)
      if (HANDLE left = slot.exchange(nullptr)) SystemCloseHandle()(left);
  }
};
__attribute__((init_priority(101))) TLastOut last_out;

}  // namespace

extern "C" {
// The import slots the runtime's and our calls go through.
extern void* const kCreateSemaphoreSlot __asm__("__imp__CreateSemaphoreW@16");
extern void* const kCloseHandleSlot __asm__("__imp__CloseHandle@4");
void* const kCreateSemaphoreSlot = reinterpret_cast<void*>(&CreateSemaphoreKept);
void* const kCloseHandleSlot = reinterpret_cast<void*>(&CloseHandleKept);
}
