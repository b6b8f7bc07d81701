#pragma once
// The editor keeps its words in UTF-8; files and tags hold them in the
// user's ANSI code page. These two conversions are the platform's (the
// native build asks iconv); neither one guesses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantava {

// 8-bit text in code page `codePage` as UTF-8; bytes the code page does not
// define become U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, unsigned codePage);

// Valid UTF-8 in code page `codePage`, character for character; absent when
// one character has no exact form there (no best fit, no '?').
std::optional<std::string> Utf8ToCodePageExactly(std::string_view utf8, unsigned codePage);

// Text whose origin is not known (a title from the ID3v1 tag or from a file
// read as UTF-8): UTF-8 when it is valid UTF-8 with a multi-byte character,
// else taken as code page text.
std::string AnyTextToUtf8(std::string_view text, unsigned codePage);

// Texts saved together, in one encoding: the code page when it has an exact
// form for every character of all of them, else UTF-8, so that nothing is
// lost or becomes '?'. UTF-8 also when it is asked for, or when the code page
// is UTF-8 itself or one the system lacks. Ill-formed UTF-8 is mended first.
struct TSavedTexts {
  std::vector<std::string> bytes;
  bool utf8 = false;
};
TSavedTexts EncodeForSaving(std::vector<std::string> utf8Texts, unsigned codePage, bool forceUtf8);

}  // namespace cantava
