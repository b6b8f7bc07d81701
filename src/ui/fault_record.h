#pragma once
// What the guards that keep exceptions inside our window procedures, timers
// and entry points have caught. Such a fault never reaches the host, so it
// would leave no trace but a wrong picture: the record keeps it for tests and
// test hosts to read, and sends each to the debugger output (util/fault_report.h).
// A guard may run out of memory (that may be the fault it caught), so what it
// calls here keeps the text in place, cut to size, and never allocates.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/bounded_string.h"
#include "util/lock.h"

namespace cantava {

struct TCaughtFault {
  std::string where;  // the guard: "src/ui/file.cpp:123"
  std::string what;   // the exception's message
};

// A guard's place and a fault's message, held without allocating.
using TGuardPlaceText = TBoundedString<160>;
using TFaultText = TBoundedString<255>;

class TFaultRecord {
 public:
  TFaultRecord() noexcept;
  // Keeps the first kKept faults since the last Take and counts them all;
  // never throws nor allocates.
  void Record(std::string_view where, std::string_view what) noexcept;
  // The faults kept since the last Take, which start again from none.
  std::vector<TCaughtFault> Take();
  // Faults recorded since the last Take, kept or not.
  std::size_t Count() const;

  static constexpr std::size_t kKept = 32;

 private:
  struct TKept {
    TGuardPlaceText where;
    TFaultText what;
  };
  mutable TLock lock_;
  // Made once, with the record, so that keeping a fault needs no memory; none
  // when even that failed, and then faults are only counted. (As a member
  // array it would sit in every program's initialised data.)
  std::unique_ptr<TKept[]> kept_;
  std::size_t count_ = 0;
};

// "src/ui/file.cpp:123" for a guard at that place (the Win32 build names
// source files from the top of the tree).
TGuardPlaceText GuardPlace(std::string_view file, unsigned line) noexcept;

// Sends a fault's report line to the debugger output (nothing natively,
// where no guard of a window runs); never allocates.
void PublishFault(std::string_view where, std::string_view what) noexcept;

}  // namespace cantava
