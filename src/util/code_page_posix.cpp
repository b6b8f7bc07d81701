// UTF-8 to a Windows code page with iconv ("CP1252", "CP1255", ...), the way the
// native build stands in for WideCharToMultiByte: what the code page lacks is '?'.
// glibc's wchar_t is UCS-4, which its iconv calls "WCHAR_T".
#include <iconv.h>

#include <cerrno>
#include <string>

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

// Appends what iconv makes of `count` characters; a character the code page lacks
// (EILSEQ), or anything else iconv refuses, is one '?'.
void AppendConverted(std::string& out, const TIconv& cd, const wchar_t* chars, std::size_t count) {
  char buffer[4096];
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(chars));  // iconv's signature, not a write
  std::size_t inLeft = count * sizeof(wchar_t);
  while (inLeft >= sizeof(wchar_t)) {
    char* o = buffer;
    std::size_t oLeft = sizeof buffer;
    std::size_t r = iconv(cd.get(), &in, &inLeft, &o, &oLeft);
    out.append(buffer, static_cast<std::size_t>(o - buffer));
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    out += '?';
    in += sizeof(wchar_t);
    inLeft -= sizeof(wchar_t);
  }
}

// Valid UTF-8 goes to iconv as glibc's own wide characters (UCS-4): decoding it here
// is several times faster than iconv's UTF-8 step, and the code page step is the same.
std::string ConvertValidUtf8(const TIconv& cd, std::string_view text) {
  std::string out;
  out.reserve(text.size());
  constexpr std::size_t kChunk = 2048;
  wchar_t chars[kChunk];
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t count = 0;
    for (; count < kChunk && pos < text.size(); ++count) {
      const auto b = static_cast<unsigned char>(text[pos]);
      chars[count] = b < 0x80 ? (++pos, b) : static_cast<wchar_t>(Utf8CodePointAt(text, pos));
    }
    AppendConverted(out, cd, chars, count);
  }
  char buffer[64];
  char* o = buffer;
  std::size_t oLeft = sizeof buffer;
  iconv(cd.get(), nullptr, nullptr, &o, &oLeft);  // whatever a stateful code page still holds
  out.append(buffer, static_cast<std::size_t>(o - buffer));
  return out;
}

}  // namespace

std::string Utf8ToCodePage(std::string_view utf8, unsigned codePage) {
  std::string repaired;
  std::string_view text = utf8;
  if (!IsValidUtf8(utf8)) {
    repaired = ReplaceInvalidUtf8(utf8);
    text = repaired;
  }
  if (codePage == kUtf8CodePage) return std::string(text);
  TIconv cd(("CP" + std::to_string(codePage)).c_str(), "WCHAR_T");
  if (!cd.IsOpen()) return NonAsciiAsQuestionMarks(text);
  return ConvertValidUtf8(cd, text);
}

unsigned UserAnsiCodePage() {
  return 1252;
}

}  // namespace cantava
