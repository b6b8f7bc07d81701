#include "util/fault_watch_win32.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

#include "util/fault_codes.h"
#include "util/fault_report.h"
#include "util/lock.h"

namespace cantava {

namespace {

// What the handler keeps of one fault: plain fields only, since it runs
// inside the fault, perhaps with the heap broken. The text is made later.
struct TSeen {
  DWORD code = 0, thread = 0;
  std::uintptr_t address = 0, module_base = 0;
  bool has_access = false;
  std::uintptr_t access_kind = 0, access_address = 0;
  char module[64] = {};
  char report[256] = {};  // a guard's report; empty for a structured exception
};

constexpr std::size_t kSlots = 16;

struct TWatch {
  std::atomic<bool> started{false};
  TLock lock;
  TSeen seen[kSlots];
  std::size_t count = 0;  // seen since the last take; those past kSlots are only counted
};

TWatch& Watch() {
  static TWatch watch;
  return watch;
}

void CopyText(char* to, std::size_t size, std::string_view text) {
  const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(to, text.data(), n);
  to[n] = '\0';
}

void Keep(const TSeen& seen) {
  TWatch& watch = Watch();
  std::lock_guard<TLock> hold(watch.lock);
  if (watch.count < kSlots) watch.seen[watch.count] = seen;
  ++watch.count;
}

void KeepReport(const EXCEPTION_RECORD& record) {
  if (record.NumberParameters < 2 || record.ExceptionInformation[1] == 0) return;
  // The narrow form carries bytes, the wide one UTF-16; our guards send ASCII
  // or UTF-8 in the narrow form, so the wide one is read as far as it is ASCII.
  char text[sizeof TSeen::report];
  std::size_t n = 0;
  if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
    const char* from = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    while (n < sizeof text - 1 && from[n]) text[n] = from[n], ++n;
  } else {
    const wchar_t* from = reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]);
    for (; n < sizeof text - 1 && from[n]; ++n) text[n] = from[n] < 0x80 ? static_cast<char>(from[n]) : '?';
  }
  const std::optional<std::string_view> fault = FaultInReport(std::string_view(text, n));
  if (!fault) return;
  TSeen seen;
  seen.thread = GetCurrentThreadId();
  CopyText(seen.report, sizeof seen.report, *fault);
  Keep(seen);
}

#ifndef DBG_PRINTEXCEPTION_WIDE_C
#define DBG_PRINTEXCEPTION_WIDE_C 0x4001000A
#endif

LONG CALLBACK OnException(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  if (record.ExceptionCode == DBG_PRINTEXCEPTION_C || record.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C) {
    KeepReport(record);
    return EXCEPTION_CONTINUE_SEARCH;
  }
  if (!IsFaultException(record.ExceptionCode, record.ExceptionFlags)) return EXCEPTION_CONTINUE_SEARCH;
  TSeen seen;
  seen.code = record.ExceptionCode;
  seen.thread = GetCurrentThreadId();
  seen.address = reinterpret_cast<std::uintptr_t>(record.ExceptionAddress);
  if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2) {
    seen.has_access = true;
    seen.access_kind = record.ExceptionInformation[0];
    seen.access_address = record.ExceptionInformation[1];
  }
  // The module now: a plug-in that faulted may be unloaded by the time the
  // fault is described.
  HMODULE module = nullptr;
  if (GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCSTR>(record.ExceptionAddress), &module)) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module, path, sizeof path);
    if (n > 0 && n < sizeof path) {
      std::string_view name(path, n);
      const std::size_t slash = name.find_last_of("\\/");
      if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
      CopyText(seen.module, sizeof seen.module, name);
      seen.module_base = reinterpret_cast<std::uintptr_t>(module);
    }
  }
  Keep(seen);
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void StartFaultWatch() noexcept {
  if (Watch().started.exchange(true)) return;
  AddVectoredExceptionHandler(1, OnException);
}

std::vector<std::string> TakeWatchedFaults() {
  TWatch& watch = Watch();
  TSeen taken[kSlots];
  std::size_t count = 0;
  {
    std::lock_guard<TLock> hold(watch.lock);
    count = watch.count;
    for (std::size_t i = 0; i < count && i < kSlots; ++i) taken[i] = watch.seen[i];
    watch.count = 0;
  }
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count && i < kSlots; ++i) {
    const TSeen& seen = taken[i];
    if (seen.report[0]) {
      lines.push_back(std::string(kCaughtByGuard) + seen.report);
      continue;
    }
    TFaultAt fault;
    fault.code = seen.code;
    fault.address = seen.address;
    fault.module = seen.module;
    fault.module_base = seen.module_base;
    fault.has_access = seen.has_access;
    fault.access_kind = seen.access_kind;
    fault.access_address = seen.access_address;
    fault.thread = seen.thread;
    lines.push_back(DescribeFault(fault));
  }
  if (count > kSlots) lines.push_back("and " + std::to_string(count - kSlots) + " more");
  return lines;
}

}  // namespace cantava
