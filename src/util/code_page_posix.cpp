// UTF-8 to a Windows code page with iconv ("CP1252", "CP1255", ...), the way the
// native build stands in for WideCharToMultiByte: what the code page lacks is '?'.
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

std::string ConvertValidUtf8(const TIconv& cd, std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char buffer[4096];
  char* in = const_cast<char*>(text.data());  // iconv's signature, not a write
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* o = buffer;
    std::size_t oLeft = sizeof buffer;
    std::size_t r = iconv(cd.get(), &in, &inLeft, &o, &oLeft);
    out.append(buffer, static_cast<std::size_t>(o - buffer));
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // A character the code page lacks (EILSEQ), or anything else iconv refuses:
    // one '?' for it, then on with the next character.
    out += '?';
    std::size_t skip = Utf8SequenceLength(static_cast<unsigned char>(*in));
    if (skip > inLeft) skip = inLeft;
    in += skip;
    inLeft -= skip;
  }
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
  TIconv cd(("CP" + std::to_string(codePage)).c_str(), "UTF-8");
  if (!cd.IsOpen()) return NonAsciiAsQuestionMarks(text);
  return ConvertValidUtf8(cd, text);
}

unsigned UserAnsiCodePage() {
  return 1252;
}

}  // namespace cantava
