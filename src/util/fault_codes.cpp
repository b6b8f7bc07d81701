#include "util/fault_codes.h"

#include <cstdio>

namespace cantava {

namespace {

struct TNamedCode {
  std::uint32_t code;
  std::string_view name;
};

constexpr TNamedCode kFaultNames[] = {
    {0xC0000005, "access violation"},
    {0xC0000006, "in-page error"},
    {0xC000001D, "illegal instruction"},
    {0xC0000025, "non-continuable exception"},
    {0xC0000026, "invalid disposition"},
    {0xC000008C, "array bounds exceeded"},
    {0xC000008D, "floating-point denormal operand"},
    {0xC000008E, "floating-point division by zero"},
    {0xC000008F, "floating-point inexact result"},
    {0xC0000090, "floating-point invalid operation"},
    {0xC0000091, "floating-point overflow"},
    {0xC0000092, "floating-point stack check"},
    {0xC0000093, "floating-point underflow"},
    {0xC0000094, "integer division by zero"},
    {0xC0000095, "integer overflow"},
    {0xC0000096, "privileged instruction"},
    {0xC00000FD, "stack overflow"},
    {0xC0000374, "heap corruption"},
    {0xC0000409, "stack buffer overrun"},
    {0xC0000417, "invalid parameter to the C runtime"},
    {0x80000002, "datatype misalignment"},
};

// Raised and handled as a matter of course: C++ throws of other compilers'
// runtimes (ours unwind without structured exceptions) and of .NET.
constexpr std::uint32_t kRoutine[] = {0xE06D7363, 0xE0434352, 0xE0434F4D, 0x20474343};

constexpr std::uint32_t kNonContinuable = 0x1;  // EXCEPTION_NONCONTINUABLE

}  // namespace

bool IsFaultException(std::uint32_t code, std::uint32_t flags) {
  for (std::uint32_t routine : kRoutine)
    if (code == routine) return false;
  for (const TNamedCode& named : kFaultNames)
    if (code == named.code) return true;
  // Any other code of error severity (0xC...), or one that must not be
  // continued from, is a fault; informational and warning codes (debugger
  // output 0x40010006, thread names 0x406D1388, guard pages 0x80000001,
  // breakpoints 0x80000003) are not.
  return (code & 0xC0000000u) == 0xC0000000u || (flags & kNonContinuable) != 0;
}

std::string_view FaultExceptionName(std::uint32_t code) {
  for (const TNamedCode& named : kFaultNames)
    if (code == named.code) return named.name;
  return "exception";
}

std::string DescribeFault(const TFaultAt& fault) {
  char buffer[96];
  std::string text(FaultExceptionName(fault.code));
  std::snprintf(buffer, sizeof buffer, " (0x%08X) at 0x%08llX", static_cast<unsigned>(fault.code),
                static_cast<unsigned long long>(fault.address));
  text += buffer;
  if (!fault.module.empty()) {
    text.append(" (").append(fault.module);
    std::snprintf(buffer, sizeof buffer, "+0x%llX)",
                  static_cast<unsigned long long>(fault.address - fault.module_base));
    text += buffer;
  }
  if (fault.has_access) {
    const char* verb = fault.access_kind == 1 ? "writing" : fault.access_kind == 8 ? "executing" : "reading";
    std::snprintf(buffer, sizeof buffer, ", %s 0x%08llX", verb,
                  static_cast<unsigned long long>(fault.access_address));
    text += buffer;
  }
  std::snprintf(buffer, sizeof buffer, ", on thread 0x%x", static_cast<unsigned>(fault.thread));
  text += buffer;
  return text;
}

}  // namespace cantava
