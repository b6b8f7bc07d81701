#include <windows.h>

#include <algorithm>
#include <cstring>

#include "ui/fault_record.h"
#include "util/fault_report.h"

namespace cantava {

void PublishFault(std::string_view where, std::string_view what) noexcept {
  // The line of FormatFaultReport, put together in place: this runs in a
  // guard that may have caught an out-of-memory. The bytes go out as they
  // are, UTF-8: the watchers read them so.
  char line[kFaultReportPrefix.size() + TFaultText::kCapacity + TGuardPlaceText::kCapacity + 8];
  std::size_t n = 0;
  const auto put = [&](std::string_view part) {
    const std::size_t fits = std::min(part.size(), sizeof line - 1 - n);
    if (fits > 0) std::memcpy(line + n, part.data(), fits);
    n += fits;
  };
  put(kFaultReportPrefix);
  put(what.substr(0, Utf8CutPoint(what, TFaultText::kCapacity)));
  put(" (in ");
  put(where.substr(0, Utf8CutPoint(where, TGuardPlaceText::kCapacity)));
  put(")\n");
  line[n] = '\0';
  OutputDebugStringA(line);
}

}  // namespace cantava
