#pragma once
// Fixed-capacity 8-bit strings held inside their owner: no allocation per value.
// A longer value assigned to one is cut to the capacity, never written past it.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace cantava {

template <std::size_t N>
class TBoundedString {
  static_assert(N > 0 && N <= 255, "a bounded string holds at most 255 characters");

 public:
  static constexpr std::size_t kCapacity = N;

  TBoundedString() noexcept { data_[0] = '\0'; }
  TBoundedString(std::string_view s) noexcept { assign(s); }  // NOLINT: cuts on purpose
  TBoundedString(const char* s) noexcept { assign(s ? std::string_view(s) : std::string_view()); }
  TBoundedString(const std::string& s) noexcept { assign(std::string_view(s)); }
  template <std::size_t M>
  TBoundedString(const TBoundedString<M>& other) noexcept {  // NOLINT
    assign(other.view());
  }

  TBoundedString& operator=(std::string_view s) noexcept { return assign(s); }
  TBoundedString& operator=(const char* s) noexcept {
    return assign(s ? std::string_view(s) : std::string_view());
  }
  TBoundedString& operator=(const std::string& s) noexcept { return assign(std::string_view(s)); }

  TBoundedString& assign(std::string_view s) noexcept {
    // memmove: the source may be this string's own storage.
    len_ = static_cast<unsigned char>(std::min(s.size(), N));
    if (len_ > 0) std::memmove(data_, s.data(), len_);  // an empty view may hold null
    data_[len_] = '\0';
    return *this;
  }
  TBoundedString& append(std::string_view s) noexcept {
    std::size_t room = N - len_;
    std::size_t n = std::min(s.size(), room);
    if (n > 0) std::memmove(data_ + len_, s.data(), n);
    len_ = static_cast<unsigned char>(len_ + n);
    data_[len_] = '\0';
    return *this;
  }
  TBoundedString& operator+=(std::string_view s) noexcept { return append(s); }
  TBoundedString& operator+=(char c) noexcept {
    push_back(c);
    return *this;
  }
  void push_back(char c) noexcept {
    if (len_ < N) {
      data_[len_++] = c;
      data_[len_] = '\0';
    }
  }
  // Keeps at most n characters.
  void truncate(std::size_t n) noexcept {
    if (n < len_) {
      len_ = static_cast<unsigned char>(n);
      data_[len_] = '\0';
    }
  }
  void clear() noexcept { truncate(0); }

  std::size_t size() const noexcept { return len_; }
  std::size_t length() const noexcept { return len_; }
  bool empty() const noexcept { return len_ == 0; }
  static constexpr std::size_t capacity() noexcept { return N; }
  const char* data() const noexcept { return data_; }
  const char* c_str() const noexcept { return data_; }
  char operator[](std::size_t i) const noexcept { return data_[i]; }
  char& operator[](std::size_t i) noexcept { return data_[i]; }
  const char* begin() const noexcept { return data_; }
  const char* end() const noexcept { return data_ + len_; }

  std::string_view view() const noexcept { return std::string_view(data_, len_); }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(data_, len_); }

  friend bool operator==(const TBoundedString& a, std::string_view b) noexcept { return a.view() == b; }
  template <std::size_t M>
  friend bool operator==(const TBoundedString& a, const TBoundedString<M>& b) noexcept {
    return a.view() == b.view();
  }

 private:
  unsigned char len_ = 0;
  char data_[N + 1];
};

// The system's default text value: at most 255 characters.
using ShortString = TBoundedString<255>;
// Descriptions and extended tag fields: at most 250 characters.
using TDescString = TBoundedString<250>;
// Short tag fields: at most 30 characters.
using TIDString = TBoundedString<30>;

}  // namespace cantava
