#pragma once
// Reading a playlist file as plain lines, the way the link hands it on.
#include <cstddef>
#include <string>
#include <string_view>

#include "util/string_list.h"

namespace cantava {

// The classic bound of a playlist line.
inline constexpr std::size_t kShortPlaylistLine = 255;
// Room for the longest path the wide file calls take (32767 UTF-16 units), in UTF-8.
inline constexpr std::size_t kLongPlaylistLine = 32767 * 3;

// The lines of a playlist's bytes, given piece by piece as they are read:
// CR LF, LF and a lone CR end a line (a CR LF split between two pieces too),
// and each line is cut to maxLine bytes (255 unless told), never inside a
// UTF-8 sequence when utf8 is set.
class TPlaylistLineSplitter {
 public:
  explicit TPlaylistLineSplitter(TStringList* list, std::size_t maxLine = kShortPlaylistLine,
                                 bool utf8 = false)
      : list_(list), max_line_(maxLine), utf8_(utf8) {}
  void Feed(std::string_view bytes);
  // Adds the last line when the bytes did not end with a line end.
  void Finish();

 private:
  void AddLine();

  TStringList* list_;
  std::size_t max_line_;
  bool utf8_;
  std::string line_;
  bool pending_line_ = false;  // characters or a line start seen since the last end
  bool after_cr_ = false;
};

// Adds every line of the file to list (when given), in file order, as
// TPlaylistLineSplitter splits them. False when the file cannot be opened
// (nothing is added).
bool ReadPlaylistLines(std::string_view path, TStringList* list);

// Winamp.m3u8: UTF-8, its byte-order mark (when it has one) dropped, lines
// as long as a path may be; an ill-formed sequence is kept as its bytes.
bool ReadUtf8PlaylistLines(std::string_view path, TStringList* list);

// Winamp.m3u and Winamp.pl: lines as long as a path may be, their bytes as
// they are (ANSI, for the caller to decode).
bool ReadAnsiPlaylistLines(std::string_view path, TStringList* list);

}  // namespace cantava
