#include <windows.h>

#include <new>

#include "ui/fault_record.h"
#include "util/fault_report.h"

namespace cantava {

void PublishFault(std::string_view where, std::string_view what) noexcept {
  // The bytes go out as they are, UTF-8: the watchers read them so.
  try {
    OutputDebugStringA(FormatFaultReport(where, what).c_str());
  } catch (const std::bad_alloc&) {
    OutputDebugStringA("Cantava caught: out of memory (in a guard)\n");
  }
}

}  // namespace cantava
