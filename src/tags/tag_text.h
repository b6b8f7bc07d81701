#pragma once
// The text rules of the track document's readers, as free functions so that
// each can be tested (and fuzzed) on its own, without a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/bounded_string.h"
#include "util/byte_view.h"
#include "util/string_list.h"

namespace cantava {

// --- ID3v1 fields ---
// The field's bytes cut at the first NUL, without characters of code 32 or
// below at either end.
TIDString ReadID3Field(const char* field, std::size_t width);
// A value at least as wide as the field fills it with no terminator; a shorter
// one is followed by one NUL, and the bytes after that NUL keep their values.
void WriteID3Field(char* field, std::size_t width, std::string_view value);

// --- the genre table ---
inline constexpr std::size_t kGenreCount = 142;
// The name of genre n (0 to 141); empty for any other number.
std::string_view GenreName(std::size_t n);

// --- Lyrics3 ---
// Where a tag's text ends its lines: the classic rules end them at CR or CR
// LF only (a lone LF stays inside its line, as a blank); today's taggers end
// them with a lone LF as well.
enum class TTagLineEnds { CrOrCrLf, CrLfOrEither };
// Splits text (ending at its first NUL) into lines at the line ends given:
// trailing blanks and control characters go, other control characters become
// blanks, a line keeps at most 501 characters; a last line without a line end
// is added as it is. Lines is cleared first.
void SplitTagText(std::string_view text, TStringList& lines, TTagLineEnds ends = TTagLineEnds::CrLfOrEither);
// The first position (from 0) at which all 11 bytes of "LYRICSBEGIN" lie in
// the block, or -1.
std::ptrdiff_t FindLyricsBegin(std::string_view block);
// The place (1 to 8) of a field id among "IND", "LYR", "INF", "AUT", "EAL",
// "EAR", "ETT", "IMG"; 0 for any other id.
int Lyrics3FieldIndex(std::string_view id);
// Rewrites each "name||description||stamp" entry as name, tab, description,
// tab, stamp; an empty name or description becomes one blank. Entries are cut
// to 255 characters.
void NormalizeImageEntries(TStringList& images);

// --- lyric files and time stamps ---
// Whether the seven characters of s from position p (counted from 1) are
// "[", two digits, ":", two digits, "]".
bool IsTimeStamp(std::string_view s, std::size_t p);
// The value in seconds of the stamp at position p (from 1); IsTimeStamp must hold.
int TimeStampSeconds(std::string_view s, std::size_t p);

// Gives the lines of a lyric file's bytes, one after another. A line ends at
// CR, LF or CR LF and is cut at its first NUL; two line ends other than CR LF
// in a row give an empty line between them; bytes after the last line end
// form a final line, and a file that ends with a line end has no empty line
// after it.
class TLyricLineSplitter {
 public:
  explicit TLyricLineSplitter(TByteView bytes) : bytes_(bytes.view()) {}
  // The next line (a view into the bytes); false after the last one.
  bool Next(std::string_view& line);

 private:
  static constexpr std::size_t kUnsearched = std::string_view::npos;
  // The first NUL at or after the line's start (the end of the bytes when
  // there is none), kept for the lines after it.
  std::size_t NextNul();

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t next_nul_ = kUnsearched;
};

}  // namespace cantava
