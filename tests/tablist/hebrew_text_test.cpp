/*
 * Checks the text functions behind right-to-left lines: turning logical UTF-8 into visual order,
 * cutting a line after a number of characters, and removing or splitting at colour escapes. An
 * escape is ColorEscapeChar followed by one character, and its pair must survive reordering
 * intact. ColorEscapeChar is a global that these functions read at call time, so tests that change
 * it hold a guard. Most cases sit in tables of input and expected result, with a description
 * printed on failure.
 */
#include "tablist/hebrew_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace cantava;

namespace {

const std::string Alef = "א", Bet = "ב", Gimel = "ג", Dalet = "ד", Shin = "ש";

// Restores the escape character a test changes.
struct EscapeGuard {
  // The value is taken when the guard is constructed, so the guard has to be declared before the
  // test changes the character. The destructor also runs when a failed ASSERT leaves the test
  // early.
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
  for (auto& c : cases) EXPECT_EQ(HebrewReverse(c.logical), c.visual) << c.what;
}

TEST(HebrewReverse, keeps_an_escape_in_front_of_its_code_byte) {
  EscapeGuard guard;
  std::string logical = "~\x03" + Alef + Bet;
  // The pair moves to the far end with its two bytes still in order, while the letters around it
  // are reversed.
  EXPECT_EQ(HebrewReverse(logical), Bet + Alef + "~\x03");
  ColorEscapeChar = '\0';
  // With a zero escape character the tilde is ordinary text, so below it changes places with the
  // code byte like any other two characters.
  EXPECT_EQ(HebrewReverse(Alef + "~" + Bet), Bet + "~" + Alef);
  EXPECT_EQ(HebrewReverse("~\x03" + Alef), Alef + "\x03~");
}

TEST(HebrewReverse, moves_whole_characters_and_treats_every_non_ascii_one_as_a_stop) {
  // These take two, three and four bytes in UTF-8, so a reversal by bytes would break each of
  // them.
  const std::string Ya = "\u044f", Kanji = "\u6771", Smile = "\U0001F600";
  struct {
    std::string logical, visual, what;
  } cases[] = {
      {Alef + Smile + Bet, Bet + Smile + Alef, "a four-byte character moves as one"},
      {Alef + " ab" + Ya + "cd " + Bet, Bet + " cd" + Ya + "ab " + Alef, "Cyrillic ends a Latin stretch"},
      {Kanji + "x1", "x1" + Kanji, "so does a CJK character"},
      {Alef + " \xFF " + Bet, Bet + " \xFF " + Alef, "a stray byte is one character"},
      {Alef + "\xE2\x82" + Bet, Bet + "\x82\xE2" + Alef, "a cut sequence is read byte by byte"},
      {Alef + " 3 (" + Bet + ")", "(" + Bet + ") 3 " + Alef, "a digit by itself stays, the brackets turn"},
      {Shin + "\u05b8\u05c1" + Bet + "\u05bc", Bet + "\u05bc" + Shin + "\u05b8\u05c1",
       "a pointed letter keeps its points after it"},
      {"\u05b8" + Alef, Alef + "\u05b8", "a mark with no letter before it is a character"},
  };
  for (auto& c : cases) EXPECT_EQ(HebrewReverse(c.logical), c.visual) << c.what;
}

TEST(HebrewReverse, keeps_an_escape_in_front_of_a_code_between_hebrew_letters) {
  EscapeGuard guard;
  // A plain reversal would leave the code byte in front of the tilde; the pair has to be moved as
  // a unit even between two letters.
  EXPECT_EQ(HebrewReverse(Alef + "~\x03" + Bet + Gimel), Gimel + Bet + "~\x03" + Alef);
}

TEST(LeadingCharacters, counts_characters_not_bytes) {
  struct {
    std::string text;
    std::size_t n;
    std::string expected;
  } cases[] = {
      {Alef + Bet + Gimel, 2, Alef + Bet}, {"ab" + Alef, 3, "ab" + Alef},      {"ab", 5, "ab"},
      {"\U0001F600x", 1, "\U0001F600"},    {"\xFF\xFE" + Alef, 2, "\xFF\xFE"}, {"", 3, ""},
  };
  // A count beyond the end returns the whole text, as with "ab" and 5, and each stray byte counts
  // as one character.
  for (auto& c : cases) EXPECT_EQ(LeadingCharacters(c.text, c.n), c.expected) << c.text;
  std::string line;
  for (int i = 0; i < 300; ++i) line += Alef;
  // 300 letters of two bytes each make 600 bytes; the first 255 characters take 510. A limit of
  // 255 bytes would have cut a letter in half.
  EXPECT_EQ(LeadingCharacters(line, 255).size(), 255u * 2);
}

TEST(ColorEscapes, pairs_are_removed_for_measuring_and_split_the_line_for_drawing) {
  EscapeGuard guard;
  int pairs = 0;
  // The literal is split because c and d are hexadecimal digits: written together, "\x03cd" would
  // be read as a single escape.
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
  // Text before the first escape has no colour of its own, which -1 stands for.
  EXPECT_EQ(pieces[0].Colour, -1);
  EXPECT_EQ(pieces[0].Text, "ab");
  EXPECT_EQ(pieces[1].Colour, 3);
  EXPECT_EQ(pieces[1].Text, "cd");
  EXPECT_EQ(pieces[2].Colour, -1);  // code 25 is beyond the table: the colour stays
  EXPECT_EQ(pieces[2].Text, "ef");
  pieces = SplitAtEscapes("~\x01");
  // A line that opens with an escape gets no empty piece in front of it.
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].Colour, 1);
  EXPECT_EQ(pieces[0].Text, "");  // an empty text still fills the rectangle
  // What follows an escape goes with it as a whole character, never half of one.
  EXPECT_EQ(WithoutEscapes("a~" + Alef + "b", pairs), "ab");
  // The count is set anew by each call, not added up: 2 before, 1 here and 0 below.
  EXPECT_EQ(pairs, 1);
  pieces = SplitAtEscapes("~" + Bet + Gimel);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].Colour, -1);
  EXPECT_EQ(pieces[0].Text, Gimel);
  ColorEscapeChar = '\0';
  EXPECT_EQ(WithoutEscapes("a~\x03", pairs), "a~\x03");
  EXPECT_EQ(pairs, 0);
  EXPECT_EQ(SplitAtEscapes("a~\x03").size(), 1u);
}

}  // namespace
