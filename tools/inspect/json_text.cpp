/*
 * Escapes text byte by byte after Utf8OrReplaced has gone over it, for the JSON and the plain
 * report; the bytes of longer UTF-8 characters are 0x80 or above and pass unchanged.
 */
#include "inspect/json_text.h"

#include <cstdio>

#include "util/text_encoding.h"

namespace cantava::inspect {

namespace {
void AppendHex(std::string& out, const char* format, unsigned char c) {
  char esc[8];
  std::snprintf(esc, sizeof esc, format, c);
  out += esc;
}

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}
}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string out = "\"";
  for (char ch : Utf8OrReplaced(bytes)) {
    // Where char is signed, bytes from 0x80 up would be negative and count as controls.
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (IsControl(c)) {
      AppendHex(out, "\\u%04x", c);
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
  return out;
}

std::string JsonStrings(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += JsonString(items[i]);
  }
  out += "]";
  return out;
}

std::string ReadableText(std::string_view bytes) {
  std::string out;
  for (char ch : Utf8OrReplaced(bytes)) {
    auto c = static_cast<unsigned char>(ch);
    if (IsControl(c))
      AppendHex(out, "\\x%02x", c);
    else
      out.push_back(ch);
  }
  return out;
}

}  // namespace cantava::inspect
