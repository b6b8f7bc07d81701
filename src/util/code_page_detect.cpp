#include "util/code_page_detect.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "util/text_encoding.h"

namespace cantava {

namespace {

// What one byte above 0x7F is in an 8-bit code page: its kind, the script of
// a letter or combining mark, and what a letter adds to a word's shape.
using TByteClass = std::uint16_t;
constexpr TByteClass kScriptMask = 0x7;
constexpr TByteClass Latin = 1, Cyrillic = 2, Greek = 3, Hebrew = 4, Arabic = 5, Thai = 6;
constexpr TByteClass kKindShift = 3, kKindMask = 0x7 << kKindShift;
constexpr TByteClass kUndefined = 0 << kKindShift;  // the code page has no character here
constexpr TByteClass kSymbol = 1 << kKindShift;     // punctuation, symbols, spaces
constexpr TByteClass kInWord = 2 << kKindShift;     // punctuation that stands inside words (’ ·)
constexpr TByteClass kLetter = 3 << kKindShift;
constexpr TByteClass kMark = 4 << kKindShift;  // a combining mark, after a letter of its script
constexpr TByteClass kUp = 1 << 6, kLow = 1 << 7;
constexpr TByteClass kVowel = 1 << 8;   // Cyrillic and Greek words hold at least one
constexpr TByteClass kRare = 1 << 9;    // a letter the code page's languages seldom use
constexpr TByteClass kFinal = 1 << 10;  // Hebrew final forms and Greek final sigma: at a word's edge
// A letter that tells this Latin code page from the others (Turkish ğ ı ş where
// Western text has the rare ð ý þ).
constexpr TByteClass kTypical = 1 << 11;

constexpr TByteClass kU = kUndefined, kS = kSymbol, kIn = kInWord;
constexpr TByteClass L(TByteClass bits) {
  return kLetter | bits;
}
constexpr TByteClass M(TByteClass script) {
  return kMark | script;
}

// The class of each byte 0x80..0xFF, taken from the code pages' own mappings,
// eight bytes a row.
// clang-format off
constexpr TByteClass kClasses1250[128] = {
    kS, kU, kS, kU, kS, kS, kS, kS,
    kU, kS, L(Latin | kUp), kS, L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    kU, kS, kIn, kS, kS, kS, kS, kS,
    kU, kS, L(Latin | kLow), kS, L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    kS, kS, kS, L(Latin | kUp), kS, L(Latin | kUp), kS, kS,
    kS, kS, L(Latin | kUp), kS, kS, kS, kS, L(Latin | kUp),
    kS, kS, kS, L(Latin | kLow), kS, kS, kS, kIn,
    kS, L(Latin | kLow), L(Latin | kLow), kS, L(Latin | kUp), kS, L(Latin | kLow), L(Latin | kLow),
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), kS,
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp | kRare), L(Latin | kUp), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), kS,
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow | kRare), L(Latin | kLow), kS,
};
constexpr TByteClass kClasses1251[128] = {
    L(Cyrillic | kUp), L(Cyrillic | kUp), kS, L(Cyrillic | kLow), kS, kS, kS, kS,
    kS, kS, L(Cyrillic | kUp), kS, L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp),
    L(Cyrillic | kLow), kS, kIn, kS, kS, kS, kS, kS,
    kU, kS, L(Cyrillic | kLow), kS, L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow),
    kS, L(Cyrillic | kUp), L(Cyrillic | kLow), L(Cyrillic | kUp), kS, L(Cyrillic | kUp), kS, kS,
    L(Cyrillic | kUp | kVowel), kS, L(Cyrillic | kUp | kVowel), kS, kS, kS, kS, L(Cyrillic | kUp | kVowel),
    kS, kS, L(Cyrillic | kUp | kVowel), L(Cyrillic | kLow | kVowel), L(Cyrillic | kLow), kS, kS, kIn,
    L(Cyrillic | kLow | kVowel), kS, L(Cyrillic | kLow | kVowel), kS, L(Cyrillic | kLow), L(Cyrillic | kUp), L(Cyrillic | kLow), L(Cyrillic | kLow | kVowel),
    L(Cyrillic | kUp | kVowel), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp | kVowel), L(Cyrillic | kUp), L(Cyrillic | kUp),
    L(Cyrillic | kUp | kVowel), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp | kVowel), L(Cyrillic | kUp),
    L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp | kVowel), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp),
    L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp), L(Cyrillic | kUp | kVowel), L(Cyrillic | kUp), L(Cyrillic | kUp | kVowel), L(Cyrillic | kUp | kVowel), L(Cyrillic | kUp | kVowel),
    L(Cyrillic | kLow | kVowel), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow | kVowel), L(Cyrillic | kLow), L(Cyrillic | kLow),
    L(Cyrillic | kLow | kVowel), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow | kVowel), L(Cyrillic | kLow),
    L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow | kVowel), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow),
    L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow), L(Cyrillic | kLow | kVowel), L(Cyrillic | kLow), L(Cyrillic | kLow | kVowel), L(Cyrillic | kLow | kVowel), L(Cyrillic | kLow | kVowel),
};
constexpr TByteClass kClasses1252[128] = {
    kS, kU, kS, L(Latin | kLow | kRare), kS, kS, kS, kS,
    kS, kS, L(Latin | kUp), kS, L(Latin | kUp), kU, L(Latin | kUp), kU,
    kU, kS, kIn, kS, kS, kS, kS, kS,
    kS, kS, L(Latin | kLow), kS, L(Latin | kLow), kU, L(Latin | kLow), L(Latin | kUp | kRare),
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kIn,
    kS, kS, kS, kS, kS, kS, kS, kS,
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp | kRare), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), kS,
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp | kRare), L(Latin | kUp | kRare), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow | kRare), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), kS,
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow | kRare), L(Latin | kLow | kRare), L(Latin | kLow),
};
constexpr TByteClass kClasses1253[128] = {
    kS, kU, kS, L(Latin | kLow | kRare), kS, kS, kS, kS,
    kU, kS, kU, kS, kU, kU, kU, kU,
    kU, kS, kIn, kS, kS, kS, kS, kS,
    kU, kS, kU, kS, kU, kU, kU, kU,
    kS, kS, L(Greek | kUp | kVowel), kS, kS, kS, kS, kS,
    kS, kS, kU, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kIn,
    L(Greek | kUp | kVowel), L(Greek | kUp | kVowel), L(Greek | kUp | kVowel), kS, L(Greek | kUp | kVowel), kS, L(Greek | kUp | kVowel), L(Greek | kUp | kVowel),
    L(Greek | kLow | kVowel), L(Greek | kUp | kVowel), L(Greek | kUp), L(Greek | kUp), L(Greek | kUp), L(Greek | kUp | kVowel), L(Greek | kUp), L(Greek | kUp | kVowel),
    L(Greek | kUp), L(Greek | kUp | kVowel), L(Greek | kUp), L(Greek | kUp), L(Greek | kUp), L(Greek | kUp), L(Greek | kUp), L(Greek | kUp | kVowel),
    L(Greek | kUp), L(Greek | kUp), kU, L(Greek | kUp), L(Greek | kUp), L(Greek | kUp | kVowel), L(Greek | kUp), L(Greek | kUp),
    L(Greek | kUp), L(Greek | kUp | kVowel), L(Greek | kUp | kVowel), L(Greek | kUp | kVowel), L(Greek | kLow | kVowel), L(Greek | kLow | kVowel), L(Greek | kLow | kVowel), L(Greek | kLow | kVowel),
    L(Greek | kLow | kVowel), L(Greek | kLow | kVowel), L(Greek | kLow), L(Greek | kLow), L(Greek | kLow), L(Greek | kLow | kVowel), L(Greek | kLow), L(Greek | kLow | kVowel),
    L(Greek | kLow), L(Greek | kLow | kVowel), L(Greek | kLow), L(Greek | kLow), L(Greek | kLow), L(Greek | kLow), L(Greek | kLow), L(Greek | kLow | kVowel),
    L(Greek | kLow), L(Greek | kLow), L(Greek | kLow | kFinal), L(Greek | kLow), L(Greek | kLow), L(Greek | kLow | kVowel), L(Greek | kLow), L(Greek | kLow),
    L(Greek | kLow), L(Greek | kLow | kVowel), L(Greek | kLow | kVowel), L(Greek | kLow | kVowel), L(Greek | kLow | kVowel), L(Greek | kLow | kVowel), L(Greek | kLow | kVowel), kU,
};
constexpr TByteClass kClasses1254[128] = {
    kS, kU, kS, L(Latin | kLow | kRare), kS, kS, kS, kS,
    kS, kS, L(Latin | kUp), kS, L(Latin | kUp), kU, kU, kU,
    kU, kS, kIn, kS, kS, kS, kS, kS,
    kS, kS, L(Latin | kLow), kS, L(Latin | kLow), kU, kU, L(Latin | kUp | kRare),
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kIn,
    kS, kS, kS, kS, kS, kS, kS, kS,
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp | kTypical), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), kS,
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp | kTypical), L(Latin | kUp | kTypical), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow | kTypical), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), kS,
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow | kTypical), L(Latin | kLow | kTypical), L(Latin | kLow),
};
constexpr TByteClass kClasses1255[128] = {
    kS, kU, kS, L(Latin | kLow | kRare), kS, kS, kS, kS,
    kS, kS, kU, kS, kU, kU, kU, kU,
    kU, kS, kIn, kS, kS, kS, kS, kS,
    kS, kS, kU, kS, kU, kU, kU, kU,
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kIn,
    kS, kS, kS, kS, kS, kS, kS, kS,
    M(Hebrew), M(Hebrew), M(Hebrew), M(Hebrew), M(Hebrew), M(Hebrew), M(Hebrew), M(Hebrew),
    M(Hebrew), M(Hebrew), kU, M(Hebrew), M(Hebrew), M(Hebrew), kS, M(Hebrew),
    kS, M(Hebrew), M(Hebrew), kS, L(Hebrew), L(Hebrew), L(Hebrew), kIn,
    kIn, kU, kU, kU, kU, kU, kU, kU,
    L(Hebrew), L(Hebrew), L(Hebrew), L(Hebrew), L(Hebrew), L(Hebrew), L(Hebrew), L(Hebrew),
    L(Hebrew), L(Hebrew), L(Hebrew | kFinal), L(Hebrew), L(Hebrew), L(Hebrew | kFinal), L(Hebrew), L(Hebrew | kFinal),
    L(Hebrew), L(Hebrew), L(Hebrew), L(Hebrew | kFinal), L(Hebrew), L(Hebrew | kFinal), L(Hebrew), L(Hebrew),
    L(Hebrew), L(Hebrew), L(Hebrew), kU, kU, kS, kS, kU,
};
constexpr TByteClass kClasses1256[128] = {
    kS, L(Arabic), kS, L(Latin | kLow | kRare), kS, kS, kS, kS,
    kS, kS, L(Arabic), kS, L(Latin | kUp), L(Arabic), L(Arabic), L(Arabic),
    L(Arabic), kS, kIn, kS, kS, kS, kS, kS,
    L(Arabic), kS, L(Arabic), kS, L(Latin | kLow), kS, kS, L(Arabic),
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, L(Arabic), kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kIn,
    kS, kS, kS, kS, kS, kS, kS, kS,
    L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic),
    L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic),
    L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Arabic), kS,
    L(Arabic), L(Arabic), L(Arabic), L(Arabic), kIn, L(Arabic), L(Arabic), L(Arabic),
    L(Latin | kLow), L(Arabic), L(Latin | kLow), L(Arabic), L(Arabic), L(Arabic), L(Arabic), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Arabic), L(Arabic), L(Latin | kLow), L(Latin | kLow),
    M(Arabic), M(Arabic), M(Arabic), M(Arabic), L(Latin | kLow), M(Arabic), M(Arabic), kS,
    M(Arabic), L(Latin | kLow), M(Arabic), L(Latin | kLow), L(Latin | kLow), kS, kS, L(Arabic),
};
constexpr TByteClass kClasses1257[128] = {
    kS, kU, kS, kU, kS, kS, kS, kS,
    kU, kS, kU, kS, kU, kS, kS, kS,
    kU, kS, kIn, kS, kS, kS, kS, kS,
    kU, kS, kU, kS, kU, kS, kS, kU,
    kS, kU, kS, kS, kS, kU, kS, kS,
    L(Latin | kUp), kS, L(Latin | kUp), kS, kS, kS, kS, L(Latin | kUp),
    kS, kS, kS, kS, kS, kS, kS, kIn,
    L(Latin | kLow), kS, L(Latin | kLow), kS, kS, kS, kS, L(Latin | kLow),
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), kS,
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), kS,
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), kS,
};
constexpr TByteClass kClasses1258[128] = {
    kS, kU, kS, L(Latin | kLow | kRare), kS, kS, kS, kS,
    kS, kS, kU, kS, L(Latin | kUp), kU, kU, kU,
    kU, kS, kIn, kS, kS, kS, kS, kS,
    kS, kS, kU, kS, L(Latin | kLow), kU, kU, L(Latin | kUp | kRare),
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kS, kS, kS, kIn,
    kS, kS, kS, kS, kS, kS, kS, kS,
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), M(Latin), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp),
    L(Latin | kUp), L(Latin | kUp), M(Latin), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), kS,
    L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), L(Latin | kUp), M(Latin), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), M(Latin), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow),
    L(Latin | kLow), L(Latin | kLow), M(Latin), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), kS,
    L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), L(Latin | kLow), kS, L(Latin | kLow),
};
constexpr TByteClass kClasses874[128] = {
    kS, kU, kU, kU, kU, kS, kU, kU,
    kU, kU, kU, kU, kU, kU, kU, kU,
    kU, kS, kIn, kS, kS, kS, kS, kS,
    kU, kU, kU, kU, kU, kU, kU, kU,
    kS, L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai),
    L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai),
    L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai),
    L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai),
    L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai),
    L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai),
    L(Thai), M(Thai), L(Thai), L(Thai), M(Thai), M(Thai), M(Thai), M(Thai),
    M(Thai), M(Thai), M(Thai), kU, kU, kU, kU, kS,
    L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), L(Thai), M(Thai),
    M(Thai), M(Thai), M(Thai), M(Thai), M(Thai), M(Thai), M(Thai), kS,
    kS, kS, kS, kS, kS, kS, kS, kS,
    kS, kS, kS, kS, kU, kU, kU, kU,
};
// clang-format on

const TByteClass* SingleByteClasses(unsigned codePage) {
  switch (codePage) {
    case 1250:
      return kClasses1250;
    case 1251:
      return kClasses1251;
    case 1252:
      return kClasses1252;
    case 1253:
      return kClasses1253;
    case 1254:
      return kClasses1254;
    case 1255:
      return kClasses1255;
    case 1256:
      return kClasses1256;
    case 1257:
      return kClasses1257;
    case 1258:
      return kClasses1258;
    case 874:
      return kClasses874;
    default:
      return nullptr;
  }
}

// --- what the evidence weighs ---
constexpr long kUndefinedByte = -10;         // a byte the code page does not define
constexpr long kSymbolInWord = -4;           // "wi³h": a symbol between two letters
constexpr long kScriptSwitch = -3;           // Latin and Cyrillic letters in one word
constexpr long kCaseBreak = -3;              // "woRd": a capital after a small letter
constexpr long kStrayMark = -4;              // a combining mark with no letter of its script before it
constexpr long kFinalInside = -2;            // a final form with letters after it
constexpr long kFinalAtEdge = 2;             // a final form at the end (or, stored reversed, the start)
constexpr long kNoVowel = -3;                // a Cyrillic or Greek word of three letters without a vowel
constexpr long kBadDoubleByte = -8;          // a byte that starts no character, or a lead without its trail
constexpr long kLatinAroundDoubleByte = -4;  // "n\x92t": a Latin letter on either side

bool IsAsciiLetter(unsigned char b) {
  return (b | 0x20) >= 'a' && (b | 0x20) <= 'z';
}

// A stretch of ASCII letters and bytes above 0x7F that holds at least one of
// the latter: the only places where 8-bit code pages read differently.
struct TSegment {
  std::size_t begin, end;
};

struct TEvidence {
  std::vector<TSegment> segments;
  std::size_t highBytes = 0;
};

bool HasHigh8(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ull) != 0;
}

// The segments of the text, up to kDetectionBytesLimit bytes above 0x7F.
void CollectSegments(std::string_view text, TEvidence& evidence) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && evidence.highBytes < kDetectionBytesLimit) {
    while (i + 8 <= n && !HasHigh8(b + i)) i += 8;
    while (i < n && b[i] < 0x80) ++i;
    if (i >= n) break;
    std::size_t begin = i;
    while (begin > 0 && IsAsciiLetter(b[begin - 1])) --begin;
    std::size_t end = i;
    while (end < n && (b[end] >= 0x80 || IsAsciiLetter(b[end]))) {
      if (b[end] >= 0x80) ++evidence.highBytes;
      ++end;
    }
    evidence.segments.push_back({begin, end});
    i = end;
  }
}

// The shape of the word being read in one code page; its points go to the
// score of the code page as the word goes.
class TWordScore {
 public:
  explicit TWordScore(long& score) : score_(score) {}

  void Letter(TByteClass c, bool high) {
    const TByteClass script = c & kScriptMask;
    TWord& w = word_;
    if (w.letters > 0 && script != w.script) score_ += kScriptSwitch, w.mixed = true;
    if (w.lastLower && (c & kUp)) score_ += kCaseBreak;
    if (w.pendingFinal) score_ += kFinalInside, w.pendingFinal = false;
    if (c & kFinal) {
      if (w.letters == 0)
        score_ += kFinalAtEdge;
      else
        w.pendingFinal = true;
    }
    if (high) {
      score_ += (c & kRare) ? -1 : (c & kTypical) ? 2 : 1;
      ++w.highLetters;
    } else {
      ++w.asciiLetters;
    }
    if (c & kVowel) w.vowel = true;
    w.script = script;
    w.lastLower = (c & kLow) != 0;
    ++w.letters;
  }

  void Mark(TByteClass c) {
    score_ += word_.letters > 0 && (c & kScriptMask) == word_.script ? 1 : kStrayMark;
  }

  bool InWord() const { return word_.letters > 0; }

  void End() {
    const TWord& w = word_;
    if (w.pendingFinal) score_ += kFinalAtEdge;
    if (!w.mixed && w.letters > 0) {
      // Western words keep most of their letters in ASCII: one made only of
      // accented letters is another script read in the wrong code page.
      if (w.script == Latin && w.asciiLetters == 0 && w.highLetters >= 3) score_ -= w.highLetters + 1;
      if ((w.script == Cyrillic || w.script == Greek) && w.letters >= 3 && !w.vowel) score_ += kNoVowel;
    }
    word_ = TWord{};
  }

 private:
  struct TWord {
    long letters = 0, asciiLetters = 0, highLetters = 0;
    TByteClass script = 0;
    bool lastLower = false, pendingFinal = false, vowel = false, mixed = false;
  };
  long& score_;
  TWord word_;
};

TByteClass ClassOf(const TByteClass* classes, unsigned char b) {
  if (b < 0x80) return kLetter | Latin | (b >= 'a' ? kLow : kUp);  // segments hold ASCII letters only
  return classes[b - 0x80];
}

bool ReadsAsLetter(TByteClass c) {
  const TByteClass kind = c & kKindMask;
  return kind == kLetter || kind == kMark;
}

long ScoreSegment(std::string_view text, TSegment s, const TByteClass* classes) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  long score = 0;
  TWordScore word(score);
  for (std::size_t i = s.begin; i < s.end; ++i) {
    const TByteClass c = ClassOf(classes, b[i]);
    const bool letterNext = i + 1 < s.end && ReadsAsLetter(ClassOf(classes, b[i + 1]));
    switch (c & kKindMask) {
      case kLetter:
        word.Letter(c, b[i] >= 0x80);
        break;
      case kMark:
        word.Mark(c);
        break;
      case kInWord:
        // Typographic apostrophes and middle dots inside words are Western
        // and Catalan text's own.
        if (word.InWord() && letterNext)
          score += 1;
        else
          word.End();
        break;
      case kSymbol:
        if (word.InWord() && letterNext) score += kSymbolInWord;
        word.End();
        break;
      default:
        score += kUndefinedByte;
        word.End();
        break;
    }
  }
  word.End();
  return score;
}

long ScoreSingleByte(std::string_view text, const TEvidence& evidence, const TByteClass* classes) {
  long score = 0;
  for (const TSegment& s : evidence.segments) score += ScoreSegment(text, s, classes);
  return score;
}

// --- double-byte code pages ---
// What a double-byte character adds: common characters of the code page's
// language more than rare ones, the areas left to users less than nothing.
// Absent (kBadDoubleByte) when the pair is no character.
struct TDoubleByteRules {
  bool (*isLead)(unsigned);
  bool (*isTrail)(unsigned);
  long (*weight)(unsigned lead, unsigned trail);
  long (*single)(unsigned b);  // a byte above 0x7F that stands alone
};

bool In(unsigned b, unsigned low, unsigned high) {
  return b >= low && b <= high;
}

// Shift-JIS (932): hiragana, katakana and the first level of kanji are the
// bulk of Japanese text.
const TDoubleByteRules kRules932 = {
    [](unsigned b) { return In(b, 0x81, 0x9F) || In(b, 0xE0, 0xFC); },
    [](unsigned b) { return In(b, 0x40, 0x7E) || In(b, 0x80, 0xFC); },
    [](unsigned lead, unsigned) -> long {
      if (lead == 0x82 || lead == 0x83 || In(lead, 0x88, 0x9F)) return 2;
      if (lead == 0x81 || In(lead, 0xE0, 0xEA)) return 1;
      return 0;
    },
    [](unsigned b) -> long { return In(b, 0xA1, 0xDF) ? 0 : kUndefinedByte; },  // half-width katakana
};

// GBK (936): GB2312's first level holds the common characters.
const TDoubleByteRules kRules936 = {
    [](unsigned b) { return In(b, 0x81, 0xFE); },
    [](unsigned b) { return In(b, 0x40, 0x7E) || In(b, 0x80, 0xFE); },
    [](unsigned lead, unsigned trail) -> long {
      if (trail < 0xA1) return 0;  // GBK's additions
      if (In(lead, 0xB0, 0xD7)) return 2;
      if (In(lead, 0xD8, 0xF7) || lead == 0xA1 || lead == 0xA3) return 1;
      if (In(lead, 0xAA, 0xAF) || In(lead, 0xF8, 0xFE)) return -2;
      return 0;
    },
    [](unsigned b) -> long { return b == 0x80 ? 0 : kUndefinedByte; },  // the euro sign
};

// Unified Hangul Code (949): KS X 1001's Hangul syllables are Korean text;
// its Hanja are seldom written today.
const TDoubleByteRules kRules949 = {
    [](unsigned b) { return In(b, 0x81, 0xFE); },
    [](unsigned b) { return In(b, 0x41, 0x5A) || In(b, 0x61, 0x7A) || In(b, 0x81, 0xFE); },
    [](unsigned lead, unsigned trail) -> long {
      if (trail < 0xA1) return 0;  // UHC's further syllables
      if (In(lead, 0xB0, 0xC8)) return 3;
      if (In(lead, 0xA1, 0xAC)) return 1;
      if (In(lead, 0xCA, 0xFD)) return -1;
      return -2;
    },
    [](unsigned) -> long { return kUndefinedByte; },
};

// Big5 (950): the frequent characters, then the less frequent ones.
const TDoubleByteRules kRules950 = {
    [](unsigned b) { return In(b, 0x81, 0xFE); },
    [](unsigned b) { return In(b, 0x40, 0x7E) || In(b, 0xA1, 0xFE); },
    [](unsigned lead, unsigned) -> long {
      if (In(lead, 0xA4, 0xC6)) return 2;
      if (In(lead, 0xA1, 0xA3) || In(lead, 0xC9, 0xF9)) return 1;
      return -2;
    },
    [](unsigned) -> long { return kUndefinedByte; },
};

const TDoubleByteRules* DoubleByteRules(unsigned codePage) {
  switch (codePage) {
    case 932:
      return &kRules932;
    case 936:
      return &kRules936;
    case 949:
      return &kRules949;
    case 950:
      return &kRules950;
    default:
      return nullptr;
  }
}

long ScoreDoubleByte(std::string_view text, const TDoubleByteRules& rules) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  long score = 0;
  std::size_t high = 0;
  std::size_t i = 0;
  while (i < n && high < kDetectionBytesLimit) {
    while (i + 8 <= n && !HasHigh8(b + i)) i += 8;
    while (i < n && b[i] < 0x80) ++i;
    if (i >= n) break;
    const unsigned lead = b[i];
    ++high;
    if (rules.isLead(lead) && i + 1 < n && rules.isTrail(b[i + 1])) {
      // "don’t": a Western apostrophe between two letters reads as one
      // character of these code pages, which East Asian text seldom wedges
      // between Latin letters.
      const bool betweenLetters = i > 0 && IsAsciiLetter(b[i - 1]) && IsAsciiLetter(b[i + 1]);
      score += betweenLetters ? kLatinAroundDoubleByte : rules.weight(lead, b[i + 1]);
      if (b[i + 1] >= 0x80) ++high;
      i += 2;
    } else {
      score += rules.isLead(lead) ? kBadDoubleByte : rules.single(lead);
      ++i;
    }
  }
  return score;
}

// Whether two code pages read the evidence the same: the segments, each
// followed by a blank (ASCII outside them reads the same in every candidate).
bool ReadAlike(std::span<const std::string_view> texts, std::span<const TEvidence> evidence, unsigned a,
               unsigned b) {
  std::string joined;
  for (std::size_t t = 0; t < texts.size(); ++t)
    for (const TSegment& s : evidence[t].segments) {
      joined.append(texts[t].substr(s.begin, s.end - s.begin));
      joined += ' ';
    }
  return EightBitToUtf8(joined, a) == EightBitToUtf8(joined, b);
}

}  // namespace

bool IsOlderFileCodePage(unsigned codePage) {
  return std::find(std::begin(kOlderFileCodePages), std::end(kOlderFileCodePages), codePage) !=
         std::end(kOlderFileCodePages);
}

long CodePageScore(std::string_view bytes, unsigned codePage) {
  if (const TDoubleByteRules* rules = DoubleByteRules(codePage)) return ScoreDoubleByte(bytes, *rules);
  const TByteClass* classes = SingleByteClasses(codePage);
  if (!classes) return 0;
  TEvidence evidence;
  CollectSegments(bytes, evidence);
  return ScoreSingleByte(bytes, evidence, classes);
}

unsigned DetectCodePage(std::string_view bytes, unsigned systemCodePage) {
  return DetectCodePage(std::span<const std::string_view>(&bytes, 1), systemCodePage);
}

unsigned DetectCodePage(std::span<const std::string_view> texts, unsigned systemCodePage) {
  // Segments are found once for all the 8-bit code pages.
  std::vector<TEvidence> evidence(texts.size());
  std::size_t high = 0;
  for (std::size_t t = 0; t < texts.size(); ++t) {
    CollectSegments(texts[t], evidence[t]);
    high += evidence[t].highBytes;
  }
  if (high == 0) return systemCodePage;
  auto score = [&](unsigned codePage) -> long {
    long sum = 0;
    const TDoubleByteRules* rules = DoubleByteRules(codePage);
    const TByteClass* classes = SingleByteClasses(codePage);
    for (std::size_t t = 0; t < texts.size(); ++t) {
      if (rules)
        sum += ScoreDoubleByte(texts[t], *rules);
      else if (classes)
        sum += ScoreSingleByte(texts[t], evidence[t], classes);
    }
    return sum;
  };
  // A system code page the judge does not know reads as neither good nor bad.
  const long systemScore = score(systemCodePage);
  unsigned best = systemCodePage;
  long bestScore = systemScore;
  std::vector<std::pair<unsigned, long>> scores;
  for (unsigned codePage : kOlderFileCodePages) {
    if (codePage == systemCodePage) continue;
    const long s = score(codePage);
    scores.emplace_back(codePage, s);
    if (s > bestScore) best = codePage, bestScore = s;
  }
  // Another code page must beat the system's by more than a few letters'
  // worth, and by more the more text there is, or the text is too short to
  // tell and stays in the system's.
  const long margin = std::max<long>(4, static_cast<long>(std::min(high, kDetectionBytesLimit) / 8));
  if (bestScore - systemScore < margin) return systemCodePage;
  // Nor may another reading come close: three lower-case letters read as
  // well in Hebrew as in Russian. Code pages that read the text alike
  // (Western text in 1252 and 1254) are no rivals.
  constexpr long kRivalMargin = 2;
  for (const auto& [codePage, s] : scores)
    if (codePage != best && s > bestScore - kRivalMargin && !ReadAlike(texts, evidence, best, codePage))
      return systemCodePage;
  return best;
}

}  // namespace cantava
