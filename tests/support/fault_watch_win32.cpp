#include "support/fault_watch_win32.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "util/fault_watch_win32.h"

namespace cantava::test {

namespace {

// Runs before the result printer's end of a test (listeners hear the end in
// the reverse order), so a fault shows as that test's failure.
// A fault between tests (a static's constructor, the windows of the last
// test going) fails the next one.
class TFaultCheck : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    for (const std::string& fault : TakeWatchedFaults())
      ADD_FAILURE() << "a fault was swallowed during this test: " << fault;
  }
};

}  // namespace

void WatchEveryTestForFaults() {
  StartFaultWatch();
  testing::UnitTest::GetInstance()->listeners().Append(new TFaultCheck);  // owned by the list
}

std::vector<std::string> TakeFaultsSeen() {
  std::vector<std::string> faults = TakeWatchedFaults();
  // For the test runner's count of the structured exceptions Wine swallowed
  // (scripts/wine-run-watched.sh); what our guards caught Wine never saw.
  for (const std::string& fault : faults)
    if (!fault.starts_with(kCaughtByGuard)) std::fprintf(stderr, "fault watch: taken: %s\n", fault.c_str());
  std::fflush(stderr);
  return faults;
}

}  // namespace cantava::test
