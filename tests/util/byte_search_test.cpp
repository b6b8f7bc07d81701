#include "util/byte_search.h"

#include <gtest/gtest.h>

#include <string>

using namespace cantava;

namespace {

// What the search must answer, one byte at a time.
std::size_t FirstOfEither(const std::string& s, std::size_t from, char a, char b) {
  for (std::size_t i = from; i < s.size(); ++i)
    if (s[i] == a || s[i] == b) return i;
  return s.size();
}

// Every place of one or two matches in texts of 0 to 40 bytes, searched from
// every start: matches on either side of an eight-byte word's edge, in the
// last bytes after the whole words, and before the start.
TEST(FindEitherOf, finds_the_first_of_either_byte_wherever_it_lies) {
  for (std::size_t size = 0; size <= 40; ++size) {
    for (std::size_t at = 0; at <= size; ++at) {
      for (std::size_t second = at; second <= size; second += 3) {
        std::string s(size, 'x');
        if (at < size) s[at] = '\n';
        if (second < size) s[second] = '\r';
        for (std::size_t from = 0; from <= size; ++from)
          ASSERT_EQ(FindEitherOf(s, from, '\r', '\n'), FirstOfEither(s, from, '\r', '\n'))
              << "size " << size << ", at " << at << ", second " << second << ", from " << from;
      }
    }
  }
}

// Bytes next to the ones searched for, high bytes and NUL: none of them may
// pass for a match, and a match after them is still found.
TEST(FindEitherOf, takes_no_neighbouring_or_high_byte_for_a_match) {
  const std::string noise("\x80\xff\x5a\x5c\x3b\x3d\x00\x01\xdb\xbc\x7f", 11);
  for (std::size_t at = 0; at <= 24; ++at) {
    std::string s;
    while (s.size() < 24) s += noise;
    s.resize(24);
    if (at < s.size()) s[at] = '<';
    EXPECT_EQ(FindEitherOf(s, 0, '[', '<'), at < s.size() ? at : s.size()) << at;
  }
  EXPECT_EQ(FindEitherOf(std::string("ab\0c", 4), 0, '\0', 'c'), 2u);
  EXPECT_EQ(FindEitherOf("abc", 7, 'a', 'b'), 3u);  // from past the end
}

}  // namespace
