#include "util/text_encoding.h"

#include <cstring>

namespace cantava {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// One step through UTF-8: a well-formed sequence and its length, or the length of
// the maximal part of an ill-formed one (at least 1, so a scan always moves on).
struct TUtf8Step {
  std::size_t length;
  bool valid;
};

TUtf8Step StepAt(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return {1, true};
  std::size_t trailing = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the first trailing byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
  } else if (lead == 0xE0) {
    trailing = 2, low = 0xA0;  // below: overlong
  } else if (lead == 0xED) {
    trailing = 2, high = 0x9F;  // above: surrogates
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    trailing = 2;
  } else if (lead == 0xF0) {
    trailing = 3, low = 0x90;  // below: overlong
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    trailing = 3;
  } else if (lead == 0xF4) {
    trailing = 3, high = 0x8F;  // above: past U+10FFFF
  } else {
    return {1, false};  // a stray trailing byte, C0, C1 or F5..FF
  }
  for (std::size_t k = 1; k <= trailing; ++k) {
    if (i + k >= s.size()) return {k, false};
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (b < low || b > high) return {k, false};
    low = 0x80, high = 0xBF;
  }
  return {trailing + 1, true};
}

// Whether any of the 8 bytes at p has its top bit set (lyrics are mostly ASCII).
bool HasNonAscii8(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ull) != 0;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string_view WithoutUtf8Bom(std::string_view s) {
  return StartsWith(s, kUtf8Bom) ? s.substr(kUtf8Bom.size()) : s;
}

// UTF-16 to the code page; a BOM (of either order) decodes to U+FEFF and goes.
std::string Utf16ToCodePage(std::string_view bytes, bool bigEndian, unsigned codePage) {
  std::string utf8 = Utf16ToUtf8(bytes, bigEndian);
  return Utf8ToCodePage(WithoutUtf8Bom(utf8), codePage);
}

}  // namespace

std::string_view EncodingName(TTextEncoding e) {
  switch (e) {
    case TTextEncoding::Ansi:
      return "ansi";
    case TTextEncoding::Utf8:
      return "utf-8";
    case TTextEncoding::Utf8Bom:
      return "utf-8-bom";
    case TTextEncoding::Utf16LE:
      return "utf-16le";
    case TTextEncoding::Utf16BE:
      return "utf-16be";
  }
  return "ansi";
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (i + 8 <= bytes.size() && !HasNonAscii8(bytes.data() + i)) {
      i += 8;
      continue;
    }
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    TUtf8Step step = StepAt(bytes, i);
    if (!step.valid) return false;
    i += step.length;
  }
  return true;
}

bool IsUtf8WithMultiByte(std::string_view bytes) {
  std::size_t i = 0;
  while (i + 8 <= bytes.size() && !HasNonAscii8(bytes.data() + i)) i += 8;
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i < bytes.size() && IsValidUtf8(bytes.substr(i));  // the ASCII before it is valid
}

TTextEncoding DetectTextEncoding(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8Bom)) return TTextEncoding::Utf8Bom;
  if (StartsWith(bytes, kUtf16LEBom)) return TTextEncoding::Utf16LE;
  if (StartsWith(bytes, kUtf16BEBom)) return TTextEncoding::Utf16BE;
  return IsUtf8WithMultiByte(bytes) ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
}

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    TUtf8Step step = StepAt(bytes, i);
    if (step.valid)
      out.append(bytes.substr(i, step.length));
    else
      out += '?';
    i += step.length;
  }
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  const std::size_t units = bytes.size() / 2;  // an odd last byte is no character
  auto unitAt = [&](std::size_t u) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[2 * u]);
    const auto second = static_cast<unsigned char>(bytes[2 * u + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t u = 0; u < units; ++u) {
    char32_t unit = unitAt(u);
    if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
      char32_t next = unitAt(u + 1);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++u;
        continue;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF)
      out += '?';  // a surrogate without its other half
    else
      AppendUtf8(out, unit);
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

char32_t Utf8CodePointAt(std::string_view validUtf8, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(validUtf8[pos]);
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 1 || pos + length > validUtf8.size()) {
    ++pos;
    return lead;
  }
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(validUtf8[pos + k]) & 0x3F);
  pos += length;
  return cp;
}

std::string NonAsciiAsQuestionMarks(std::string_view validUtf8) {
  std::string out;
  out.reserve(validUtf8.size());
  for (std::size_t i = 0; i < validUtf8.size();) {
    const auto lead = static_cast<unsigned char>(validUtf8[i]);
    out += lead < 0x80 ? static_cast<char>(lead) : '?';
    i += Utf8SequenceLength(lead);
  }
  return out;
}

std::size_t Utf8CutAtOrBefore(std::string_view validUtf8, std::size_t maxBytes) {
  if (maxBytes >= validUtf8.size()) return validUtf8.size();
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(validUtf8[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

std::string DecodeToCodePage(std::string_view bytes, TTextEncoding e, unsigned codePage) {
  switch (e) {
    case TTextEncoding::Ansi:
      return std::string(bytes);
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8Bom:
      return Utf8ToCodePage(WithoutUtf8Bom(bytes), codePage);
    case TTextEncoding::Utf16LE:
      return Utf16ToCodePage(bytes, false, codePage);
    case TTextEncoding::Utf16BE:
      return Utf16ToCodePage(bytes, true, codePage);
  }
  return std::string(bytes);
}

std::string ID3v2TextToCodePage(std::uint8_t encoding, std::string_view bytes, unsigned codePage) {
  switch (encoding) {
    case 0:
      return Utf8ToCodePage(Latin1ToUtf8(bytes), codePage);
    case 1:
      return Utf16ToCodePage(bytes, StartsWith(bytes, kUtf16BEBom), codePage);
    case 2:
      return Utf16ToCodePage(bytes, true, codePage);
    case 3:
      return Utf8ToCodePage(WithoutUtf8Bom(bytes), codePage);
    default:
      return {};
  }
}

}  // namespace cantava
