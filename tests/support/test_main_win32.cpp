// The main of every Win32 test program: GoogleTest's own, with the fault
// watch (support/fault_watch_win32.h) started before the first test.
#include <gtest/gtest.h>

#include "support/fault_watch_win32.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  cantava::test::WatchEveryTestForFaults();
  return RUN_ALL_TESTS();
}
