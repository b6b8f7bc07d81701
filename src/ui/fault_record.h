#pragma once
// What the guards that keep exceptions inside our window procedures, timers
// and entry points have caught. Such a fault never reaches the host, so it
// would leave no trace but a wrong picture: the record keeps it for tests and
// test hosts to read, and sends each to the debugger output (util/fault_report.h).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/lock.h"

namespace cantava {

struct TCaughtFault {
  std::string where;  // the guard: "src/ui/file.cpp:123"
  std::string what;   // the exception's message
};

class TFaultRecord {
 public:
  // Keeps the first kKept faults since the last Take and counts them all;
  // never throws (a guard calls it while it handles a fault, perhaps out of memory).
  void Record(std::string_view where, std::string_view what) noexcept;
  // The faults kept since the last Take, which start again from none.
  std::vector<TCaughtFault> Take();
  // Faults recorded since the last Take, kept or not.
  std::size_t Count() const;

  static constexpr std::size_t kKept = 32;

 private:
  mutable TLock lock_;
  std::vector<TCaughtFault> kept_;
  std::size_t count_ = 0;
};

// "src/ui/file.cpp:123" for a guard at that place (the Win32 build names
// source files from the top of the tree).
std::string GuardPlace(std::string_view file, unsigned line);

// Sends a fault's report line to the debugger output (nothing natively,
// where no guard of a window runs).
void PublishFault(std::string_view where, std::string_view what) noexcept;

}  // namespace cantava
