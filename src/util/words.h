#pragma once
// Splitting delimited text into words: the tab-separated columns of lyric lines
// and picture entries, the comma-separated values of the settings.
#include <bitset>
#include <cstddef>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

// A set of 8-bit characters, passed by value.
class TCharSet {
 public:
  constexpr TCharSet() = default;
  TCharSet(std::initializer_list<unsigned char> members) {
    for (unsigned char c : members) bits_.set(c);
  }
  bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }
  void Include(char c) { bits_.set(static_cast<unsigned char>(c)); }

 private:
  std::bitset<256> bits_;
};

extern const TCharSet TabDelims;    // only the tab character
extern const TCharSet CommaDelims;  // only ","

// Position (from 1) of the first character of the n-th word (from 1); 0 when
// there is none or n is 0. Runs of delimiters separate only two words; a word
// that begins with a double quote runs to the next quote, delimiters included.
std::size_t NthWordStart(std::size_t n, std::string_view s, const TCharSet& delims);
// The n-th word, quotes included; empty when there is none.
ShortString NthWord(std::size_t n, std::string_view s, const TCharSet& delims);
// s from the start of the n-th word to its end; empty when there is none.
ShortString TailFromWord(std::size_t n, std::string_view s, const TCharSet& delims);

}  // namespace cantava
