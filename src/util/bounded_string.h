#pragma once
// Fixed-capacity UTF-8 strings held inside their owner: no allocation per value.
// A longer value assigned to one is cut to the capacity, never written past it,
// and between two characters, never inside one.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace cantava {

// Where to cut text to at most maxBytes so that no UTF-8 sequence is split:
// maxBytes itself, or the start of the sequence that would run past it. Bytes
// that are no UTF-8 sequence are cut where they stand.
// GCC cannot see that a cut is only looked at inside the text, and warns where
// a value of a known short size is cut.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
constexpr std::size_t Utf8CutPoint(std::string_view s, std::size_t maxBytes) noexcept {
  if (maxBytes >= s.size()) return s.size();
  const std::string_view kept = s.substr(0, maxBytes + 1);  // the bytes up to the first one cut off
  if ((static_cast<unsigned char>(kept.back()) & 0xC0) != 0x80) return maxBytes;  // it starts a character
  for (std::size_t back = 1; back <= 3 && back <= maxBytes; ++back) {
    const auto lead = static_cast<unsigned char>(kept[maxBytes - back]);
    if ((lead & 0xC0) == 0x80) continue;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > back ? maxBytes - back : maxBytes;
  }
  return maxBytes;
}
#pragma GCC diagnostic pop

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
    len_ = static_cast<unsigned char>(Utf8CutPoint(s, N));
    dropping_ = false;
    if (len_ > 0) std::memmove(data_, s.data(), len_);  // an empty view may hold null
    data_[len_] = '\0';
    return *this;
  }
  TBoundedString& append(std::string_view s) noexcept {
    std::size_t room = N - len_;
    std::size_t n = Utf8CutPoint(s, room);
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
  // A byte that does not fit is dropped, and with it the rest of the
  // character it belongs to, the bytes of it that did fit included.
  void push_back(char c) noexcept {
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (continuation && dropping_) return;
    dropping_ = false;
    if (len_ < N) {
      data_[len_++] = c;
      data_[len_] = '\0';
      return;
    }
    if (continuation) DropCutCharacter();
    dropping_ = true;
  }
  // Keeps at most n bytes, cut between characters.
  void truncate(std::size_t n) noexcept {
    if (n < len_) {
      len_ = static_cast<unsigned char>(Utf8CutPoint(view(), n));
      data_[len_] = '\0';
    }
    dropping_ = false;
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
  // The last character, whose next byte did not fit, goes whole.
  void DropCutCharacter() noexcept {
    std::size_t start = len_;
    while (start > 0 && (static_cast<unsigned char>(data_[start - 1]) & 0xC0) == 0x80) --start;
    if (start > 0 && static_cast<unsigned char>(data_[start - 1]) >= 0xC0) {
      len_ = static_cast<unsigned char>(start - 1);
      data_[len_] = '\0';
    }
  }

  unsigned char len_ = 0;
  bool dropping_ = false;  // the rest of a character that did not fit is still coming
  char data_[N + 1];
};

// The system's default text value: at most 255 characters.
using ShortString = TBoundedString<255>;
// Descriptions and extended tag fields: at most 250 characters.
using TDescString = TBoundedString<250>;
// Short tag fields: at most 30 characters.
using TIDString = TBoundedString<30>;

}  // namespace cantava
