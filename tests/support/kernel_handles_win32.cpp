/*
 * Probes each multiple of four below 0x40000; a value counts when the system answers for its
 * flags.
 */
#include "support/kernel_handles_win32.h"

#include <windows.h>

namespace cantava::test {

std::size_t OpenKernelHandles() {
  std::size_t open = 0;
  for (ULONG_PTR value = 4; value < 0x40000; value += 4) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
  }
  return open;
}

}  // namespace cantava::test
