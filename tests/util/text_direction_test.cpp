/*
 * Checks how reading direction is drawn from UTF-8 text. One line is judged by its first strong
 * character and may have no answer; a list of lines gets an answer for each, since a line without
 * one inherits. Broken bytes still have to be read as something.
 */
#include "util/text_direction.h"

#include <gtest/gtest.h>

namespace cantava {
namespace {

using D = TTextDirection;

TEST(TextDirection, a_line_reads_the_way_of_its_first_strong_character) {
  struct Case {
    const char* text;
    std::optional<D> expected;
  } cases[] = {
      {"Hello", D::LeftToRight},
      {"שלום world", D::RightToLeft},
      {"Let it be שלום", D::LeftToRight},
      {"123 - שלום", D::RightToLeft},   // digits and punctuation carry no direction
      {"(\"مرحبا\")", D::RightToLeft},  // Arabic
      {"ܫܠܡܐ", D::RightToLeft},         // Syriac
      {"ދިވެހި", D::RightToLeft},          // Thaana
      {"ߒߞߏ", D::RightToLeft},          // N'Ko
      {"Привет", D::LeftToRight},
      {"Γεια", D::LeftToRight},
      {"東京", D::LeftToRight},
      {"ひらがな", D::LeftToRight},
      {"\xD6\xB0\xD7\xA9", D::RightToLeft},  // a Hebrew point before the letter
      {"", std::nullopt},
      {"  12:30 ...!", std::nullopt},
      {"\xE2\x99\xAA \xE2\x99\xAA", std::nullopt},  // music notes
  };
  for (const Case& c : cases) EXPECT_EQ(FirstStrongDirection(c.text), c.expected) << c.text;
}

TEST(TextDirection, a_line_without_a_strong_character_takes_the_one_before_it) {
  // Nothing stands before "...", so it starts as left to right. The Hebrew line turns the
  // direction, "" and "2:30" inherit that, "Song" turns it back and "!!" follows it.
  std::vector<std::string_view> lines = {"...", "שיר", "", "2:30", "Song", "!!"};
  std::vector<D> expected = {D::LeftToRight, D::RightToLeft, D::RightToLeft,
                             D::RightToLeft, D::LeftToRight, D::LeftToRight};
  EXPECT_EQ(LineDirections(lines), expected);
  EXPECT_TRUE(LineDirections({}).empty());
}

TEST(TextDirection, ill_formed_text_is_read_byte_by_byte_without_faulting) {
  EXPECT_EQ(FirstStrongDirection("\xFF\xFE"
                                 "abc"),
            D::LeftToRight);                              // Latin-1 ÿ is a letter
  // D7 begins many Hebrew letters in UTF-8, but alone it is taken as the Latin-1 multiplication
  // sign, which has no direction.
  EXPECT_EQ(FirstStrongDirection("\xD7"), std::nullopt);  // ×
}

}  // namespace
}  // namespace cantava
