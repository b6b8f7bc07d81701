// The preferences dialog's mapping between settings and its choices, without a window.
#include "prefs/setup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "settings/font_text.h"

using namespace cantava;

namespace {

// One row serves both directions: the stored mode gives what the dialog shows, and that state is
// then turned back into a mode. The two modes differ where several share a choice, so 7 comes back
// as 2.
struct TSlideCase {
  std::int32_t mode;
  TSlideChoice choice;
  std::optional<std::string> seconds;  // none: the box keeps its text
  std::int32_t confirmed;              // what confirming the dialog stores
};
// GoogleTest finds this by argument-dependent lookup and then names a failing row by its mode.
void PrintTo(const TSlideCase& c, std::ostream* os) {
  *os << "SlideMode " << c.mode;
}

class SlideModeShown : public ::testing::TestWithParam<TSlideCase> {};

TEST_P(SlideModeShown, selects_its_choice_and_comes_back_as_the_mode_it_stands_for) {
  const TSlideCase& c = GetParam();
  const TSlideShown shown = SlideShownFor(c.mode);
  EXPECT_EQ(shown.Choice, c.choice);
  // Has to be an ASSERT: the next check dereferences Seconds whenever the row has a text, so a
  // mismatch must end the test first.
  ASSERT_EQ(shown.Seconds.has_value(), c.seconds.has_value());
  if (c.seconds) {
    EXPECT_EQ(shown.Seconds->str(), *c.seconds);
  }
  // Rows without seconds send back an empty box, which is enough because their choices do not read
  // it.
  const std::string box = shown.Seconds ? shown.Seconds->str() : std::string();
  EXPECT_EQ(SlideModeFor(shown.Choice, box), c.confirmed);
}

// Modes up to 0 are shown negated as seconds, 1 stands alone, and everything from 2 up shows as
// scFitSongLength.
INSTANTIATE_TEST_SUITE_P(
    Modes, SlideModeShown,
    ::testing::Values(TSlideCase{-15, scEvery, "15", -15}, TSlideCase{-1, scEvery, "1", -1},
                      TSlideCase{0, scEvery, "0", 0}, TSlideCase{1, scImageStamps, std::nullopt, 1},
                      TSlideCase{2, scFitSongLength, std::nullopt, 2},
                      TSlideCase{7, scFitSongLength, std::nullopt, 2},
                      TSlideCase{std::numeric_limits<std::int32_t>::max(), scFitSongLength, std::nullopt, 2},
                      // The count of the most negative mode does not fit back: it reads as no number.
                      TSlideCase{std::numeric_limits<std::int32_t>::min(), scEvery, "2147483648", 0}));

TEST(SlideModeFor, takes_the_seconds_only_for_slide_every) {
  EXPECT_EQ(SlideModeFor(scImageStamps, "30"), 1);
  EXPECT_EQ(SlideModeFor(scFitSongLength, "30"), 2);
  EXPECT_EQ(SlideModeFor(scEvery, "30"), -30);
  EXPECT_EQ(SlideModeFor(scEvery, " 30 "), -30);
  // The largest 32-bit count still has a negative that fits; one second more falls to 0 in the
  // next test.
  EXPECT_EQ(SlideModeFor(scEvery, "2147483647"), -2147483647);
}

TEST(SlideModeFor, stores_0_when_the_box_holds_no_number_of_seconds) {
  // A minus sign must not get through: negating -5 would store 5, a mode that shows as
  // scFitSongLength.
  for (const char* box : {"", "abc", "1x", "2147483648", "-5", "+-3"})
    EXPECT_EQ(SlideModeFor(scEvery, box), 0) << "[" << box << "]";
}

TEST(ImageTextChoiceFor, selects_dont_show_for_any_value_but_1_and_2) {
  EXPECT_EQ(ImageTextChoiceFor(1), 1);
  EXPECT_EQ(ImageTextChoiceFor(2), 2);
  // 3 and 5 lie above the pair, so limiting large values to 2 would fail here.
  for (std::int32_t v : {0, 3, 5, -1, std::numeric_limits<std::int32_t>::min()})
    EXPECT_EQ(ImageTextChoiceFor(v), 0) << v;
}

TEST(IsSecondsKey, lets_through_digits_and_control_characters_only) {
  for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(IsSecondsKey(c)) << c;
  for (int code = 1; code <= 31; ++code) EXPECT_TRUE(IsSecondsKey(static_cast<char>(code))) << code;
  // '/' and ':' are the ASCII neighbours of '0' and '9', and 0x7F is a control character outside
  // the accepted codes 1 to 31.
  for (char c : std::string("-+ .,aZ/:\x7f")) EXPECT_FALSE(IsSecondsKey(c)) << static_cast<int>(c);
  EXPECT_FALSE(IsSecondsKey('\0'));
  // Where char is signed this byte is negative, so a bare "below 32" comparison would let it in.
  EXPECT_FALSE(IsSecondsKey(static_cast<char>(0xB2)));  // superscript two in Latin-1
}

TEST(CodePageChoices, offer_detect_the_systems_and_the_others_by_name_and_number) {
  const std::vector<TCodePageChoice> western = CodePageChoices(1252);
  // Ends the test before the fixed indexes below, up to 14, could run past a shorter list.
  ASSERT_EQ(western.size(), 15u);
  EXPECT_EQ(western[0].CodePage, 0);
  EXPECT_EQ(western[0].Caption, "Detect");
  EXPECT_EQ(western[1].CodePage, 1252);
  EXPECT_EQ(western[1].Caption, "Western European (1252), this system's");
  EXPECT_EQ(western[6].Caption, "Hebrew (1255)");
  EXPECT_EQ(western[14].Caption, "Chinese Traditional, Big5 (950)");
  // Each code page once.
  for (std::size_t i = 0; i < western.size(); ++i)
    for (std::size_t j = i + 1; j < western.size(); ++j) EXPECT_NE(western[i].CodePage, western[j].CodePage);

  // A system of a code page outside the list has it too.
  const std::vector<TCodePageChoice> other = CodePageChoices(437);
  // 437 is not among the listed pages, so it adds an entry; 1255 below is, so it only moves to the
  // front and the count stays 15.
  ASSERT_EQ(other.size(), 16u);
  EXPECT_EQ(other[1].CodePage, 437);
  EXPECT_EQ(other[1].Caption, "Code page (437), this system's");
  const std::vector<TCodePageChoice> hebrew = CodePageChoices(1255);
  ASSERT_EQ(hebrew.size(), 15u);
  EXPECT_EQ(hebrew[1].Caption, "Hebrew (1255), this system's");
  EXPECT_EQ(hebrew[2].Caption, "Western European (1252)");
}

TEST(CodePageChoices, show_each_setting_by_its_entry_and_anything_else_as_detect) {
  const std::vector<TCodePageChoice> choices = CodePageChoices(1252);
  // Works as a round trip only because no code page occurs twice in the list.
  for (std::size_t i = 0; i < choices.size(); ++i)
    EXPECT_EQ(CodePageChoiceFor(choices, choices[i].CodePage), i);
  // Index 0 is the Detect entry. 437 lands there too, since the list built for 1252 does not hold
  // it.
  for (std::int32_t other : {437, -1, 65001, 1259}) EXPECT_EQ(CodePageChoiceFor(choices, other), 0u) << other;
}

}  // namespace
