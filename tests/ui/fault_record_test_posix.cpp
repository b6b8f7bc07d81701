// Natively: on Win32 every record is also sent to the test's fault watch, which
// the tests of the guards (ui/fault_watch_test_win32.cpp) cover.
#include "ui/fault_record.h"

#include <gtest/gtest.h>

#include <string>

using namespace cantava;

namespace {

TEST(FaultRecord, keeps_what_was_caught_where_until_taken) {
  TFaultRecord record;
  EXPECT_EQ(record.Count(), 0u);
  record.Record("src/ui/extctrls_win32.cpp:149", "tick failed");
  record.Record("src/ui/window_proc_win32.cpp:339", "unknown exception");
  EXPECT_EQ(record.Count(), 2u);
  const std::vector<TCaughtFault> taken = record.Take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].where, "src/ui/extctrls_win32.cpp:149");
  EXPECT_EQ(taken[0].what, "tick failed");
  EXPECT_EQ(taken[1].where, "src/ui/window_proc_win32.cpp:339");
  EXPECT_EQ(taken[1].what, "unknown exception");
  EXPECT_EQ(record.Count(), 0u);
  EXPECT_TRUE(record.Take().empty());
}

TEST(FaultRecord, a_flood_of_faults_keeps_the_first_and_counts_them_all) {
  TFaultRecord record;
  const std::size_t flood = TFaultRecord::kKept * 3 + 1;  // a painter failing for every row
  for (std::size_t i = 0; i < flood; ++i) record.Record("here", "fault " + std::to_string(i));
  EXPECT_EQ(record.Count(), flood);
  const std::vector<TCaughtFault> taken = record.Take();
  ASSERT_EQ(taken.size(), TFaultRecord::kKept);
  EXPECT_EQ(taken.front().what, "fault 0");
  EXPECT_EQ(taken.back().what, "fault " + std::to_string(TFaultRecord::kKept - 1));
}

}  // namespace
