#pragma once
// A font as the settings keep it and the controls apply it: face name, size in
// points, colour and styles. Portable: the Win32 font object is built from it.
#include <cstdint>

#include "util/bounded_string.h"

namespace cantava {

// The platform's 32-bit colour: a plain RGB value (0x00BBGGRR) or, with the
// highest bit set, a system colour index in the low byte.
using TColor = std::int32_t;

enum TFontStyle : std::uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};
using TFontStyles = std::uint8_t;  // a set of TFontStyle bits

// The script (character set) a font is made for, numbered as the platform
// numbers them; 1, the platform's DEFAULT_CHARSET, picks the system's own.
using TFontCharset = std::uint8_t;
inline constexpr TFontCharset kDefaultCharset = 1;

struct TFontValue {
  ShortString Name = "MS Sans Serif";
  std::int32_t Size = 8;  // points
  TColor Color = 0;       // clBlack
  TFontStyles Style = 0;
  TFontCharset Charset = kDefaultCharset;  // not part of the font's text form

  friend bool operator==(const TFontValue& a, const TFontValue& b) {
    return a.Name == b.Name && a.Size == b.Size && a.Color == b.Color && a.Style == b.Style &&
           a.Charset == b.Charset;
  }
};

}  // namespace cantava
