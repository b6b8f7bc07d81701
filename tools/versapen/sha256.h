#pragma once
// SHA-256, to tell that the bytes of a song copied into a new file are the
// bytes of the old one, piece by piece as they are read.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cantava {

using TSha256Digest = std::array<std::uint8_t, 32>;

class TSha256 {
 public:
  TSha256();
  void Add(std::string_view bytes);
  // The digest of everything added; the object is spent afterwards.
  TSha256Digest Finish();

 private:
  void Block(const std::uint8_t* p);
  std::array<std::uint32_t, 8> h_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;
};

TSha256Digest Sha256Of(std::string_view bytes);
// Lower-case hexadecimal, as tools print it.
std::string DigestHex(const TSha256Digest& digest);

}  // namespace cantava
