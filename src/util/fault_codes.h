#pragma once
// Which structured exceptions are faults: those a program raises only when
// something has gone wrong (an access violation, a division by zero, a stack
// overflow), as opposed to the ones Windows, Wine and the runtimes raise and
// handle all the time (debugger output, thread names, C++ throws, RPC).
#include <cstdint>
#include <string>
#include <string_view>

namespace cantava {

// True for an exception that means a fault, whoever handles it.
bool IsFaultException(std::uint32_t code, std::uint32_t flags);
// "access violation", "integer division by zero", ...; "exception" for others.
std::string_view FaultExceptionName(std::uint32_t code);

struct TFaultAt {
  std::uint32_t code = 0;
  std::uintptr_t address = 0;  // where it happened
  std::string_view module;     // the file that holds address, without its folder; empty: none
  std::uintptr_t module_base = 0;
  // For an access violation: 0 read, 1 write, 8 execute, and the address touched.
  bool has_access = false;
  std::uintptr_t access_kind = 0, access_address = 0;
  std::uint32_t thread = 0;
};

// "access violation (0xC0000005) at 0x6A3C1234 (vis_cantava.dll+0x1234),
// reading 0x00000010, on thread 0x2c"
std::string DescribeFault(const TFaultAt& fault);

}  // namespace cantava
