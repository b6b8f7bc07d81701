#include "util/words.h"

#include <gtest/gtest.h>

#include <string>

using namespace cantava;

namespace {
struct WordCase {
  std::size_t n;
  std::string text;
  bool tabs;  // else commas
  std::string word;
  std::string tail;
  std::size_t start;
};

class NthWordTable : public ::testing::TestWithParam<WordCase> {};

TEST_P(NthWordTable, finds_the_word_its_tail_and_its_start) {
  const WordCase& c = GetParam();
  const TCharSet& d = c.tabs ? TabDelims : CommaDelims;
  EXPECT_EQ(NthWord(c.n, c.text, d).str(), c.word);
  EXPECT_EQ(TailFromWord(c.n, c.text, d).str(), c.tail);
  EXPECT_EQ(NthWordStart(c.n, c.text, d), c.start);
}

INSTANTIATE_TEST_SUITE_P(Cases, NthWordTable,
                         ::testing::Values(
                             // The empty field between two tabs is not a word.
                             WordCase{2, "a\t\tb", true, "b", "b", 4},
                             WordCase{1, "\t\ta\tb", true, "a", "a\tb", 3},
                             // A quoted word keeps its tab and its quotes.
                             WordCase{1, "\"\tx\"\ty", true, "\"\tx\"", "\"\tx\"\ty", 1},
                             WordCase{2, "\"\tx\"\ty", true, "y", "y", 6},
                             // After the closing quote the word runs on to the next delimiter.
                             WordCase{1, "\"a,b\"c,d", false, "\"a,b\"c", "\"a,b\"c,d", 1},
                             // An unclosed quote runs to the end.
                             WordCase{1, "\"abc,d", false, "\"abc,d", "\"abc,d", 1},
                             WordCase{0, "x\ty\tz", true, "", "", 0}, WordCase{5, "x\ty\tz", true, "", "", 0},
                             WordCase{2, "x\ty\tz", true, "y", "y\tz", 3},
                             WordCase{3, "12,255, BI,Arial", false, " BI", " BI,Arial", 8},
                             WordCase{1, "", true, "", "", 0}, WordCase{1, "\t\t", true, "", "", 0}));

TEST(Words, results_longer_than_255_characters_are_cut) {
  std::string longWord(400, 'w');
  EXPECT_EQ(NthWord(1, longWord, TabDelims).size(), 255u);
  EXPECT_EQ(TailFromWord(1, "a\t" + longWord, TabDelims).size(), 255u);
}
}  // namespace
