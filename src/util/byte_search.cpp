#include "util/byte_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace cantava {

namespace {
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kLowBits = 0x7f7f7f7f7f7f7f7full;

// 0x80 in each byte of w that is 0, and 0 in every other byte (exactly: no
// carry runs from one byte into the next).
std::uint64_t ZeroBytes(std::uint64_t w) {
  return ~(((w & kLowBits) + kLowBits) | w | kLowBits);
}

std::uint64_t Repeated(char c) {
  return kOnes * static_cast<unsigned char>(c);
}

// The place in the word of its first byte in memory order that is marked.
std::size_t FirstMarked(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little)
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  else
    return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}
}  // namespace

std::size_t FindEitherOf(std::string_view s, std::size_t from, char a, char b) {
  const std::size_t size = s.size();
  const std::uint64_t aa = Repeated(a), bb = Repeated(b);
  std::size_t i = from;
  for (; i < size && size - i >= 8; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, sizeof w);
    if (std::uint64_t marks = ZeroBytes(w ^ aa) | ZeroBytes(w ^ bb)) return i + FirstMarked(marks);
  }
  for (; i < size; ++i)
    if (s[i] == a || s[i] == b) return i;
  return size;
}

}  // namespace cantava
