#pragma once
// The pieces of an ID3v2 tag below the frame walk: unsynchronisation, encoded
// strings and their terminators, and the contents of the frames the track
// document uses. Each takes bytes and answers values; none reads past its view.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tags/id3v2.h"
#include "util/byte_view.h"

namespace cantava {

// The bytes with every 0x00 that follows a 0xFF removed.
std::string RemoveUnsynchronisation(TByteView bytes);

// Whether the encoding byte names one of the four encodings.
inline bool IsID3v2Encoding(std::uint8_t encoding) {
  return encoding <= 3;
}

// A string that starts at some offset of a frame: its bytes up to the
// terminator (one NUL for encodings 0 and 3, two NUL bytes at an even distance
// from its start for 1 and 2), and where whatever follows the terminator starts.
struct TID3v2String {
  TByteView text;
  std::size_t next = 0;     // just past the terminator; the view's size without one
  bool terminated = false;  // a terminator was found
};
TID3v2String SplitID3v2String(TByteView data, std::size_t from, std::uint8_t encoding);

// Text without CR and LF characters at either end, in its own encoding; a
// UTF-16 byte-order mark stays in front.
std::string TrimID3v2LineEnds(TByteView text, std::uint8_t encoding);

// A text frame (T...): the encoding byte and the first value; absent without an
// encoding byte or with an unknown one.
std::optional<TID3v2Text> ParseID3v2TextFrame(TByteView data);
// COMM and USLT: encoding, 3-byte language, a terminated description, then the
// text; absent when cut off before the text begins.
std::optional<TID3v2Text> ParseID3v2CommentFrame(TByteView data);

inline constexpr std::uint8_t kSyltMilliseconds = 2;
inline constexpr std::uint8_t kSyltLyrics = 1;
// The lines of a SYLT frame that stamps lyrics in milliseconds; empty for any
// other frame. Lines read before an entry that is cut off are kept.
std::vector<TID3v2SyltLine> ParseID3v2SyltFrame(TByteView data);

}  // namespace cantava
