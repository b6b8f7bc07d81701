// The native build's conversions through iconv ("CP1252", ...).
#include <iconv.h>

#include <cerrno>
#include <string>

#include "versapen/code_page_text.h"

namespace cantava {

namespace {

class TIconv {
 public:
  TIconv(const std::string& to, const std::string& from) : handle_(iconv_open(to.c_str(), from.c_str())) {}
  ~TIconv() {
    if (IsOpen()) iconv_close(handle_);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of in; false at the first byte iconv refuses, with its place.
  bool Convert(std::string_view in, std::string& out, std::size_t& failedAt) {
    out.assign(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());  // iconv's signature, not a write
    std::size_t srcLeft = in.size(), dstLeft = out.size();
    char* dst = out.data();
    bool ok = iconv(handle_, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    // Some converters (CP1255's, which may join a letter with the marks
    // after it) hold the last character back until they are flushed.
    if (ok) ok = iconv(handle_, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    out.resize(out.size() - dstLeft);
    failedAt = in.size() - srcLeft;
    return ok;
  }

 private:
  iconv_t handle_;
};

std::string IconvName(unsigned codePage) {
  return codePage == 65001 ? "UTF-8" : "CP" + std::to_string(codePage);
}

}  // namespace

std::string CodePageToUtf8(std::string_view bytes, unsigned codePage) {
  TIconv cd("UTF-8", IconvName(codePage));
  if (!cd.IsOpen()) return std::string(bytes);
  std::string out;
  while (!bytes.empty()) {
    std::string part;
    std::size_t failedAt = 0;
    const bool ok = cd.Convert(bytes, part, failedAt);
    out += part;
    if (ok) break;
    out += "\xEF\xBF\xBD";
    bytes.remove_prefix(failedAt + 1);
  }
  return out;
}

std::optional<std::string> Utf8ToCodePageExactly(std::string_view utf8, unsigned codePage) {
  if (codePage == 65001) return std::string(utf8);
  TIconv cd(IconvName(codePage), "UTF-8");
  if (!cd.IsOpen()) return std::nullopt;
  std::string out;
  std::size_t failedAt = 0;
  if (!cd.Convert(utf8, out, failedAt)) return std::nullopt;
  return out;
}

}  // namespace cantava
