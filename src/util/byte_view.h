#pragma once
// A read-only view of bytes that came from outside (a tag, a lyric file) with
// bounds-checked access only: every slice and every number read past the end
// answers empty or "absent" instead of touching memory outside the buffer, so
// parsers of outside input need no pointer arithmetic of their own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cantava {

class TByteView {
 public:
  constexpr TByteView() = default;
  constexpr TByteView(const char* data, std::size_t size) : bytes_(data, size) {}
  constexpr TByteView(std::string_view bytes) : bytes_(bytes) {}  // NOLINT: a view of a view
  TByteView(const std::string& bytes) : bytes_(bytes) {}          // NOLINT: a view of a buffer

  constexpr std::size_t size() const { return bytes_.size(); }
  constexpr bool empty() const { return bytes_.empty(); }
  constexpr std::string_view view() const { return bytes_; }

  // Whether n bytes from offset lie wholly inside the view.
  constexpr bool Has(std::size_t offset, std::size_t n) const {
    return offset <= bytes_.size() && n <= bytes_.size() - offset;
  }
  // The byte at offset, or absent past the end.
  constexpr std::optional<std::uint8_t> At(std::size_t offset) const {
    if (offset >= bytes_.size()) return std::nullopt;
    return static_cast<std::uint8_t>(bytes_[offset]);
  }
  // The byte at offset, 0 past the end (for flags whose absence means "none").
  constexpr std::uint8_t ByteOr0(std::size_t offset) const { return At(offset).value_or(0); }
  // Up to n bytes from offset: what lies inside the view, empty from past its end.
  constexpr TByteView Slice(std::size_t offset, std::size_t n = std::string_view::npos) const {
    if (offset >= bytes_.size()) return {};
    return TByteView(bytes_.substr(offset, n));
  }
  // Exactly n bytes from offset, or absent when they do not all lie inside.
  constexpr std::optional<TByteView> Exact(std::size_t offset, std::size_t n) const {
    if (!Has(offset, n)) return std::nullopt;
    return TByteView(bytes_.substr(offset, n));
  }
  // The last n bytes, or absent when the view is shorter.
  constexpr std::optional<TByteView> Last(std::size_t n) const {
    if (n > bytes_.size()) return std::nullopt;
    return TByteView(bytes_.substr(bytes_.size() - n));
  }
  // Big-endian unsigned numbers of 2, 3 or 4 bytes; absent when cut short.
  constexpr std::optional<std::uint32_t> BigEndian(std::size_t offset, std::size_t n) const {
    if (n > 4 || !Has(offset, n)) return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<std::uint8_t>(bytes_[offset + i]);
    return v;
  }
  // The first position of needle at or after from, or npos.
  constexpr std::size_t Find(std::string_view needle, std::size_t from = 0) const {
    return bytes_.find(needle, from);
  }
  constexpr bool StartsWith(std::string_view prefix) const {
    return bytes_.substr(0, prefix.size()) == prefix;
  }

 private:
  std::string_view bytes_;
};

}  // namespace cantava
