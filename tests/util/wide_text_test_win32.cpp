/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, with ill-formed input and
 * with buffers that have a length limit.
 */
#include "util/wide_text_win32.h"

#include <gtest/gtest.h>

namespace cantava {
namespace {

TEST(WideText, utf8_and_utf16_round_trip_in_every_script) {
  const std::string texts[] = {"", "plain", "שיר – 東京", "Привет", "😀 emoji", std::string(70000, 'x')};
  for (const std::string& text : texts) EXPECT_EQ(Narrow(Widen(text)), text);
  EXPECT_EQ(Widen("\xD7\xA9"), std::wstring(1, wchar_t{0x05E9}));
  // U+1F600 needs a surrogate pair: less 0x10000 it is 0xF600, which splits into 0xD800 + 0x3D and
  // 0xDC00 + 0x200.
  EXPECT_EQ(Widen("\xF0\x9F\x98\x80"), (std::wstring{wchar_t{0xD83D}, wchar_t{0xDE00}}));
}

TEST(WideText, ill_formed_input_becomes_replacement_characters_never_lost_text) {
  // The literal is split because in \xFFb the b would be read as another hex digit.
  std::wstring wide = Widen(
      "a\xFF"
      "b");
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_EQ(wide[0], L'a');
  EXPECT_EQ(wide[1], wchar_t{0xFFFD});
  EXPECT_EQ(wide[2], L'b');
  EXPECT_EQ(Narrow(std::wstring{L'x', wchar_t{0xD800}, L'y'}), "x\xEF\xBF\xBDy");
}

TEST(WideText, a_bounded_buffer_stops_at_its_limit_or_its_terminator) {
  const wchar_t unterminated[3] = {L'a', L'b', L'c'};
  EXPECT_EQ(NarrowBounded(unterminated, 3), "abc");
  EXPECT_EQ(NarrowBounded(L"ab\0cd", 5), "ab");
  EXPECT_EQ(NarrowBounded(nullptr, 5), "");
}

}  // namespace
}  // namespace cantava
