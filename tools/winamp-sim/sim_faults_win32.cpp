/*
 * Starts the fault watch on construction; each Report takes the faults gathered, sends them to
 * stderr and the caller's writer, and sets seen_, which later decides the exit code.
 */
#include "sim_faults_win32.h"

#include <algorithm>
#include <cstdio>

#include "util/fault_watch_win32.h"

namespace cantava::sim {

TSimFaults::TSimFaults() {
  StartFaultWatch();
}

void TSimFaults::Report(const std::function<void(const std::string& what)>& write) {
  for (std::string fault : TakeWatchedFaults()) {
    seen_ = true;
    std::replace(fault.begin(), fault.end(), '\t', ' ');  // a trace value holds no tab
    std::fprintf(stderr, "winamp: fault: %s\n", fault.c_str());
    write(fault);
  }
  std::fflush(stderr);
}

}  // namespace cantava::sim
