/*
 * Checks the conversion of Hebrew lines from logical to visual order and the handling of colour
 * escapes, which are a marker character followed by a code byte. Both parts depend on the global
 * ColorEscapeChar, where '\0' turns escapes off. A test that changes it first creates a guard, so
 * the next test finds the old value.
 */
#include "tablist/hebrew_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace cantava;

namespace {

// Code page 1255 letters.
const std::string Alef = "\xE0", Bet = "\xE1", Gimel = "\xE2", Dalet = "\xE3", Shin = "\xF9";

// Restores the escape character a test changes.
struct EscapeGuard {
  // Copied when the guard is created, so the guard must come before the change. The destructor
  // also runs when a failed ASSERT leaves the test early.
  char saved = ColorEscapeChar;
  ~EscapeGuard() { ColorEscapeChar = saved; }
};

TEST(HebrewReverse, turns_logical_lines_into_visual_order) {
  struct {
    std::string logical, visual, what;
  } cases[] = {
      {Alef + Bet + Gimel, Gimel + Bet + Alef, "letters only are fully reversed"},
      {Alef + Bet + " Winamp " + Gimel, Gimel + " Winamp " + Bet + Alef, "a Latin word stays readable"},
      {Alef + " 2.5 " + Bet, Bet + " 2.5 " + Alef, "a number with its dot is one stretch"},
      {Alef + "(" + Bet + ")", "(" + Bet + ")" + Alef, "round parentheses are mirrored"},
      {Alef + "[" + Bet + "]", "]" + Bet + "[" + Alef, "square brackets are not"},
      {Alef + " a " + Bet, Bet + " a " + Alef, "one Latin letter stays"},
      {Shin + " Hello, World " + Dalet, Dalet + " Hello, World " + Shin, "words with punctuation between"},
      {Alef + Bet + " abc.", ".abc " + Bet + Alef, "punctuation after a stretch stays outside it"},
      {"Hi(" + Alef + ")", "(" + Alef + ")Hi", "a bracket ends a stretch"},
      {"x", "x", "one character"},
      {"", "", "empty"},
      {"ab 12", "ab 12", "a Latin line reads as before"},
  };
  // The description in the message tells which row failed, as EXPECT_EQ lets the loop go on.
  for (auto& c : cases) EXPECT_EQ(HebrewReverse(c.logical).str(), c.visual) << c.what;
}

TEST(HebrewReverse, keeps_an_escape_in_front_of_its_code_byte) {
  EscapeGuard guard;
  // A plain reversal would put the code byte before its marker. The pair has to move as one unit,
  // as the last check shows by turning escapes off.
  std::string logical = "~\x03" + Alef + Bet;
  EXPECT_EQ(HebrewReverse(logical).str(), Bet + Alef + "~\x03");
  ColorEscapeChar = '\0';
  EXPECT_EQ(HebrewReverse(Alef + "~" + Bet).str(), Bet + "~" + Alef);
  EXPECT_EQ(HebrewReverse("~\x03" + Alef).str(), Alef + "\x03~");
}

TEST(HebrewReverse, reverses_at_most_255_characters) {
  std::string line(300, '\xE0');
  line[0] = '\xE1';
  ShortString out = HebrewReverse(line);
  EXPECT_EQ(out.size(), 255u);
  // The first input byte comes out last, so the cut drops the end of the line and keeps its first
  // 255 bytes.
  EXPECT_EQ(out[254], '\xE1');
}

TEST(ColorEscapes, pairs_are_removed_for_measuring_and_split_the_line_for_drawing) {
  EscapeGuard guard;
  int pairs = 0;
  // The literal is split because a \x escape takes in all hex digits that follow, and "cd" would
  // be read as part of the code.
  EXPECT_EQ(WithoutEscapes("ab~\x03"
                           "cd~\x05",
                           pairs),
            "abcd");
  EXPECT_EQ(pairs, 2);
  auto pieces = SplitAtEscapes(
      "ab~\x03"
      "cd~\x19"
      "ef");
  ASSERT_EQ(pieces.size(), 3u);
  // Colour -1 means that the piece brings no colour of its own.
  EXPECT_EQ(pieces[0].Colour, -1);
  EXPECT_EQ(pieces[0].Text, "ab");
  EXPECT_EQ(pieces[1].Colour, 3);
  EXPECT_EQ(pieces[1].Text, "cd");
  EXPECT_EQ(pieces[2].Colour, -1);  // code 25 is beyond the table: the colour stays
  EXPECT_EQ(pieces[2].Text, "ef");
  pieces = SplitAtEscapes("~\x01");
  // A pair at the very start leaves no empty piece in front of it.
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].Colour, 1);
  EXPECT_EQ(pieces[0].Text, "");  // an empty text still fills the rectangle
  ColorEscapeChar = '\0';
  EXPECT_EQ(WithoutEscapes("a~\x03", pairs), "a~\x03");
  // The count is set afresh on each call; it still held 2 from before.
  EXPECT_EQ(pairs, 0);
  EXPECT_EQ(SplitAtEscapes("a~\x03").size(), 1u);
}

}  // namespace
