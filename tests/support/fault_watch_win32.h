#pragma once
// Every Win32 test program watches itself for faults something swallowed (a
// structured exception inside a window procedure, an exception one of our
// guards caught): a test during which one was seen fails, naming it. A test
// that means to cause one takes it here, and may check what it was.
#include <string>
#include <vector>

namespace cantava::test {

// Starts the watch and the check after every test (the test programs' main does).
void WatchEveryTestForFaults();
// What was seen since the test began (or the last call), which then no
// longer fails the test.
std::vector<std::string> TakeFaultsSeen();

}  // namespace cantava::test
