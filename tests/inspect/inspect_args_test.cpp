// The inspector's command line, parsed in-process: what each option sets and
// which mistakes are refused with a one-line reason.
#include "inspect/inspect_args.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cantava::inspect {
namespace {

// Brackets keep an empty argument or a leading blank visible when a case fails: {"--codepage", "
// 1252"} prints as "[--codepage] [ 1252] ". An empty list would print nothing, so it gets words of
// its own.
void PrintArgs(const std::vector<std::string_view>& args, std::ostream* os) {
  if (args.empty()) *os << "(no arguments)";
  for (std::string_view a : args) *os << "[" << a << "] ";
}

// Apart from args, the fields are what the parse must leave behind. A codePage of 0 stands for no
// --codepage given, and modernTags is the reverse of --classic, so it is true in each case without
// that option.
struct TAcceptedCase {
  std::vector<std::string_view> args;
  bool json;
  bool showTimeStamps;
  bool modernTags;
  unsigned codePage;
  const char* file;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TAcceptedCase; otherwise a failure shows the raw bytes of the struct.
void PrintTo(const TAcceptedCase& c, std::ostream* os) {
  PrintArgs(c.args, os);
}

class InspectArgsAccepted : public ::testing::TestWithParam<TAcceptedCase> {};

TEST_P(InspectArgsAccepted, set_what_their_options_say_and_leave_the_rest_at_the_window_s_defaults) {
  const TAcceptedCase& c = GetParam();
  TInspectArgs parsed;
  std::string error;
  // A refused parse stops the case here, with the parser's reason as the message, as the fields of
  // a failed parse say nothing about the options.
  ASSERT_TRUE(ParseInspectArgs(c.args, parsed, error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(parsed.json, c.json);
  EXPECT_EQ(parsed.showTimeStamps, c.showTimeStamps);
  EXPECT_EQ(parsed.modernTags, c.modernTags);
  EXPECT_EQ(parsed.codePage, c.codePage);
  EXPECT_EQ(parsed.file, c.file);
}

// 1 and 65535 are the two ends of the accepted range. "01252" must read as decimal 1252; taken as
// octal it would give 682. The option may stand before or after the file name.
INSTANTIATE_TEST_SUITE_P(
    Table, InspectArgsAccepted,
    ::testing::Values(
        TAcceptedCase{{"s.mp3"}, false, false, true, 0, "s.mp3"},
        TAcceptedCase{{"--classic", "s.mp3"}, false, false, false, 0, "s.mp3"},
        TAcceptedCase{{"s.mp3", "--classic"}, false, false, false, 0, "s.mp3"},
        TAcceptedCase{{"--codepage", "1255", "s.mp3"}, false, false, true, 1255, "s.mp3"},
        TAcceptedCase{{"--codepage", "1252", "--classic", "s.mp3"}, false, false, false, 1252, "s.mp3"},
        TAcceptedCase{{"--codepage", "65001", "s.mp3"}, false, false, true, 65001, "s.mp3"},
        TAcceptedCase{{"--codepage", "1", "s.mp3"}, false, false, true, 1, "s.mp3"},
        TAcceptedCase{{"--codepage", "65535", "s.mp3"}, false, false, true, 65535, "s.mp3"},
        TAcceptedCase{{"--codepage", "01252", "s.mp3"}, false, false, true, 1252, "s.mp3"},
        // The last of two values counts, as a later option overrides an earlier one.
        TAcceptedCase{
            {"--codepage", "1252", "--codepage", "1255", "s.mp3"}, false, false, true, 1255, "s.mp3"},
        TAcceptedCase{{"--json", "--show-ts", "--classic", "--codepage", "874", "s.mp3"},
                      true,
                      true,
                      false,
                      874,
                      "s.mp3"},
        // After "--" a name that looks like an option is the file.
        TAcceptedCase{{"--classic", "--", "--codepage"}, false, false, false, 0, "--codepage"}));

// The reason is searched for inside the message, so the wording around it may change without
// touching the table.
struct TRefusedCase {
  std::vector<std::string_view> args;
  const char* reason;  // a part of the one-line reason
};
void PrintTo(const TRefusedCase& c, std::ostream* os) {
  PrintArgs(c.args, os);
}

class InspectArgsRefused : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(InspectArgsRefused, with_a_one_line_reason) {
  const TRefusedCase& c = GetParam();
  TInspectArgs parsed;
  std::string error;
  // A wrongly accepted case goes on to the next checks, which then also show the message that was
  // left.
  EXPECT_FALSE(ParseInspectArgs(c.args, parsed, error));
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  // The parser must not end its message with a line break either.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// 0 is refused because it is the value that means no code page was given. "0x4E4" is 1252 in
// hexadecimal and is refused all the same, as only decimal digits count. 4294968548 is 2^32 +
// 1252, so a 32-bit parse that wrapped round would accept it as 1252.
INSTANTIATE_TEST_SUITE_P(
    Table, InspectArgsRefused,
    ::testing::Values(TRefusedCase{{}, "no FILE given"}, TRefusedCase{{"--classic"}, "no FILE given"},
                      TRefusedCase{{"--codepage"}, "--codepage needs a value"},
                      TRefusedCase{{"s.mp3", "--codepage"}, "--codepage needs a value"},
                      TRefusedCase{{"--codepage", "0", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--codepage", "-1252", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--codepage", "+1252", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--codepage", "", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--codepage", " 1252", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--codepage", "1252x", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--codepage", "0x4E4", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--codepage", "12.5", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--codepage", "65536", "s.mp3"}, "from 1 to 65535"},
                      // Far past any integer type: refused, not wrapped round to a small number.
                      TRefusedCase{{"--codepage", "4294968548", "s.mp3"}, "from 1 to 65535"},
                      // The value is not taken for the file, nor the file for the value.
                      TRefusedCase{{"--codepage", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--codepage", "--classic", "s.mp3"}, "from 1 to 65535"},
                      TRefusedCase{{"--classic=1", "s.mp3"}, "unknown option --classic=1"},
                      TRefusedCase{{"--code-page", "1252", "s.mp3"}, "unknown option --code-page"},
                      TRefusedCase{{"--classic", "a.mp3", "b.mp3"}, "only one FILE may be given"}));

// Both parses fill the same object. A parser that only wrote the options it met would leave
// modernTags false and codePage 1255 from the first call, so it has to reset the object before
// reading.
TEST(InspectArgs, a_second_parse_starts_from_the_defaults) {
  TInspectArgs parsed;
  std::string error;
  ASSERT_TRUE(ParseInspectArgs({"--classic", "--codepage", "1255", "s.mp3"}, parsed, error));
  ASSERT_TRUE(ParseInspectArgs({"t.mp3"}, parsed, error));
  EXPECT_TRUE(parsed.modernTags);
  EXPECT_EQ(parsed.codePage, 0u);
}

}  // namespace
}  // namespace cantava::inspect
