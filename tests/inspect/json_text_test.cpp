// How the reports write text, checked with the test's own reader.
#include <gtest/gtest.h>

#include <string>

#include "inspect/json_text.h"
#include "json_reader.h"

namespace cantava {
namespace {

using inspect::JsonString;
using inspect::ReadableText;

TEST(JsonText, every_ascii_character_and_utf8_text_survive_as_valid_json_and_read_back_the_same) {
  std::string all;
  for (int c = 0; c < 128; ++c) all.push_back(static_cast<char>(c));
  // Adds characters of two, three and four UTF-8 bytes to the 128 ASCII ones, NUL and DEL
  // included.
  all += "caf\xC3\xA9 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x8E\xB5";
  std::string json = JsonString(all);
  // No raw control bytes.
  for (unsigned char c : json) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << int(c);
  auto parsed = test::ParseJson(json);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->text, all);
}

TEST(JsonText, bytes_that_are_not_utf8_are_written_as_replacement_characters) {
  std::string high;
  // In rising order no lead byte is followed by a continuation byte, so no two bytes form a
  // character and each of the 128 must give its own U+FFFD.
  for (int c = 128; c < 256; ++c) high.push_back(static_cast<char>(c));
  auto parsed = test::ParseJson(JsonString(high));
  ASSERT_TRUE(parsed);
  std::string replacements;
  for (int c = 128; c < 256; ++c) replacements += "\xEF\xBF\xBD";
  EXPECT_EQ(parsed->text, replacements);
}

TEST(JsonText, control_characters_quotes_and_high_bytes_are_written_as_agreed) {
  EXPECT_EQ(JsonString("a\tb\r\n"), "\"a\\u0009b\\u000d\\u000a\"");
  EXPECT_EQ(JsonString("say \"hi\" \\ bye"), "\"say \\\"hi\\\" \\\\ bye\"");
  EXPECT_EQ(JsonString("Caf\xC3\xA9 \xD7\x90"), "\"Caf\xC3\xA9 \xD7\x90\"");
  EXPECT_EQ(JsonString("Caf\xE9"), "\"Caf\xEF\xBF\xBD\"");
  // The length is passed because a plain literal would end at the NUL.
  EXPECT_EQ(JsonString(std::string("nul\0x", 5)), "\"nul\\u0000x\"");
  EXPECT_EQ(ReadableText("a\tb\xC3\xA9"), "a\\x09b\xC3\xA9");
  EXPECT_EQ(ReadableText("a\xE9"), "a\xEF\xBF\xBD");
}

TEST(JsonText, the_test_reader_refuses_what_is_not_json) {
  for (const char* bad :
       {"", "{", "{\"a\" 1}", "[1,]", "\"\xE9\"", "\"\\ud800\"", "\"\xC0\xAF\"", "01", "[1] x", "\"a\tb\""})
    EXPECT_FALSE(test::ParseJson(bad)) << bad;
  auto ok = test::ParseJson(" {\"a\": [1, -2.5, true, null, \"x\"]} ");
  ASSERT_TRUE(ok);
  EXPECT_EQ((*ok)["a"].items.size(), 5u);
  // -2.5 is exact in binary, so plain equality holds.
  EXPECT_EQ((*ok)["a"][1].number, -2.5);
}

}  // namespace
}  // namespace cantava
