#pragma once
// What the lyrics window takes from an ID3v2 tag, as UTF-8: the title-line
// fields, and lyric lines from its SYLT or USLT frame. Pure functions of a parsed tag, so they are tested
// without a file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/id3v2.h"
#include "util/text_encoding.h"

namespace cantava {

// The encoding the text of an ID3v2 frame is in (a UTF-16 text without a
// byte-order mark counts as little-endian, as the reader decodes it).
TTextEncoding ID3v2TextEncoding(const TID3v2Text& text);

// The 8-bit (encoding 0) texts of the tag, which share one code page.
std::vector<std::string_view> ID3v2EightBitTexts(const TID3v2Tag& tag);

// The frame's text as UTF-8 (8-bit text read in code page `codePage`), cut at
// its first line end or NUL: a title-line field is one line.
std::string ID3v2FieldText(const TID3v2Text& text, unsigned codePage);

// Where an ID3v2 tag's lyrics come from.
enum class TID3v2LyricsKind { None, Sylt, Uslt };

struct TID3v2Lyrics {
  TID3v2LyricsKind kind = TID3v2LyricsKind::None;
  TTextEncoding encoding = TTextEncoding::Ansi;
  // SYLT: each line is "[mmm:ss.fff]text", so the stamp rules of lyric files
  // index it; USLT: the text's lines as they stand.
  std::vector<std::string> lines;
};

// The synchronised lyrics when the tag has them, else the unsynchronised
// text, as UTF-8 (8-bit text read in code page `codePage`); kind None when it has neither (or only empty
// ones).
TID3v2Lyrics ID3v2LyricLines(const TID3v2Tag& tag, unsigned codePage);

// A stamp as lyric files write it, "[mm:ss.fff]", minutes up to 999 (a later
// time is shown at 999:59.999).
std::string ModernStampText(std::uint32_t ms);

}  // namespace cantava
