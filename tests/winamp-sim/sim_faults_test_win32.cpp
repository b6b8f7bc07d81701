// The stand-in's watch for faults of the plug-in it hosts: a structured
// exception the system swallowed inside the plug-in's window procedure and an
// exception the plug-in's own guard caught both reach the trace and the exit
// code, which the end-to-end tests fail on.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/mp3_frames.h"
#include "kit/sim_process_win32.h"
#include "sim_faults_win32.h"

using namespace cantava::test;

namespace {

// Wine's own report of what it swallowed in the stand-in would go to this
// test's output, where the test runner counts it against the test.
class TQuietWine {
 public:
  TQuietWine() {
    const DWORD n = GetEnvironmentVariableA("WINEDEBUG", old_, sizeof old_);
    had_ = n > 0 && n < sizeof old_;
    SetEnvironmentVariableA("WINEDEBUG", "-all");
  }
  ~TQuietWine() { SetEnvironmentVariableA("WINEDEBUG", had_ ? old_ : nullptr); }
  TQuietWine(const TQuietWine&) = delete;
  TQuietWine& operator=(const TQuietWine&) = delete;

 private:
  char old_[256] = {};
  bool had_ = false;
};

std::vector<std::string> FaultsIn(const std::vector<cantava::sim::TTraceRecord>& trace) {
  std::vector<std::string> faults;
  for (const auto& r : OfKind(trace, "fault")) faults.push_back(r["what"]);
  return faults;
}

struct THostCase {
  const char* name;
  const char* probe_cfg;
  DWORD exit_code;
  std::vector<std::string> faults_start;  // how the trace's fault records begin, in order
};

void PrintTo(const THostCase& c, std::ostream* out) {
  *out << c.name;
}

class HostFaults : public ::testing::TestWithParam<THostCase> {};

TEST_P(HostFaults, are_traced_and_end_the_run_with_their_exit_code) {
  const THostCase& c = GetParam();
  TWinampFolder folder;
  const std::string song = folder.Write("song.mp3", CbrFrames(TFrameKind{}, 400));
  folder.AddPlugin("vis_probe.dll", "probe");
  folder.Write("Plugins\\probe.dll.cfg", c.probe_cfg);
  TQuietWine quiet;
  TSimProcess sim(
      folder, "--trace " + folder.TracePath() + " --plugin probe \"" + song + "\" --run \"wait 800; quit\"");
  ASSERT_TRUE(sim.Started());
  sim.ExpectFaults();
  ASSERT_TRUE(sim.WaitForExit(15000));
  EXPECT_EQ(sim.ExitCode(), c.exit_code);
  const std::vector<std::string> faults = FaultsIn(folder.Trace());
  ASSERT_EQ(faults.size(), c.faults_start.size()) << ::testing::PrintToString(faults);
  for (std::size_t i = 0; i < faults.size(); ++i)
    EXPECT_TRUE(faults[i].starts_with(c.faults_start[i])) << faults[i];
}

INSTANTIATE_TEST_SUITE_P(
    Probe, HostFaults,
    ::testing::Values(THostCase{"none", "", 0, {}},
                      THostCase{"a_caught_exception_and_a_swallowed_access_violation",
                                "faults 1",
                                cantava::sim::TSimFaults::kFaultExitCode,
                                {"exception caught by a guard: probe failed (in vis_probe.cpp)",
                                 "access violation (0xC0000005) at 0x"}}),
    [](const ::testing::TestParamInfo<THostCase>& info) { return std::string(info.param.name); });

}  // namespace
