/*
 * Checks text helpers that trim, change case, pad with zeros, turn numbers into text and back, and
 * compare names without regard to case. Padding and number reading run from tables: a
 * parameterized test body runs once for each row listed in its INSTANTIATE_TEST_SUITE_P, reading
 * the row through GetParam(). The name comparison loops over a local array instead. The tests
 * share no state, so they can run in any order.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include <climits>

using namespace cantava;

namespace {

TEST(TrimBlanks, removes_control_characters_and_blanks_at_both_ends_only) {
  EXPECT_EQ(TrimBlanks(" \t\r\n").str(), "");
  // The length is given because a plain C string would end at the leading NUL; the blank between a
  // and b has to survive.
  EXPECT_EQ(TrimBlanks(std::string_view("\0 a b\x1f", 6)).str(), "a b");
  EXPECT_EQ(TrimBlanks("\xA0x\xA0").str(), "\xA0x\xA0");  // 160 is not a blank
}

TEST(UpperCased, changes_only_the_26_ascii_letters) {
  EXPECT_EQ(UpperCased("abz\xE9\xE0 1-q").str(), "ABZ\xE9\xE0 1-Q");
  EXPECT_EQ(Reversed("abc").str(), "cba");
}

TEST(SmallerLarger, of_equal_values_is_that_value) {
  EXPECT_EQ(SmallerOf(7, 7), 7);
  EXPECT_EQ(LargerOf(-3, -3), -3);
  EXPECT_EQ(SmallerOf(-1, 2), -1);
  EXPECT_EQ(LargerOf(-1, 2), 2);
}

struct PadCase {
  long long n;
  unsigned width;
  const char* text;
};
class ZeroPaddedTable : public ::testing::TestWithParam<PadCase> {};
TEST_P(ZeroPaddedTable, pads_with_zeros_in_place_of_leading_blanks) {
  EXPECT_EQ(ZeroPadded(GetParam().n, static_cast<std::uint16_t>(GetParam().width)).str(), GetParam().text);
}
// The width is a minimum, so 12345 at width 4 is not cut. Zeros take the place of blanks only: -5
// at width 4 is two blanks and "-5", hence "00-5" with the minus after the zeros.
INSTANTIATE_TEST_SUITE_P(Cases, ZeroPaddedTable,
                         ::testing::Values(PadCase{83, 4, "0083"}, PadCase{12345, 4, "12345"},
                                           PadCase{-5, 4, "00-5"}, PadCase{0, 0, "0"},
                                           PadCase{83, 5, "00083"}));

TEST(IntText, writes_negatives_with_a_minus) {
  EXPECT_EQ(IntText(-42).str(), "-42");
  EXPECT_EQ(IntText(0).str(), "0");
  // The magnitude of INT64_MIN is one more than INT64_MAX, so negating it first would overflow.
  EXPECT_EQ(IntText(INT64_MIN).str(), "-9223372036854775808");
}

struct IntCase {
  const char* text;
  std::int32_t value;
};
class TextToIntTable : public ::testing::TestWithParam<IntCase> {};
TEST_P(TextToIntTable, reads_decimal_and_hexadecimal_or_answers_zero) {
  EXPECT_EQ(TextToInt(GetParam().text), GetParam().value) << GetParam().text;
}
// Zero is also the answer for unreadable text, so a caller cannot tell "0" from a failure. Decimal
// must fit 32 signed bits, while hexadecimal may fill all 32: $FFFFFFFF is -1, but $100000000
// needs a 33rd bit and gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, TextToIntTable,
                         ::testing::Values(IntCase{"00042  ", 42}, IntCase{"4x2", 0}, IntCase{"$1F", 31},
                                           IntCase{"$1f", 31}, IntCase{"", 0}, IntCase{"   ", 0},
                                           IntCase{"-17", -17}, IntCase{"+8", 8}, IntCase{"-", 0},
                                           IntCase{"$", 0}, IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", 0},
                                           IntCase{"99999999999999999999", 0}, IntCase{"\t12\r\n", 12},
                                           IntCase{"1 2", 0}, IntCase{"$FFFFFFFF", -1},
                                           IntCase{"$100000000", 0}, IntCase{"-2147483649", 0}));

}  // namespace

TEST(Text, names_compare_equal_but_for_the_case_of_a_to_z_only) {
  struct TCase {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"Plugins\\PLUGIN.ini", "plugins\\plugin.INI", true},
      {"", "", true},
      {"Winamp", "Winam", false},
      {"\xC4rger", "\xE4rger", false},  // accented letters keep their case
      {"[", "{", false},                // no folding outside A..Z
      {"m3udir", "M3UDIR", true},
  };
  for (const TCase& c : cases) EXPECT_EQ(SameIgnoringAsciiCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}
