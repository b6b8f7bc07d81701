/*
 * Finds the n-th word in one forward scan that skips a run of delimiters, counts a word, then
 * steps past it. NthWord and TailFromWord both cut their result from the position found. Positions
 * count from 1, which leaves 0 to mean that there is no such word.
 */
#include "util/words.h"

namespace cantava {

const TCharSet TabDelims{'\t'};
const TCharSet CommaDelims{','};

namespace {
// Index just past the word that starts at index i (0-based).
std::size_t SkipWord(std::string_view s, std::size_t i, const TCharSet& delims) {
  if (i < s.size() && s[i] == '"') {
    // The closing quote is left to the loop below, which also takes in what follows it up to a
    // delimiter; without one the word runs to the end.
    ++i;
    while (i < s.size() && s[i] != '"') ++i;
  }
  while (i < s.size() && !delims.Contains(s[i])) ++i;
  return i;
}
}  // namespace

std::size_t NthWordStart(std::size_t n, std::string_view s, const TCharSet& delims) {
  if (n == 0) return 0;
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && delims.Contains(s[i])) ++i;
    if (i >= s.size()) break;
    // For "a", two tabs and "b" with n = 2, the word starts at index 3 and the answer is 4.
    if (++count == n) return i + 1;
    i = SkipWord(s, i, delims);
  }
  return 0;
}

ShortString NthWord(std::size_t n, std::string_view s, const TCharSet& delims) {
  std::size_t start = NthWordStart(n, s, delims);
  if (start == 0) return {};
  std::size_t first = start - 1;
  return ShortString(s.substr(first, SkipWord(s, first, delims) - first));
}

ShortString TailFromWord(std::size_t n, std::string_view s, const TCharSet& delims) {
  std::size_t start = NthWordStart(n, s, delims);
  if (start == 0) return {};
  return ShortString(s.substr(start - 1));
}

}  // namespace cantava
