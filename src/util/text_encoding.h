#pragma once
// Text encodings of lyric files and tags, and their decoding to UTF-8, the
// one form text takes inside the program. Everything but the code page steps
// (which the platform does) is portable byte arithmetic.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cantava {

enum class TTextEncoding { Ansi, Utf8, Utf8Bom, Utf16LE, Utf16BE };

// "ansi", "utf-8", "utf-8-bom", "utf-16le", "utf-16be"
std::string_view EncodingName(TTextEncoding e);

// A UTF-8 BOM, or a UTF-16 LE/BE BOM, decides; without a BOM, bytes that are valid
// UTF-8 and hold at least one multi-byte sequence are Utf8; anything else is Ansi
// (8-bit text as it stands).
TTextEncoding DetectTextEncoding(std::string_view bytes);

// Valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) with at
// least one multi-byte sequence: plain ASCII is not evidence of UTF-8.
bool IsUtf8WithMultiByte(std::string_view bytes);

// The bytes, in encoding e, as UTF-8; the BOM never shows. Ansi (8-bit text)
// is read in code page `eightBitCodePage`. Every ill-formed sequence becomes
// U+FFFD, and so does a lone surrogate; UTF-16 with an odd last byte drops
// that byte. Embedded NUL characters are kept as NUL bytes (callers cut lines).
std::string DecodeToUtf8(std::string_view bytes, TTextEncoding e, unsigned eightBitCodePage);

// Whether DecodeToUtf8 gives the bytes back as they are: valid UTF-8 without
// a BOM, or ASCII in a code page that holds ASCII as it is. A reader then
// keeps its bytes rather than copy them.
bool DecodesToItself(std::string_view bytes, TTextEncoding e, unsigned eightBitCodePage);

// 8-bit text in a Windows code page as UTF-8 (the platform converts). A byte
// the code page does not define becomes U+FFFD; a code page the platform does
// not know gives ASCII as it is and every other byte as U+FFFD. Code page
// 65001 takes the bytes as UTF-8.
std::string EightBitToUtf8(std::string_view bytes, unsigned codePage);

// ID3v2 text encodings: 0 (ISO-8859-1 in theory, the tagger's code page in
// practice: 8-bit text read in `eightBitCodePage`), 1 UTF-16 with BOM (no BOM:
// little-endian), 2 UTF-16BE, 3 UTF-8; as UTF-8. Any other encoding byte: empty.
std::string ID3v2TextToUtf8(std::uint8_t encoding, std::string_view bytes, unsigned eightBitCodePage);

// The bytes as UTF-8, every ill-formed sequence as U+FFFD.
std::string Utf8OrReplaced(std::string_view bytes);

// UTF-8 text to code page `codePage` (the platform converts). Invalid sequences
// become U+FFFD first (so '?' in most code pages); code page 65001 (UTF-8) gives the text back; a code page
// the platform does not know gives the text with every non-ASCII character as '?'.
std::string Utf8ToCodePage(std::string_view utf8, unsigned codePage);

// The user's ANSI code page: GetACP() on Win32, 1252 natively.
unsigned UserAnsiCodePage();

// --- Building blocks shared by the portable and the platform parts ---

// The platform's conversion of valid UTF-8 to a code page other than UTF-8; absent
// when the platform does not know the code page.
std::optional<std::string> ConvertValidUtf8ToCodePage(std::string_view validUtf8, unsigned codePage);
// The platform's conversion of 8-bit text in a code page other than UTF-8 to
// UTF-8, undefined bytes as U+FFFD; absent when it does not know the code page.
std::optional<std::string> ConvertCodePageToUtf8(std::string_view bytes, unsigned codePage);

inline constexpr unsigned kUtf8CodePage = 65001;
// Win32 takes lengths as 32-bit ints: longer text goes to it in pieces of at most
// this many bytes, each cut between two characters.
inline constexpr std::size_t kCodePagePieceBytes = std::size_t{1} << 24;

// Well-formed UTF-8 by the rules of IsUtf8WithMultiByte (ASCII included).
bool IsValidUtf8(std::string_view bytes);
// The text with every ill-formed sequence as one U+FFFD per maximal invalid part
// (the Unicode recommendation, so "E2 82" cut short is one, "C0 AF" is two).
std::string ReplaceInvalidUtf8(std::string_view bytes);
// UTF-16 (little- or big-endian, no BOM handling) as UTF-8: pairs joined, lone
// surrogates as U+FFFD, an odd last byte dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// ISO-8859-1 as UTF-8: each byte is the code point of the same value.
std::string Latin1ToUtf8(std::string_view bytes);
// Valid UTF-8 with every non-ASCII character as one '?' (for a code page nobody knows).
// 8-bit text with ASCII as it is and every other byte as U+FFFD (for a code page
// nobody knows).
std::string AsciiOrReplacement(std::string_view bytes);
// Appends cp as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
inline constexpr char32_t kReplacementCharacter = 0xFFFD;
std::string NonAsciiAsQuestionMarks(std::string_view validUtf8);
// The largest cut at or below maxBytes that does not split a character of valid UTF-8
// (never 0 when maxBytes >= 4 and the text is not empty), so long text can be
// converted in pieces.
std::size_t Utf8CutAtOrBefore(std::string_view validUtf8, std::size_t maxBytes);
// The code point of the character at pos in valid UTF-8; pos moves past it.
char32_t Utf8CodePointAt(std::string_view validUtf8, std::size_t& pos);
// The length of the character whose lead byte is `lead` in valid UTF-8 (1 to 4).
std::size_t Utf8SequenceLength(unsigned char lead);

}  // namespace cantava
