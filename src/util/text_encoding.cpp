#include "util/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cantava {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

// A byte loop: the prefixes are BOMs of two or three bytes.
bool StartsWith(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (s[i] != prefix[i]) return false;
  return true;
}

// The hot loops below read bytes through `unsigned char` indices below a known size
// and write through a pointer into a string sized for the worst case, then cut it to
// what was written, rather than growing a string a character at a time.
const unsigned char* BytesOf(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// One step through UTF-8: a well-formed sequence and its length, or the length of
// the maximal part of an ill-formed one (at least 1, so a scan always moves on).
struct TUtf8Step {
  std::size_t length;
  bool valid;
};

// What a byte says as the first of a sequence: how many trailing bytes follow, and
// the range of the first of them (narrower after E0, ED, F0 and F4, which is what
// rules out overlong forms, surrogates and code points past U+10FFFF). A byte that
// cannot start a sequence gets an empty range, so the sequence ends at once.
struct TLeadByte {
  std::uint8_t trailing, low, high;
};

constexpr TLeadByte LeadByte(unsigned lead) {
  if (lead < 0x80) return {0, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
  if (lead == 0xF4) return {3, 0x80, 0x8F};
  return {1, 0xFF, 0x00};  // a stray trailing byte, C0, C1 or F5..FF
}

struct TLeadBytes {
  TLeadByte byLead[256];
  constexpr TLeadBytes() : byLead() {
    for (unsigned b = 0; b < 256; ++b) byLead[b] = LeadByte(b);
  }
};

// A table, not a chain of comparisons: validation runs over every byte of outside text.
constexpr TLeadBytes kLeadBytes;

TUtf8Step StepAt(const unsigned char* s, std::size_t size, std::size_t i) {
  const TLeadByte lead = kLeadBytes.byLead[s[i]];
  unsigned low = lead.low, high = lead.high;
  for (std::size_t k = 1; k <= lead.trailing; ++k) {
    if (i + k >= size) return {k, false};
    const unsigned b = s[i + k];
    if (b < low || b > high) return {k, false};
    low = 0x80, high = 0xBF;
  }
  return {lead.trailing + 1u, true};
}

// Whether any of the 8 bytes at p has its top bit set (lyrics are mostly ASCII).
bool HasNonAscii8(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ull) != 0;
}

// Writes cp as UTF-8 at o (room for 4 bytes); answers the bytes written.
std::size_t PutUtf8(char* o, char32_t cp) {
  if (cp < 0x80) {
    o[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    o[0] = static_cast<char>(0xC0 | (cp >> 6));
    o[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    o[0] = static_cast<char>(0xE0 | (cp >> 12));
    o[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    o[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  o[0] = static_cast<char>(0xF0 | (cp >> 18));
  o[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  o[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  o[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// The Windows ANSI code pages (and UTF-8) hold ASCII as it is; EBCDIC and the
// 7-bit ISO-2022 forms do not, so text to those always goes through the platform.
bool KeepsAscii(unsigned codePage) {
  switch (codePage) {
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case kUtf8CodePage:
      return true;
    default:
      return codePage >= 1250 && codePage <= 1258;
  }
}

std::string_view WithoutUtf8Bom(std::string_view s) {
  return StartsWith(s, kUtf8Bom) ? s.substr(kUtf8Bom.size()) : s;
}

std::size_t FirstNonAscii(std::string_view s) {
  const unsigned char* b = BytesOf(s);
  std::size_t i = 0;
  while (i + 8 <= s.size() && !HasNonAscii8(b + i)) i += 8;
  while (i < s.size() && b[i] < 0x80) ++i;
  return i;
}

// Valid UTF-8 to a code page other than UTF-8, through the platform.
std::string ConvertToCodePage(std::string_view validUtf8, unsigned codePage) {
  std::optional<std::string> converted = ConvertValidUtf8ToCodePage(validUtf8, codePage);
  return converted ? std::move(*converted) : NonAsciiAsQuestionMarks(validUtf8);
}

// Text that is valid UTF-8 by the way it was made, to the code page; given back as
// it is when nothing needs converting.
std::string FromValidUtf8(std::string&& validUtf8, unsigned codePage) {
  if (codePage == kUtf8CodePage) return std::move(validUtf8);
  if (FirstNonAscii(validUtf8) == validUtf8.size() && KeepsAscii(codePage)) return std::move(validUtf8);
  return ConvertToCodePage(validUtf8, codePage);
}

// UTF-16 as UTF-8; a BOM (of either order) decodes to U+FEFF and goes.
std::string Utf16WithoutBom(std::string_view bytes, bool bigEndian) {
  std::string utf8 = Utf16ToUtf8(bytes, bigEndian);
  if (StartsWith(utf8, kUtf8Bom)) utf8.erase(0, kUtf8Bom.size());
  return utf8;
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
  const unsigned char* b = BytesOf(bytes);
  const std::size_t size = bytes.size();
  for (std::size_t i = 0; i < size;) {
    if (i + 8 <= size && !HasNonAscii8(b + i)) {
      i += 8;
    } else if (b[i] < 0x80) {
      ++i;
    } else if (b[i] >= 0xC2 && b[i] <= 0xDF && i + 1 < size && (b[i + 1] & 0xC0) == 0x80) {
      // Two bytes, as every Hebrew, Arabic, Greek or Cyrillic letter is: told
      // apart without the table, since such text has no run of 8 ASCII bytes.
      i += 2;
    } else {
      TUtf8Step step = StepAt(b, size, i);
      if (!step.valid) return false;
      i += step.length;
    }
  }
  return true;
}

bool IsUtf8WithMultiByte(std::string_view bytes) {
  const std::size_t i = FirstNonAscii(bytes);
  return i < bytes.size() && IsValidUtf8(bytes.substr(i));  // the ASCII before it is valid
}

std::optional<TTextEncoding> BomlessUtf16(std::string_view bytes) {
  // Text of letters, digits, blanks and line ends in UTF-16 has a zero byte in
  // most of its units, on the high byte's side: the low byte comes first in
  // little-endian. 8-bit text and UTF-8 hold almost no zero bytes at all. The
  // head of the file tells as well as the whole.
  const std::size_t units = std::min<std::size_t>(bytes.size(), 4096) / 2;
  const unsigned char* b = BytesOf(bytes);
  std::size_t zeroFirst = 0, zeroSecond = 0;
  for (std::size_t i = 0; i < units; ++i) {
    zeroFirst += b[2 * i] == 0;
    zeroSecond += b[2 * i + 1] == 0;
  }
  const auto clearly = [units](std::size_t many, std::size_t few) {
    return many >= 4 && many * 4 >= units && few * 20 <= many;
  };
  if (clearly(zeroSecond, zeroFirst)) return TTextEncoding::Utf16LE;
  if (clearly(zeroFirst, zeroSecond)) return TTextEncoding::Utf16BE;
  return std::nullopt;
}

TTextEncoding DetectTextEncoding(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8Bom)) return TTextEncoding::Utf8Bom;
  if (StartsWith(bytes, kUtf16LEBom)) return TTextEncoding::Utf16LE;
  if (StartsWith(bytes, kUtf16BEBom)) return TTextEncoding::Utf16BE;
  if (std::optional<TTextEncoding> utf16 = BomlessUtf16(bytes)) return *utf16;
  return IsUtf8WithMultiByte(bytes) ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
}

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  const unsigned char* b = BytesOf(bytes);
  const std::size_t size = bytes.size();
  std::string out(size * 3, '\0');  // never longer: each U+FFFD stands for at least one byte
  char* o = out.data();
  std::size_t n = 0;
  for (std::size_t i = 0; i < size;) {
    TUtf8Step step = StepAt(b, size, i);
    if (step.valid) {
      for (std::size_t k = 0; k < step.length; ++k) o[n++] = static_cast<char>(b[i + k]);
    } else {
      n += PutUtf8(o + n, kReplacementCharacter);
    }
    i += step.length;
  }
  out.resize(n);
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  const unsigned char* b = BytesOf(bytes);
  const std::size_t units = bytes.size() / 2;  // an odd last byte is no character
  const std::size_t high = bigEndian ? 0 : 1;  // where the high byte of a unit is
  std::string out(units * 3, '\0');            // 3 bytes a unit at most, 4 a pair
  char* o = out.data();
  std::size_t n = 0;
  for (std::size_t u = 0; u < units; ++u) {
    const char32_t unit = char32_t{b[2 * u + high]} << 8 | b[2 * u + 1 - high];
    if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
      const char32_t next = char32_t{b[2 * u + 2 + high]} << 8 | b[2 * u + 3 - high];
      if (next >= 0xDC00 && next <= 0xDFFF) {
        n += PutUtf8(o + n, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++u;
        continue;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF)
      n += PutUtf8(o + n, kReplacementCharacter);  // a surrogate without its other half
    else
      n += PutUtf8(o + n, unit);
  }
  out.resize(n);
  return out;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  const unsigned char* b = BytesOf(bytes);
  std::string out(bytes.size() * 2, '\0');
  char* o = out.data();
  std::size_t n = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) n += PutUtf8(o + n, b[i]);
  out.resize(n);
  return out;
}

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

char32_t Utf8CodePointAt(std::string_view validUtf8, std::size_t& pos) {
  const unsigned char* b = BytesOf(validUtf8);
  const unsigned char lead = b[pos];
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 1 || pos + length > validUtf8.size()) {
    ++pos;
    return lead;
  }
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (b[pos + k] & 0x3F);
  pos += length;
  return cp;
}

std::string NonAsciiAsQuestionMarks(std::string_view validUtf8) {
  const unsigned char* b = BytesOf(validUtf8);
  std::string out(validUtf8.size(), '\0');
  char* o = out.data();
  std::size_t n = 0;
  for (std::size_t i = 0; i < validUtf8.size(); i += Utf8SequenceLength(b[i]))
    o[n++] = b[i] < 0x80 ? static_cast<char>(b[i]) : '?';
  out.resize(n);
  return out;
}

std::size_t Utf8CutAtOrBefore(std::string_view validUtf8, std::size_t maxBytes) {
  if (maxBytes >= validUtf8.size()) return validUtf8.size();
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(validUtf8[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

std::string Utf8ToCodePage(std::string_view utf8, unsigned codePage) {
  const std::size_t firstNonAscii = FirstNonAscii(utf8);
  // ASCII is the same in every code page Windows uses for 8-bit text.
  if (firstNonAscii == utf8.size() && KeepsAscii(codePage)) return std::string(utf8);
  if (!IsValidUtf8(utf8.substr(firstNonAscii))) return FromValidUtf8(ReplaceInvalidUtf8(utf8), codePage);
  if (codePage == kUtf8CodePage) return std::string(utf8);
  return ConvertToCodePage(utf8, codePage);
}

std::string Utf8OrReplaced(std::string_view bytes) {
  const std::size_t firstNonAscii = FirstNonAscii(bytes);
  if (IsValidUtf8(bytes.substr(firstNonAscii))) return std::string(bytes);
  return ReplaceInvalidUtf8(bytes);
}

std::string AsciiOrReplacement(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      AppendUtf8(out, kReplacementCharacter);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  char bytes[4];
  out.append(bytes, PutUtf8(bytes, cp));
}

bool DecodesToItself(std::string_view bytes, TTextEncoding e, unsigned eightBitCodePage) {
  switch (e) {
    case TTextEncoding::Utf8:
      return !StartsWith(bytes, kUtf8Bom) && IsValidUtf8(bytes);
    case TTextEncoding::Ansi:
      if (eightBitCodePage == kUtf8CodePage) return IsValidUtf8(bytes);
      return KeepsAscii(eightBitCodePage) && FirstNonAscii(bytes) == bytes.size();
    default:
      return false;
  }
}

std::string EightBitToUtf8(std::string_view bytes, unsigned codePage) {
  if (codePage == kUtf8CodePage) return Utf8OrReplaced(bytes);
  // ASCII is the same in every code page Windows uses for 8-bit text.
  if (FirstNonAscii(bytes) == bytes.size() && KeepsAscii(codePage)) return std::string(bytes);
  std::optional<std::string> converted = ConvertCodePageToUtf8(bytes, codePage);
  return converted ? std::move(*converted) : AsciiOrReplacement(bytes);
}

std::string DecodeToUtf8(std::string_view bytes, TTextEncoding e, unsigned eightBitCodePage) {
  switch (e) {
    case TTextEncoding::Ansi:
      return EightBitToUtf8(bytes, eightBitCodePage);
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8Bom:
      return Utf8OrReplaced(WithoutUtf8Bom(bytes));
    case TTextEncoding::Utf16LE:
      return Utf16WithoutBom(bytes, false);
    case TTextEncoding::Utf16BE:
      return Utf16WithoutBom(bytes, true);
  }
  return EightBitToUtf8(bytes, eightBitCodePage);
}

std::string ID3v2TextToUtf8(std::uint8_t encoding, std::string_view bytes, unsigned eightBitCodePage) {
  switch (encoding) {
    case 0:
      return EightBitToUtf8(bytes, eightBitCodePage);
    case 1:
      return Utf16WithoutBom(bytes, StartsWith(bytes, kUtf16BEBom));
    case 2:
      return Utf16WithoutBom(bytes, true);
    case 3:
      return Utf8OrReplaced(WithoutUtf8Bom(bytes));
    default:
      return {};
  }
}

}  // namespace cantava
