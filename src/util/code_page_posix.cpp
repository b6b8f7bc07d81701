// Windows code pages with iconv ("CP1252", "CP1255", "CP932", ...), the way the
// native build stands in for WideCharToMultiByte and MultiByteToWideChar: what
// the code page lacks is '?' one way and U+FFFD the other. glibc's wchar_t is
// UCS-4, which its iconv calls "WCHAR_T".
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "util/text_encoding.h"

namespace cantava {

namespace {

// One conversion descriptor, closed when it goes.
class TIconv {
 public:
  TIconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~TIconv() {
    if (IsOpen()) iconv_close(handle_);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

// Converted bytes written straight into a string that grows when iconv wants room,
// cut to what was written at the end.
class TOutput {
 public:
  explicit TOutput(std::size_t expected) : bytes_(expected + 16, '\0') {}
  char* end() { return bytes_.data() + size_; }
  std::size_t room() const { return bytes_.size() - size_; }
  void WrittenUpTo(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.data()); }
  void Grow() { bytes_.resize(bytes_.size() * 2); }
  void Put(char c) {
    if (room() == 0) Grow();
    bytes_[size_++] = c;
  }
  std::string Take() {
    bytes_.resize(size_);
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  std::size_t size_ = 0;
};

// Converts `count` characters into out; a character the code page lacks (EILSEQ),
// or anything else iconv refuses, is one '?'.
void ConvertChars(TOutput& out, const TIconv& cd, const wchar_t* chars, std::size_t count) {
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(chars));  // iconv's signature, not a write
  std::size_t inLeft = count * sizeof(wchar_t);
  while (inLeft >= sizeof(wchar_t)) {
    char* o = out.end();
    std::size_t oLeft = out.room();
    std::size_t r = iconv(cd.get(), &in, &inLeft, &o, &oLeft);
    out.WrittenUpTo(o);
    if (r != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) {
      out.Grow();
      continue;
    }
    out.Put('?');
    in += sizeof(wchar_t);
    inLeft -= sizeof(wchar_t);
  }
}

// Valid UTF-8 goes to iconv as glibc's own wide characters (UCS-4): decoding it here
// is several times faster than iconv's UTF-8 step, and the code page step is the same.
std::string ConvertValidUtf8(const TIconv& cd, std::string_view text) {
  TOutput out(text.size());
  constexpr std::size_t kChunk = 2048;
  wchar_t chars[kChunk];
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t count = 0;
    for (; count < kChunk && pos < text.size(); ++count) {
      const unsigned char lead = bytes[pos];
      chars[count] = lead < 0x80 ? (++pos, lead) : static_cast<wchar_t>(Utf8CodePointAt(text, pos));
    }
    ConvertChars(out, cd, chars, count);
  }
  // Whatever a stateful code page still holds.
  for (;;) {
    char* o = out.end();
    std::size_t oLeft = out.room();
    std::size_t r = iconv(cd.get(), nullptr, nullptr, &o, &oLeft);
    out.WrittenUpTo(o);
    if (r != static_cast<std::size_t>(-1) || errno != E2BIG) break;
    out.Grow();
  }
  return out.Take();
}

// 8-bit text through iconv into wide characters, each written out as UTF-8. A
// byte iconv refuses (undefined in the code page, or a lead byte without its
// trail) is U+FFFD and the text goes on after it.
std::string ConvertToUtf8(const TIconv& cd, std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  constexpr std::size_t kChunk = 2048;
  wchar_t chars[kChunk];
  char* in = const_cast<char*>(bytes.data());  // iconv's signature, not a write
  std::size_t inLeft = bytes.size();
  auto flushChars = [&](const char* end) {
    for (const wchar_t* c = chars; reinterpret_cast<const char*>(c) < end; ++c)
      AppendUtf8(out, static_cast<char32_t>(*c));
  };
  bool finishing = false;
  for (;;) {
    char* o = reinterpret_cast<char*>(chars);
    std::size_t oLeft = sizeof chars;
    // At the end, whatever a code page that composes characters still holds.
    std::size_t r =
        finishing ? iconv(cd.get(), nullptr, nullptr, &o, &oLeft) : iconv(cd.get(), &in, &inLeft, &o, &oLeft);
    const int error = errno;
    flushChars(o);
    if (r != static_cast<std::size_t>(-1)) {
      if (finishing) break;
      finishing = true;
      continue;
    }
    if (error == E2BIG) continue;
    if (finishing) break;
    AppendUtf8(out, kReplacementCharacter);
    if (inLeft == 0) break;
    ++in;
    --inLeft;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);  // a fresh start after the bad byte
  }
  return out;
}

}  // namespace

std::optional<std::string> ConvertValidUtf8ToCodePage(std::string_view validUtf8, unsigned codePage) {
  char name[16];
  std::snprintf(name, sizeof name, "CP%u", codePage);
  TIconv cd(name, "WCHAR_T");
  if (!cd.IsOpen()) return std::nullopt;
  return ConvertValidUtf8(cd, validUtf8);
}

std::optional<std::string> ConvertCodePageToUtf8(std::string_view bytes, unsigned codePage) {
  char name[16];
  std::snprintf(name, sizeof name, "CP%u", codePage);
  TIconv cd("WCHAR_T", name);
  if (!cd.IsOpen()) return std::nullopt;
  return ConvertToUtf8(cd, bytes);
}

unsigned UserAnsiCodePage() {
  return 1252;
}

}  // namespace cantava
