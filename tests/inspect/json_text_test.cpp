// The 8-bit text mapping of the reports, checked with the test's own reader.
#include <gtest/gtest.h>

#include <string>

#include "inspect/json_text.h"
#include "json_reader.h"

namespace cantava {
namespace {

using inspect::JsonString;
using inspect::ReadableText;

TEST(JsonText, every_byte_value_survives_as_valid_json_and_reads_back_the_same) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  std::string json = JsonString(all);
  // Plain ASCII apart from the two-byte forms of U+0080..U+00FF: no raw control bytes.
  for (unsigned char c : json) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << int(c);
  auto parsed = test::ParseJson(json);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->text, all);
}

TEST(JsonText, control_characters_quotes_and_high_bytes_are_written_as_agreed) {
  EXPECT_EQ(JsonString("a\tb\r\n"), "\"a\\u0009b\\u000d\\u000a\"");
  EXPECT_EQ(JsonString("say \"hi\" \\ bye"), "\"say \\\"hi\\\" \\\\ bye\"");
  EXPECT_EQ(JsonString("Caf\xE9 \x80\xFF"), "\"Caf\xC3\xA9 \xC2\x80\xC3\xBF\"");
  EXPECT_EQ(JsonString(std::string("nul\0x", 5)), "\"nul\\u0000x\"");
  EXPECT_EQ(ReadableText("a\tb\xE9"), "a\\x09b\xC3\xA9");
}

TEST(JsonText, the_test_reader_refuses_what_is_not_json) {
  for (const char* bad : {"", "{", "{\"a\" 1}", "[1,]", "\"\xE9\"", "\"\\u0100\"", "01", "[1] x", "\"a\tb\""})
    EXPECT_FALSE(test::ParseJson(bad)) << bad;
  auto ok = test::ParseJson(" {\"a\": [1, -2.5, true, null, \"x\"]} ");
  ASSERT_TRUE(ok);
  EXPECT_EQ((*ok)["a"].items.size(), 5u);
  EXPECT_EQ((*ok)["a"][1].number, -2.5);
}

}  // namespace
}  // namespace cantava
