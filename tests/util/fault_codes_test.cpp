/*
 * Pins which exception codes count as faults, the exact text a fault is described with, and the
 * line that carries a caught fault. The first two work on plain codes and on a record filled in by
 * hand, so no exception is raised. The last formats a line and reads it back, which ties the
 * writer and the reader to the same prefix and line end.
 */
#include "util/fault_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "util/fault_report.h"

using namespace cantava;

namespace {

TEST(FaultCodes, a_fault_is_of_error_severity_or_not_to_be_continued_and_no_routine_throw) {
  // Neither the severity bits nor the flags decide alone. 0x00001234 has both top bits clear and
  // is a fault through flags 1, while 0xE06D7363 has both set, as 0xC0000005 has, and still is
  // none.
  struct {
    std::uint32_t code, flags;
    bool fault;
  } const cases[] = {
      {0xC0000005, 0, true},   // access violation
      {0xC00000FD, 0, true},   // stack overflow
      {0xC0000409, 0, true},   // stack buffer overrun
      {0x80000002, 0, true},   // datatype misalignment, a warning code that is a fault
      {0xC0ABCDEF, 0, true},   // unknown, of error severity
      {0x00001234, 1, true},   // unknown, raised as non-continuable
      {0x40010006, 0, false},  // debugger output
      {0x4001000A, 0, false},  // debugger output, wide
      {0x406D1388, 0, false},  // a thread's name
      {0x80000001, 0, false},  // guard page
      {0x80000003, 0, false},  // breakpoint
      {0xE06D7363, 0, false},  // MSVC's C++ throw
      {0xE0434352, 0, false},  // .NET's
      {0x20474343, 0, false},  // GCC's C++ throw over SEH
      {0x000006BA, 0, false},  // RPC server unavailable
  };
  for (const auto& c : cases) EXPECT_EQ(IsFaultException(c.code, c.flags), c.fault) << std::hex << c.code;
}

TEST(FaultCodes, a_fault_is_described_with_its_place_module_and_what_it_touched) {
  TFaultAt fault;
  fault.code = 0xC0000005;
  fault.address = 0x6A3C1234;
  fault.module = "vis_cantava.dll";
  // The offset printed after the module's name is address less module_base: 0x6A3C1234 -
  // 0x6A3C0000 = 0x1234.
  fault.module_base = 0x6A3C0000;
  fault.has_access = true;
  fault.access_kind = 0;
  fault.access_address = 0x10;
  fault.thread = 0x2c;
  EXPECT_EQ(DescribeFault(fault),
            "access violation (0xC0000005) at 0x6A3C1234 (vis_cantava.dll+0x1234), reading 0x00000010, on "
            "thread 0x2c");
  fault.access_kind = 1;
  EXPECT_TRUE(DescribeFault(fault).find(", writing 0x00000010,") != std::string::npos);
  fault.access_kind = 8;
  EXPECT_TRUE(DescribeFault(fault).find(", executing 0x00000010,") != std::string::npos);

  // With module and has_access left at their defaults, the parentheses and the access clause both
  // drop out of the text.
  TFaultAt bare;
  bare.code = 0xC0000094;
  bare.address = 0x401000;
  bare.thread = 7;
  EXPECT_EQ(DescribeFault(bare), "integer division by zero (0xC0000094) at 0x00401000, on thread 0x7");
  // A code without a name of its own is called "exception"; the number still tells which one it
  // was.
  bare.code = 0xC0001234;
  EXPECT_EQ(DescribeFault(bare), "exception (0xC0001234) at 0x00401000, on thread 0x7");
}

TEST(FaultReport, a_guards_line_reads_back_and_no_other_line_is_one) {
  const std::string line = FormatFaultReport("src/ui/window_proc_win32.cpp:339", "bad index ü");
  EXPECT_EQ(line, "Cantava caught: bad index ü (in src/ui/window_proc_win32.cpp:339)\n");
  EXPECT_EQ(FaultInReport(line), "bad index ü (in src/ui/window_proc_win32.cpp:339)");
  // A NUL in place of the newline ends the line just as well, and is left out of the fault's text.
  EXPECT_EQ(FaultInReport(std::string(line.begin(), line.end() - 1) + std::string(1, '\0')),
            "bad index ü (in src/ui/window_proc_win32.cpp:339)");
  EXPECT_EQ(FaultInReport("Cantava: bad index\n"), std::nullopt);
  EXPECT_EQ(FaultInReport("cantava caught: lower case is someone else\n"), std::nullopt);
  EXPECT_EQ(FaultInReport(""), std::nullopt);
}

}  // namespace
