// The ID3v2 reader: header, frames of versions 2.2 to 2.4, unsynchronisation,
// broken tags, and the two reads from a file.
#include "tags/id3v2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "util/file_io.h"

namespace cantava {
namespace {

using namespace std::string_literals;

// --- building tags as bytes ---

std::string BigEndianBytes(std::uint32_t v, int n) {
  // Takes the bytes from the highest down and drops whatever of v lies above the n lowest. With n
  // = 3, the value 256 becomes 00 01 00. n must not exceed 4, or the shift would reach the width
  // of v.
  std::string out;
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

std::string SyncsafeBytes(std::uint32_t v) {
  // Seven bits go into each byte, so no byte has its high bit set and the largest value is 28 bits
  // long; higher bits are dropped. 257 is 2 * 128 + 1 and becomes 00 00 02 01.
  return {static_cast<char>((v >> 21) & 0x7F), static_cast<char>((v >> 14) & 0x7F),
          static_cast<char>((v >> 7) & 0x7F), static_cast<char>(v & 0x7F)};
}

// Unsynchronisation as a tagger writes it: a 0x00 after every 0xFF that is
// followed by 0x00, by a byte of 0xE0 or more, or by nothing.
std::string Unsynchronise(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    // The cast matters where char is signed: there the byte 0xFF is -1 and would never equal 0xFF.
    if (static_cast<std::uint8_t>(bytes[i]) != 0xFF) continue;
    // The test for the end stands first, so the byte after the last one is not read. FF FE becomes
    // FF 00 FE, while FF 41 stays as it is.
    if (i + 1 == bytes.size() || bytes[i + 1] == '\0' || static_cast<std::uint8_t>(bytes[i + 1]) >= 0xE0)
      out.push_back('\0');
  }
  return out;
}

// A frame header and data for one version: 2.2 has 3-byte sizes and no flags,
// 2.3 plain 4-byte sizes, 2.4 syncsafe sizes of the data as stored.
std::string FrameBytes(int major, std::string_view id, std::string_view data, std::uint16_t flags = 0) {
  // Flags passed for version 2.2 are ignored, as its frame header has no place for them.
  if (major == 2)
    return std::string(id) + BigEndianBytes(static_cast<std::uint32_t>(data.size()), 3) + std::string(data);
  // The two size forms agree up to 127 and part at 128: plain 00 00 00 80 against syncsafe 00 00
  // 01 00. A test that is to tell them apart needs at least 128 bytes of data.
  const auto size = static_cast<std::uint32_t>(data.size());
  return std::string(id) + (major == 3 ? BigEndianBytes(size, 4) : SyncsafeBytes(size)) +
         BigEndianBytes(flags, 2) + std::string(data);
}

// A whole tag: frames (and raw bytes for broken cases), an extended header if
// asked, unsynchronisation as the version does it, then the header in front.
class TTagBuilder {
 public:
  explicit TTagBuilder(int major, std::uint8_t flags = 0) : major_(major), flags_(flags) {}

  // Takes the data as the reader should see it in the end. For 2.4 unsynchronisation is applied
  // here, frame by frame; for 2.2 and 2.3 it waits until Body(), where the bytes are joined.
  TTagBuilder& Frame(std::string_view id, std::string_view data, std::uint16_t frameFlags = 0) {
    std::string stored(data);
    // 2.4 unsynchronises frame by frame: all of them under the tag's flag.
    if (major_ == 4 && ((flags_ & 0x80) || (frameFlags & 0x02))) stored = Unsynchronise(stored);
    // The size is measured on the stored bytes, so a 2.4 frame grows by one for each zero put in.
    // The frame's flags are written as given, even where only the tag's flag caused the change.
    body_ += FrameBytes(major_, id, stored, frameFlags);
    return *this;
  }
  // For malformed or hand-made bytes, which go in untouched. Under the tag's flag Body() still
  // unsynchronises them for 2.2 and 2.3, along with everything around them.
  TTagBuilder& Raw(std::string_view bytes) {
    body_ += bytes;
    return *this;
  }
  // An extended header of the given whole size (at least 10 for 2.3, 6 for 2.4),
  // its filler bytes unlike any frame.
  TTagBuilder& ExtendedHeader(std::uint32_t wholeSize) {
    // The versions count differently: 2.3 leaves the four size bytes out, 2.4 counts the whole
    // header. A 10-byte header in 2.3 says 6 and has six filler bytes; a 6-byte one in 2.4 says 6,
    // followed by 01 and one zero. Sizes below the stated minimum could make the unsigned
    // subtraction wrap.
    if (major_ == 3)
      extended_ =
          BigEndianBytes(wholeSize - 4, 4) + std::string(wholeSize - 4, '\xFF');  // changes under unsync
    else
      extended_ = SyncsafeBytes(wholeSize) + "\x01"s + std::string(wholeSize - 5, '\0');
    flags_ |= 0x40;
    return *this;
  }
  // Takes the bytes unchecked, so that a case can give a size that is too large, too small or not
  // syncsafe. The flag is still set, because the reader is meant to look at them.
  TTagBuilder& ExtendedHeaderBytes(std::string_view bytes) {
    extended_ = bytes;
    flags_ |= 0x40;
    return *this;
  }

  std::string Body() const {
    // The extended header goes in front of the frames whatever the order in which the builder was
    // called.
    std::string body = extended_ + body_;
    // Done once over the joined bytes, so an FF at the end of one frame is judged by the first
    // byte of the next. Frame sizes were written before this and count the plain bytes, so a
    // reader has to undo it before it can step by them.
    if (major_ < 4 && (flags_ & 0x80)) body = Unsynchronise(body);
    return body;
  }
  // A claimed size lets the header promise more or less than follows. The default is the length of
  // the body as stored, after unsynchronisation and without the ten header bytes.
  std::string Build(std::optional<std::uint32_t> claimedSize = std::nullopt) const {
    const std::string body = Body();
    // The s suffix makes the first operand a string, so the single characters are appended; added
    // to a plain literal they would move its pointer. The NUL is the revision and is appended as a
    // character, as a NUL in a plain literal would end it.
    return "ID3"s + static_cast<char>(major_) + '\0' + static_cast<char>(flags_) +
           SyncsafeBytes(claimedSize.value_or(static_cast<std::uint32_t>(body.size()))) + body;
  }

 private:
  int major_;
  std::uint8_t flags_;
  // Kept apart from the frames so that it can be set at any time and still end up ahead of them.
  std::string extended_;
  std::string body_;
};

std::string Text(std::uint8_t encoding, std::string_view text) {
  // No terminator is added: a case that wants one puts it into the text.
  return static_cast<char>(encoding) + std::string(text);
}

// ASCII text as UTF-16 code units.
std::string Utf16Le(std::string_view ascii) {
  std::string out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}
std::string Utf16Be(std::string_view ascii) {
  std::string out;
  for (char c : ascii) out += std::string{'\0', c};
  return out;
}
// The mark is written as bytes, since the reader hands text back undecoded and the tests compare
// what is stored.
const std::string kBomLe = "\xFF\xFE";
// The length is passed because a string built from the literal alone would end at its first NUL
// and be empty.
const std::string kWideNul("\0\0", 2);
const std::string kNul("\0", 1);

// COMM and USLT: encoding, language, description (with its terminator), text.
std::string CommentData(std::uint8_t encoding, std::string_view description, std::string_view text) {
  // Nothing is put between description and text, so a case can leave the terminator off and see
  // what the reader does when the description never ends.
  return static_cast<char>(encoding) + "eng"s + std::string(description) + std::string(text);
}

// One stamped line as it goes into the frame. The terminator belongs to the text because its width
// depends on the encoding, which the entry does not know.
struct TSyltEntry {
  std::string text;  // encoded, terminator included
  std::uint32_t timeMs;
};
std::string SyltData(std::uint8_t encoding, std::uint8_t timeFormat, std::uint8_t contentType,
                     std::string_view descriptor, const std::vector<TSyltEntry>& entries) {
  std::string out = static_cast<char>(encoding) + "eng"s + static_cast<char>(timeFormat) +
                    static_cast<char>(contentType) + std::string(descriptor);
  // The time follows the text's terminator directly, as four bytes: 500 becomes 00 00 01 F4. It
  // has no mark of its own, so a reader finds the next entry only by counting past it.
  for (const TSyltEntry& e : entries) out += e.text + BigEndianBytes(e.timeMs, 4);
  return out;
}
std::string MsLyrics(const std::vector<TSyltEntry>& entries) {
  // Time format 2 with content type 1 is the pair the reader accepts. The cases below change one
  // of the two numbers to get a frame that must be passed over.
  return SyltData(0, 2, 1, kNul, entries);
}

// --- reading them back ---

TID3v2Tag Parse(std::string_view tagBytes) {
  // Splits the bytes where the reader expects it, ten for the header and the rest for the body.
  // The check is an EXPECT because ASSERT cannot return from a function with a result; the empty
  // tag is returned by hand instead.
  const auto header = ParseID3v2Header(TByteView(tagBytes).Slice(0, 10));
  EXPECT_TRUE(header.has_value()) << "the fixture wrote no valid header";
  if (!header) return {};
  return ParseID3v2Body(*header, TByteView(tagBytes).Slice(10));
}

// A field's bytes, or a marker that no test text equals.
std::string Value(const std::optional<TID3v2Text>& text) {
  // Keeps a missing field apart from an empty one, which would both print as nothing.
  return text ? text->bytes : "<absent>";
}

using TIds = std::vector<std::string>;
using TLines = std::vector<std::pair<std::uint32_t, std::string>>;
// Leaves the encoding out so that cases can be written as plain pairs of time and bytes. A test
// that cares about the encoding looks at the line itself.
TLines Lines(const TID3v2Tag& tag) {
  TLines out;
  for (const TID3v2SyltLine& l : tag.sylt) out.emplace_back(l.timeMs, l.text.bytes);
  return out;
}

// --- the header ---

TEST(ID3v2Header, accepts_the_three_versions_with_a_syncsafe_size_and_nothing_else) {
  // The sizes are worked out at seven bits a byte: 02 01 is 2 * 128 + 1 = 257, 01 00 is 128, and
  // four bytes of 7F give the largest value, 0x0FFFFFFF. The refused cases each spoil one thing in
  // an otherwise plausible header.
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<TID3v2Header> expected;
  } cases[] = {
      {"2.3", "ID3\x03\x00\x00\x00\x00\x02\x01"s, TID3v2Header{3, 0, 0, 257}},
      {"2.4 largest size", "ID3\x04\x00\x80\x7F\x7F\x7F\x7F"s, TID3v2Header{4, 0, 0x80, 0x0FFFFFFF}},
      {"2.2 with a revision", "ID3\x02\x01\x40\x00\x00\x01\x00"s, TID3v2Header{2, 1, 0x40, 128}},
      {"version 1", "ID3\x01\x00\x00\x00\x00\x00\x10"s, std::nullopt},
      {"version 5", "ID3\x05\x00\x00\x00\x00\x00\x10"s, std::nullopt},
      {"revision 0xFF", "ID3\x03\xFF\x00\x00\x00\x00\x10"s, std::nullopt},
      {"a size byte with its high bit", "ID3\x03\x00\x00\x00\x00\x80\x10"s, std::nullopt},
      {"the first size byte with its high bit", "ID3\x03\x00\x00\x80\x00\x00\x10"s, std::nullopt},
      {"marker in lower case", "id3\x03\x00\x00\x00\x00\x00\x10"s, std::nullopt},
      {"only nine bytes", "ID3\x03\x00\x00\x00\x00\x00"s, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto header = ParseID3v2Header(TByteView(c.bytes));
    // An ASSERT, because the lines below read c.expected as soon as a header was found. Going on
    // after a mismatch would dereference an empty optional.
    ASSERT_EQ(header.has_value(), c.expected.has_value()) << c.what;
    if (!header) continue;
    EXPECT_EQ(header->major, c.expected->major) << c.what;
    EXPECT_EQ(header->revision, c.expected->revision) << c.what;
    EXPECT_EQ(header->flags, c.expected->flags) << c.what;
    EXPECT_EQ(header->size, c.expected->size) << c.what;
  }
}

// --- frames to fields ---

TEST(ID3v2Body, each_versions_frames_fill_the_fields_and_every_id_is_listed) {
  // The first id of each row fills no field but must still show up in the list of ids. The 2.4 row
  // uses TDRC for the year where 2.3 uses TYER.
  struct Case {
    int major;
    std::vector<std::string> ids;  // other, title, artist, album, year, comment, genre
  } cases[] = {
      {2, {"TXX", "TT2", "TP1", "TAL", "TYE", "COM", "TCO"}},
      {3, {"TXXX", "TIT2", "TPE1", "TALB", "TYER", "COMM", "TCON"}},
      {4, {"TXXX", "TIT2", "TPE1", "TALB", "TDRC", "COMM", "TCON"}},
  };
  for (const Case& c : cases) {
    // The texts mix encodings on purpose: the title is marked 3, the artist 1 with a byte order
    // mark and a two-byte terminator, the others 0. One reading of the tag thus has to handle each
    // frame by its own first byte.
    const std::string tag = TTagBuilder(c.major)
                                .Frame(c.ids[0], Text(0, "desc\0value"s))
                                .Frame(c.ids[1], Text(3, "Caf\xC3\xA9"))
                                .Frame(c.ids[2], Text(1, kBomLe + Utf16Le("Band") + kWideNul))
                                .Frame(c.ids[3], Text(0, "The Album"))
                                .Frame(c.ids[4], Text(0, "1999"))
                                .Frame(c.ids[5], CommentData(0, "note\0"s, "A comment"))
                                .Frame(c.ids[6], Text(0, "(17)Rock"))
                                .Build();
    const TID3v2Tag t = Parse(tag);
    SCOPED_TRACE(c.major);
    EXPECT_EQ(t.major, c.major);
    EXPECT_EQ(t.frameIds, c.ids);
    EXPECT_EQ(Value(t.title), "Caf\xC3\xA9");
    ASSERT_TRUE(t.title && t.artist);
    EXPECT_EQ(t.title->encoding, 3);
    EXPECT_EQ(t.artist->encoding, 1);
    // The value is the stored bytes: the byte order mark stays, the terminator goes, and nothing
    // is converted. Whoever decodes the text needs the encoding kept beside it.
    EXPECT_EQ(Value(t.artist), kBomLe + Utf16Le("Band"));
    EXPECT_EQ(Value(t.album), "The Album");
    EXPECT_EQ(Value(t.year), "1999");
    EXPECT_EQ(Value(t.comment), "A comment");
    EXPECT_EQ(Value(t.genre), "(17)Rock");
    EXPECT_TRUE(t.sylt.empty());
    EXPECT_FALSE(t.uslt.has_value());
  }
}

TEST(ID3v2Body, the_year_frame_wins_over_the_recording_time_wherever_each_stands) {
  // TDRC stands first, so a rule that simply kept the first year-like frame would answer
  // 2001-05-01 here.
  const TID3v2Tag both =
      Parse(TTagBuilder(4).Frame("TDRC", Text(0, "2001-05-01")).Frame("TYER", Text(0, "2000")).Build());
  EXPECT_EQ(Value(both.year), "2000");
  // TDRC is accepted in a 2.3 tag as well when no TYER is there, and its text is handed over
  // whole, not cut down to the year.
  const TID3v2Tag onlyTdrc = Parse(TTagBuilder(3).Frame("TDRC", Text(0, "2001-05-01")).Build());
  EXPECT_EQ(Value(onlyTdrc.year), "2001-05-01");
}

TEST(ID3v2Body, the_first_usable_frame_of_each_kind_gives_the_value) {
  // The first title has an encoding byte of 9 and gives no value. It must not use up the place
  // either, or the good title behind it would be lost.
  const TID3v2Tag t = Parse(TTagBuilder(3)
                                .Frame("TIT2", "\x09Unknown encoding")  // no such encoding: no value
                                .Frame("TIT2", Text(0, "First title"))
                                .Frame("TIT2", Text(0, "Second title"))
                                .Frame("COMM", CommentData(0, kNul, "First comment"))
                                .Frame("COMM", CommentData(0, kNul, "Second comment"))
                                .Frame("USLT", CommentData(0, kNul, "First words"))
                                .Frame("USLT", CommentData(0, kNul, "Second words"))
                                .Build());
  EXPECT_EQ(Value(t.title), "First title");
  EXPECT_EQ(Value(t.comment), "First comment");
  EXPECT_EQ(Value(t.uslt), "First words");
}

TEST(ID3v2Body, text_ends_at_the_terminator_of_its_encoding) {
  // Present but empty is not the same as absent: an encoding byte with nothing behind it gives an
  // empty value, while encoding 4 or no byte at all gives none. The three-byte UTF-16BE text keeps
  // its odd last 00, as one NUL does not end two-byte text.
  struct Case {
    const char* what;
    std::string data;
    std::optional<std::string> expected;
  } cases[] = {
      {"Latin-1 with its NUL", Text(0, "Title\0"s), "Title"},
      {"Latin-1 without one", Text(0, "Title"), "Title"},
      {"UTF-8, two values: the first", Text(3, "One\0Two\0"s), "One"},
      {"UTF-16 with BOM", Text(1, kBomLe + Utf16Le("T") + kWideNul), kBomLe + Utf16Le("T")},
      // U+0041 U+0100: the 00 00 at offsets 1-2 is no terminator
      {"UTF-16, two NULs across characters", Text(1, kBomLe + "\x41\x00\x00\x01"s + kWideNul),
       kBomLe + "\x41\x00\x00\x01"s},
      {"UTF-16BE, two values: the first", Text(2, Utf16Be("A") + kWideNul + Utf16Be("B")), Utf16Be("A")},
      {"UTF-16BE cut at an odd length", Text(2, "\x00\x41\x00"s), "\x00\x41\x00"s},
      {"an empty value", Text(0, ""), ""},
      {"unknown encoding", Text(4, "Title"), std::nullopt},
      {"no encoding byte", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const TID3v2Tag t = Parse(TTagBuilder(4).Frame("TIT2", c.data).Build());
    EXPECT_EQ(t.title.has_value(), c.expected.has_value()) << c.what;
    // The mismatch was reported just above with EXPECT, which goes on, so both optionals are
    // tested again before they are read.
    if (t.title && c.expected) {
      EXPECT_EQ(t.title->bytes, *c.expected) << c.what;
    }
  }
}

TEST(ID3v2Body, long_utf16_text_ends_at_its_first_character_nul_wherever_that_falls) {
  // Long texts are searched several characters at a time: the terminator must
  // be found at every place, and 00 00 across two characters never taken for it.
  const std::string units[] = {"\x41\x00"s, "\x00\x01"s, "\x00\x42"s, "\x0D\x00"s};
  // Moves the terminator through each even offset from 0 to 178. With n = 1 the bytes are 41 00 00
  // 00: the pair at offset 1 straddles two characters, and the real terminator is the one at
  // offset 2.
  for (std::size_t n = 0; n < 90; ++n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += units[i % 4];
    // Forty more characters follow the terminator, so a search that misses it runs on into them
    // and the value shows it.
    const std::string data = Text(1, text + kWideNul + Utf16Le(std::string(40, 'x')));
    // The artist carries the same text with no terminator, where the value has to end with the
    // frame's data.
    const TID3v2Tag t = Parse(TTagBuilder(3).Frame("TIT2", data).Frame("TPE1", Text(1, text)).Build());
    EXPECT_EQ(Value(t.title), text) << n << " characters";
    EXPECT_EQ(Value(t.artist), text) << n << " characters, no terminator";
  }
}

TEST(ID3v2Body, comments_and_unsynced_lyrics_skip_language_and_description) {
  // The data is encoding, three language bytes, description, text, so a frame that ends before the
  // description's terminator has no text to give. In the last case the literal is split because
  // the escape would otherwise take the e as one more hex digit.
  struct Case {
    const char* what;
    std::string data;
    std::optional<std::string> expected;
  } cases[] = {
      {"Latin-1 description", CommentData(0, "desc\0"s, "The text"), "The text"},
      {"empty description", CommentData(0, kNul, "The text\0"s), "The text"},
      {"UTF-16 description with 00 00 across characters",
       CommentData(1, kBomLe + "\x41\x00\x00\x01"s + kWideNul, kBomLe + Utf16Le("Te") + kWideNul),
       kBomLe + Utf16Le("Te")},
      {"UTF-8 text with CR LF inside", CommentData(3, kNul, "Line 1\r\nLine 2"), "Line 1\r\nLine 2"},
      {"description without terminator", CommentData(0, "desc", ""), std::nullopt},
      {"cut inside the language",
       "\x00"
       "en"s,
       std::nullopt},
  };
  // Both frames have the same layout, so one table serves for both and they must not drift apart.
  for (const char* id : {"COMM", "USLT"}) {
    for (const Case& c : cases) {
      const TID3v2Tag t = Parse(TTagBuilder(3).Frame(id, c.data).Build());
      const auto& field = std::string_view(id) == "COMM" ? t.comment : t.uslt;
      EXPECT_EQ(field.has_value(), c.expected.has_value()) << id << ": " << c.what;
      if (field && c.expected) {
        EXPECT_EQ(field->bytes, *c.expected) << id << ": " << c.what;
      }
    }
  }
}

TEST(ID3v2Body, version22_comments_and_lyrics_use_their_three_letter_ids) {
  const TID3v2Tag t = Parse(TTagBuilder(2)
                                .Frame("ULT", CommentData(0, kNul, "Unstamped words"))
                                .Frame("SLT", MsLyrics({{"\nFirst\0"s, 500}}))
                                .Build());
  EXPECT_EQ(Value(t.uslt), "Unstamped words");
  // The line feed in front of the stored text is gone from the line, while the time comes through
  // unchanged.
  EXPECT_EQ(Lines(t), (TLines{{500, "First"}}));
}

// --- SYLT ---

TEST(ID3v2Body, only_the_first_millisecond_lyrics_sylt_with_lines_is_taken) {
  // The line ends sit in front of the text, behind it, or both. They are trimmed at the two ends,
  // which is why both entries give bare text below.
  const std::vector<TSyltEntry> words = {{"\nFirst line\0"s, 1000}, {"\r\nSecond line\r\n\0"s, 12500}};
  const TLines expected = {{1000, "First line"}, {12500, "Second line"}};
  const std::vector<TSyltEntry> other = {{"Other\0"s, 7}};
  // A frame with the wrong time format or content type, or with no lines, is passed over, and the
  // search goes on to the next. Of two good ones the first is kept. An entry cut off at the end,
  // in its text or in its four time bytes, is dropped without losing the lines before it.
  struct Case {
    const char* what;
    std::vector<std::string> frames;
    TLines expected;
  } cases[] = {
      {"milliseconds, lyrics", {MsLyrics(words)}, expected},
      {"MPEG frames as time", {SyltData(0, 1, 1, kNul, words)}, {}},
      {"a transcription, not lyrics", {SyltData(0, 2, 2, kNul, words)}, {}},
      {"a frames one first", {SyltData(0, 1, 1, kNul, other), MsLyrics(words)}, expected},
      {"a chord one first", {SyltData(0, 2, 5, kNul, other), MsLyrics(words)}, expected},
      {"one without lines first", {MsLyrics({}), MsLyrics(words)}, expected},
      {"two good ones", {MsLyrics(words), MsLyrics(other)}, expected},
      {"a named descriptor", {SyltData(0, 2, 1, "Verse 1\0"s, words)}, expected},
      {"descriptor without terminator", {SyltData(0, 2, 1, "Verse 1", {})}, {}},
      {"last entry without its time", {MsLyrics(words) + "Cut\0\x00\x01"s}, expected},
      {"last entry without terminator", {MsLyrics(words) + "Cut"}, expected},
      {"an empty line is a line", {MsLyrics({{"\n\0"s, 3000}})}, {{3000, ""}}},
  };
  for (const Case& c : cases) {
    TTagBuilder b(3);
    for (const std::string& f : c.frames) b.Frame("SYLT", f);
    EXPECT_EQ(Lines(Parse(b.Build())), c.expected) << c.what;
  }
}

TEST(ID3v2Body, utf16_sylt_lines_lose_line_ends_but_keep_their_byte_order_mark) {
  // Each entry has its own byte order mark, and the line feed comes after it. Trimming therefore
  // has to look behind the mark and still keep it, so that the line can be decoded by itself.
  const std::string entry1 = kBomLe + Utf16Le("\nLa la\r\n") + kWideNul;
  // 0x0A0D in little-endian order is no line end: only whole characters count.
  const std::string entry2 = kBomLe + "\x0D\x0A"s + Utf16Le("Oh") + kWideNul;
  const TID3v2Tag le = Parse(
      TTagBuilder(3)
          .Frame("SYLT", SyltData(1, 2, 1, kBomLe + Utf16Le("d") + kWideNul, {{entry1, 40}, {entry2, 90}}))
          .Build());
  EXPECT_EQ(Lines(le), (TLines{{40, kBomLe + Utf16Le("La la")}, {90, kBomLe + "\x0D\x0A"s + Utf16Le("Oh")}}));
  ASSERT_FALSE(le.sylt.empty());
  EXPECT_EQ(le.sylt[0].text.encoding, 1);

  // Without a mark and with the high byte first, a line feed is 00 0A. Trimming must use the byte
  // order of the encoding, or it would leave these in place.
  const TID3v2Tag be = Parse(
      TTagBuilder(4).Frame("SYLT", SyltData(2, 2, 1, kWideNul, {{Utf16Be("\nLa\n") + kWideNul, 5}})).Build());
  EXPECT_EQ(Lines(be), (TLines{{5, Utf16Be("La")}}));
}

// --- unsynchronisation ---

TEST(ID3v2Body, whole_tag_unsynchronisation_is_undone_before_the_frames_are_read) {
  const std::string title =
      kBomLe + Utf16Le("Caf") + "\xFF\x00"s + kWideNul;  // FF FE and FF 00 00 both change
  // These two versions unsynchronise the whole body at once; 2.4 does it frame by frame and has
  // its own test below.
  for (int major : {2, 3}) {
    SCOPED_TRACE(major);
    TTagBuilder b(major, 0x80);
    // The artist ends the tag with FF, which is followed by nothing and so gets a zero appended.
    // Undoing must remove that one too, although no further byte comes after it.
    b.Frame(major == 2 ? "TT2" : "TIT2", Text(1, title))
        .Frame(major == 2 ? "TP1" : "TPE1", Text(0, "Artist\xFF"));
    const std::string bytes = b.Build();
    // Makes sure that the stored bytes really differ from the plain ones. Otherwise a reader that
    // ignored the flag would pass as well.
    ASSERT_NE(bytes.find("\xFF\x00\xFE"s), std::string::npos) << "the fixture did not unsynchronise";
    const TID3v2Tag t = Parse(bytes);
    EXPECT_EQ(Value(t.title), kBomLe + Utf16Le("Caf") + "\xFF\x00"s);
    EXPECT_EQ(Value(t.artist), "Artist\xFF");
  }
}

TEST(ID3v2Body, version24_undoes_unsynchronisation_frame_by_frame) {
  const std::string title = Text(1, kBomLe + Utf16Le("Hi") + kWideNul);
  // U+00FF in little-endian order is FF 00.
  const std::string asStored = Text(1, kBomLe + Utf16Le("A") + "\xFF\x00"s + kWideNul);
  // Either flag is enough: the frame's own, or the tag's with the frame's left clear. Having both
  // must not undo it twice.
  struct Case {
    const char* what;
    std::uint8_t tagFlags;
    std::uint16_t frameFlags;
  } cases[] = {
      {"tag flag and frame flag", 0x80, 0x0002},
      {"tag flag alone", 0x80, 0x0000},
      {"frame flag alone", 0x00, 0x0002},
  };
  for (const Case& c : cases) {
    const std::string bytes = TTagBuilder(4, c.tagFlags).Frame("TIT2", title, c.frameFlags).Build();
    ASSERT_NE(bytes.find("\xFF\x00\xFE"s), std::string::npos) << c.what;
    EXPECT_EQ(Value(Parse(bytes).title), kBomLe + Utf16Le("Hi")) << c.what;
  }
  // Without either flag a frame's bytes stand as they are.
  const TID3v2Tag plain = Parse(TTagBuilder(4).Frame("TIT2", title, 0x0002).Frame("TPE1", asStored).Build());
  EXPECT_EQ(Value(plain.title), kBomLe + Utf16Le("Hi"));
  // This frame has neither flag, so its FF 00 is a whole character. Removing the zero would shift
  // the bytes behind it by one and spoil both the character and the terminator.
  EXPECT_EQ(Value(plain.artist), kBomLe + Utf16Le("A") + "\xFF\x00"s);
}

// --- extended header and frame flags ---

TEST(ID3v2Body, the_extended_header_is_skipped_by_its_versions_size_rule) {
  // The wrong sizes fail in different ways: 4096 and 5000 reach past the tag, 86 has its high bit
  // set, and 4 is less than the smallest 2.4 header. Under unsynchronisation the six FF bytes of
  // filler gain five zeros, so the header takes 15 stored bytes and can be skipped by its size
  // only after undoing.
  struct Case {
    const char* what;
    TTagBuilder builder;
    bool framesRead;
  } cases[] = {
      {"2.3, 10 bytes", TTagBuilder(3).ExtendedHeader(10), true},
      {"2.3, 14 bytes (with CRC)", TTagBuilder(3).ExtendedHeader(14), true},
      {"2.3 under unsynchronisation", TTagBuilder(3, 0x80).ExtendedHeader(10), true},
      {"2.4, 6 bytes", TTagBuilder(4).ExtendedHeader(6), true},
      {"2.4, 12 bytes", TTagBuilder(4).ExtendedHeader(12), true},
      {"2.3, size past the tag", TTagBuilder(3).ExtendedHeaderBytes("\x00\x00\x10\x00"s), false},
      {"2.4, size past the tag", TTagBuilder(4).ExtendedHeaderBytes(SyncsafeBytes(5000) + "\x01\x00"s),
       false},
      {"2.4, size not syncsafe", TTagBuilder(4).ExtendedHeaderBytes("\x00\x00\x00\x86\x01\x00"s), false},
      {"2.4, size below 6", TTagBuilder(4).ExtendedHeaderBytes("\x00\x00\x00\x04\x01\x00"s), false},
  };
  // The loop variable is not const because Frame() adds to the builder held in the case.
  for (Case& c : cases) {
    const TID3v2Tag t = Parse(c.builder.Frame("TIT2", Text(0, "Title")).Build());
    EXPECT_EQ(Value(t.title), c.framesRead ? "Title" : "<absent>") << c.what;
    // With a bad extended header the start of the frames is unknown, so none is listed, rather
    // than having the reader guess at one.
    EXPECT_EQ(t.frameIds.size(), c.framesRead ? 1u : 0u) << c.what;
  }
}

TEST(ID3v2Body, compressed_and_encrypted_frames_are_listed_and_skipped_and_extra_flag_bytes_are_skipped) {
  // The extra bytes stand in front of the encoding byte: one for a group, four for a data length,
  // five for both. The data lengths count the encoding byte, so Sized gives 6 and Grouped gives 8.
  // Where the extra bytes are missing or cut short, the title has no value.
  struct Case {
    const char* what;
    int major;
    std::uint16_t flags;
    std::string data;
    std::optional<std::string> title;
  } cases[] = {
      {"2.3 compressed", 3, 0x0080, "\x00\x00\x00\x06\x78\x9C\x01\x02"s, std::nullopt},
      {"2.3 encrypted", 3, 0x0040, "\x00"s + Text(0, "Secret"), std::nullopt},
      {"2.3 grouped", 3, 0x0020, "\x07" + Text(0, "Grouped"), "Grouped"},
      {"2.3 grouped, no byte left", 3, 0x0020, "", std::nullopt},
      {"2.4 compressed", 4, 0x0009, SyncsafeBytes(6) + "\x78\x9C\x01\x02"s, std::nullopt},
      {"2.4 encrypted", 4, 0x0004, "\x00"s + Text(0, "Secret"), std::nullopt},
      {"2.4 with a data length", 4, 0x0001, SyncsafeBytes(6) + Text(0, "Sized"), "Sized"},
      {"2.4 grouped with a data length", 4, 0x0041, "\x07" + SyncsafeBytes(8) + Text(0, "Grouped"),
       "Grouped"},
      {"2.4 data length cut short", 4, 0x0001, "\x00\x00"s, std::nullopt},
  };
  for (const Case& c : cases) {
    const TID3v2Tag t =
        Parse(TTagBuilder(c.major).Frame("TIT2", c.data, c.flags).Frame("TPE1", Text(0, "Artist")).Build());
    EXPECT_EQ(t.title.has_value(), c.title.has_value()) << c.what;
    if (t.title && c.title) {
      EXPECT_EQ(t.title->bytes, *c.title) << c.what;
    }
    // The frame behind must be read in each case: its place follows from the size in the title's
    // header, whether or not the title's data could be used.
    EXPECT_EQ(Value(t.artist), "Artist") << c.what;
    EXPECT_EQ(t.frameIds, (TIds{"TIT2", "TPE1"})) << c.what;
  }
}

// --- broken tags ---

TEST(ID3v2Body, broken_frames_end_the_tag_and_keep_what_came_before) {
  const std::string title = FrameBytes(4, "TIT2", Text(0, "Title"));
  const std::string album = FrameBytes(4, "TALB", Text(0, "Album"));
  // Size bytes 00 00 00 80 mean 128 in 2.3, which is the encoding byte and 127 letters. The same
  // bytes are invalid as a syncsafe number, so this one frame serves as the good case for 2.3 and
  // the broken one for 2.4.
  const std::string plainSize128 = "TPE1\x00\x00\x00\x80\x00\x00"s + Text(0, std::string(127, 'a'));
  // Once a header is broken, the place of the next frame is not known, so the walk stops there.
  // The intact album behind several of the broken frames must therefore not appear in the ids.
  // Padding ends the walk in the same way, even with a proper frame after it.
  struct Case {
    const char* what;
    int major;
    std::string body;
    TIds ids;
    bool artist;
  } cases[] = {
      {"well formed", 4, title + FrameBytes(4, "TPE1", Text(0, "A")) + album, {"TIT2", "TPE1", "TALB"}, true},
      {"a frame past the tag", 4, title + "TPE1\x00\x00\x00\x64\x00\x00"s + Text(0, "Art"), {"TIT2"}, false},
      {"a 2.4 size that is not syncsafe", 4, title + plainSize128 + album, {"TIT2"}, false},
      {"the same size in 2.3 is a size",
       3,
       FrameBytes(3, "TIT2", Text(0, "T")) + plainSize128,
       {"TIT2", "TPE1"},
       true},
      {"an id with a control byte",
       4,
       title +
           FrameBytes(4,
                      "TP\x01"
                      "1",
                      Text(0, "A")) +
           album,
       {"TIT2"},
       false},
      {"an id in lower case", 4, title + FrameBytes(4, "tpe1", Text(0, "A")) + album, {"TIT2"}, false},
      {"padding, then a frame",
       4,
       title + std::string(16, '\0') + FrameBytes(4, "TPE1", Text(0, "A")),
       {"TIT2"},
       false},
      {"a frame header cut short", 4, title + "TPE1\x00\x00"s, {"TIT2"}, false},
      {"a 2.2 id with a blank",
       2,
       FrameBytes(2, "TT2", Text(0, "T")) + FrameBytes(2, "TP ", Text(0, "A")),
       {"TT2"},
       false},
      {"a 2.2 frame past the tag",
       2,
       FrameBytes(2, "TT2", Text(0, "T")) + "TP1\x00\x01\x00"s + Text(0, "A"),
       {"TT2"},
       false},
  };
  for (const Case& c : cases) {
    // The frames were built beforehand and go in raw, so the tag's own size is right and the fault
    // lies in the frame alone.
    const TID3v2Tag t = Parse(TTagBuilder(c.major).Raw(c.body).Build());
    EXPECT_EQ(t.frameIds, c.ids) << c.what;
    EXPECT_TRUE(t.title.has_value()) << c.what;
    EXPECT_EQ(t.artist.has_value(), c.artist) << c.what;
  }
}

TEST(ID3v2Body, reads_only_inside_the_size_the_header_gives_and_what_the_view_holds) {
  const std::string frames =
      FrameBytes(3, "TIT2", Text(0, "Title")) + FrameBytes(3, "TPE1", Text(0, "Artist"));
  // Used for its length only: ten header bytes, the encoding byte and five letters make 16. That
  // puts the end of the tag exactly between the two frames.
  const std::string titleOnly = FrameBytes(3, "TIT2", Text(0, "Title"));
  // The header counts the first frame only; the second lies beyond the tag.
  const TID3v2Tag shorter = ParseID3v2Body({3, 0, 0, static_cast<std::uint32_t>(titleOnly.size())}, frames);
  EXPECT_EQ(shorter.frameIds, (TIds{"TIT2"}));
  EXPECT_FALSE(shorter.artist.has_value());
  // The header promises more than the bytes hold: every whole frame is read.
  const TID3v2Tag cut = ParseID3v2Body({3, 0, 0, 100000}, TByteView(frames).Slice(0, frames.size() - 2));
  // Without its last two bytes the artist frame declares 7 bytes of data and has 5. It is left out
  // altogether, not given as a shortened name.
  EXPECT_EQ(cut.frameIds, (TIds{"TIT2"}));
  EXPECT_EQ(Value(cut.title), "Title");
}

TEST(ID3v2Body, tags_that_cannot_be_read_give_only_their_version) {
  const std::string frames = FrameBytes(2, "TT2", Text(0, "Title"));
  // 2.2 defined a compression flag but never its method.
  const TID3v2Tag compressed =
      ParseID3v2Body({2, 0, 0x40, static_cast<std::uint32_t>(frames.size())}, frames);
  // The version is still filled in, so a caller can tell which kind of tag it could not read.
  EXPECT_EQ(compressed.major, 2);
  EXPECT_TRUE(compressed.frameIds.empty());
  // The header parser refuses version 5, so this header is built by hand to show that the body
  // reader checks the version for itself.
  const TID3v2Tag future = ParseID3v2Body({5, 0, 0, static_cast<std::uint32_t>(frames.size())}, frames);
  EXPECT_TRUE(future.frameIds.empty());
  EXPECT_FALSE(future.title.has_value());
  const TID3v2Tag empty = ParseID3v2Body({4, 0, 0, 0}, TByteView());
  EXPECT_TRUE(empty.frameIds.empty());
}

// --- genre numbers ---

TEST(ID3v2Genre, numbers_come_from_the_parenthesised_or_the_bare_form) {
  // The result has to fit a byte: 255 passes, while 256 and 1234 give nothing instead of wrapping
  // round to 0 and 210. Text may follow the closed parenthesis but not a bare number, and of
  // several parenthesised numbers the first counts.
  struct Case {
    std::string_view text;
    std::optional<std::uint8_t> expected;
  } cases[] = {
      {"(17)", 17},
      {"(17)Rock", 17},
      {"17", 17},
      {"0", 0},
      {"(255)", 255},
      {"(51)(39)", 51},
      {"Rock", std::nullopt},
      {"", std::nullopt},
      {"()", std::nullopt},
      {"(17", std::nullopt},
      {"17Rock", std::nullopt},
      {"(256)", std::nullopt},
      {"1234", std::nullopt},
      {"((17)", std::nullopt},
      {"(RX)", std::nullopt},
      {" 17", std::nullopt},
      {"-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ID3v2GenreNumber(c.text), c.expected) << c.text;
}

// --- from a file ---

struct TFileRead {
  // Empty when the file has no tag at its start, which is different from a tag without frames.
  std::optional<TID3v2Tag> tag;
  std::string before, after;  // the file's bytes around the read
};

TFileRead ReadSong(const test::TTempDir& dir, const std::string& bytes) {
  const std::string path = dir.Write("song.mp3", bytes);
  TFileRead r;
  // Both copies are taken with the file closed on this side: one before it is opened, the other
  // after Close(). Their comparison covers the whole time of the read.
  r.before = test::ReadWholeFile(path);
  TFile file;
  EXPECT_TRUE(file.Open(path, TFile::Mode::Read));
  file.SeekFromEnd(0);  // wherever the file stands, the tag is read from its start
  r.tag = ReadID3v2Tag(file);
  file.Close();
  r.after = test::ReadWholeFile(path);
  return r;
}

TEST(ID3v2File, a_tag_at_the_head_is_read_and_the_file_stays_as_it_was) {
  test::TTempDir dir;
  const std::string tag = TTagBuilder(3)
                              .Frame("TIT2", Text(0, "Title"))
                              .Frame("TPE1", Text(0, "Artist"))
                              .Frame("USLT", CommentData(0, kNul, "Words\r\nMore words"))
                              .Raw(std::string(300, '\0'))
                              .Build();
  // The ID3v1 record at the end has another title, so the check below also shows which of the two
  // tags the value came from. The 300 zeros inside the tag are padding and must not add to the
  // ids.
  const TFileRead r = ReadSong(dir, tag + test::FakeAudio(2000) + test::ID3v1Bytes({"Other title"}));
  ASSERT_TRUE(r.tag.has_value());
  EXPECT_EQ(r.tag->major, 3);
  EXPECT_EQ(r.tag->frameIds, (TIds{"TIT2", "TPE1", "USLT"}));
  EXPECT_EQ(Value(r.tag->title), "Title");
  EXPECT_EQ(Value(r.tag->uslt), "Words\r\nMore words");
  EXPECT_EQ(r.after, r.before);
}

TEST(ID3v2File, files_without_a_tag_at_their_start_have_none) {
  test::TTempDir dir;
  const std::string tag = TTagBuilder(3).Frame("TIT2", Text(0, "Title")).Build();
  // The answer must be no tag at all, not an empty one. The second case holds a perfectly good
  // tag, but the search does not look for one past the start. The short header has 7 of its 10
  // bytes.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"audio only", test::FakeAudio(3000) + test::ID3v1Bytes({"Title"})},
      {"a tag after the audio", test::FakeAudio(3000) + tag},
      {"an empty file", ""},
      {"a header cut short", tag.substr(0, 7)},
      {"a header with a broken size", "ID3\x03\x00\x00\x00\x80\x00\x10"s + test::FakeAudio(100)},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadSong(dir, c.bytes).tag.has_value()) << c.what;
}

TEST(ID3v2File, a_tag_claiming_more_than_the_file_holds_gives_the_frames_that_are_there) {
  test::TTempDir dir;
  TTagBuilder b(4);
  b.Frame("TIT2", Text(0, "Title")).Frame("TPE1", Text(0, "Artist")).Frame("TALB", Text(0, "Album cut off"));
  // Needed for its length: the file below is the header and this body less four bytes, which cuts
  // into the album's text. The header meanwhile claims about 268 million bytes, so the reader has
  // to go by what the file holds.
  const std::string body = b.Body();
  // The largest size a header can give, over a file that ends inside the third frame.
  const TFileRead r = ReadSong(dir, b.Build(0x0FFFFFFF).substr(0, 10 + body.size() - 4));
  ASSERT_TRUE(r.tag.has_value());
  EXPECT_EQ(r.tag->frameIds, (TIds{"TIT2", "TPE1"}));
  EXPECT_EQ(Value(r.tag->artist), "Artist");
  EXPECT_FALSE(r.tag->album.has_value());
  EXPECT_EQ(r.after, r.before);
}

// --- reading only what is used ---

constexpr std::size_t kPictureBytes = 2 * 1024 * 1024;

// A tag as today's taggers write it: a few text frames, a cover picture of
// 2 MB among them, a private frame, then the words and padding.
std::string TagWithBigPicture(int major) {
  // Version 2.2 has three-letter ids. The picture's size still fits its three size bytes, which
  // reach just under 16 MB. Artist and words stand behind the picture, so a reader that gives up
  // at it, or steps over it wrongly, loses them.
  const bool v22 = major == 2;
  return TTagBuilder(major)
      .Frame(v22 ? "TT2" : "TIT2", Text(0, "Title"))
      .Frame(v22 ? "PIC" : "APIC", "\0image/jpeg\0\x03\0"s + std::string(kPictureBytes, '\xD8'))
      .Frame(v22 ? "TP1" : "TPE1", Text(0, "Artist"))
      .Frame(v22 ? "TCM" : "PRIV", std::string(3000, 'p'))
      .Frame(v22 ? "ULT" : "USLT", CommentData(0, kNul, std::string(4000, 'w')))
      .Raw(std::string(1024, '\0'))
      .Build();
}

TEST(ID3v2Walk, fetches_frame_headers_and_the_frames_used_but_never_a_picture) {
  for (int major : {2, 3, 4}) {
    SCOPED_TRACE(major);
    const std::string bytes = TagWithBigPicture(major);
    const auto header = ParseID3v2Header(TByteView(bytes).Slice(0, 10));
    ASSERT_TRUE(header);
    const TByteView body = TByteView(bytes).Slice(10);
    // Sixty-four filler bytes in a row occur nowhere else in the tag, so the first such run is the
    // picture. Taking off the ten header bytes turns the position into one within the body, which
    // is what the walk passes to its source.
    const std::size_t pictureStart = bytes.find(std::string(64, '\xD8')) - 10;
    // The title takes 6 bytes, the artist 7 and the words 4005 with encoding, language and empty
    // description. Six headers of ten bring the sum to 4078, under the limit of 4200. Fetching the
    // 3000-byte private frame as well would break it.
    std::size_t fetched = 0;
    bool pictureTouched = false;
    const TID3v2Tag tag =
        WalkID3v2Frames(*header, body.size(), [&](std::size_t pos, std::size_t n, std::string&) {
          fetched += n;
          // Both ranges are half open, so a fetch that ends just where the picture begins does not
          // count as touching it.
          if (pos < pictureStart + kPictureBytes && pos + n > pictureStart) pictureTouched = true;
          // The view already holds the bytes, so the buffer offered as third argument stays
          // unused. A request past the end is answered with nothing, as a source must when it
          // cannot give the full count.
          return body.Exact(pos, n);
        });
    EXPECT_FALSE(pictureTouched);
    // The used frames' data (title, artist, 4 KB of words) and six headers.
    EXPECT_LT(fetched, 4000u + 200u);
    EXPECT_EQ(Value(tag.title), "Title");
    EXPECT_EQ(Value(tag.artist), "Artist");
    EXPECT_EQ(Value(tag.uslt), std::string(4000, 'w'));
    // The picture and the private frame are listed although their data was not fetched: the id
    // comes from the frame header alone.
    EXPECT_EQ(tag.frameIds.size(), 5u);
    // Read whole, the same tag gives the same.
    const TID3v2Tag whole = Parse(bytes);
    EXPECT_EQ(whole.frameIds, tag.frameIds);
    EXPECT_EQ(Value(whole.uslt), Value(tag.uslt));
  }
}

TEST(ID3v2Walk, a_source_that_cannot_give_a_frame_ends_the_walk_with_what_came_before) {
  const std::string bytes = TTagBuilder(3)
                                .Frame("TIT2", Text(0, "Title"))
                                .Frame("TPE1", Text(0, "Artist"))
                                .Frame("TALB", Text(0, "Album"))
                                .Build();
  const auto header = ParseID3v2Header(TByteView(bytes).Slice(0, 10));
  ASSERT_TRUE(header);
  const TByteView body = TByteView(bytes).Slice(10);
  // The artist's data lies at 10 + 16 + 10: that one read fails.
  const std::size_t artistData = 10 + (1 + 5) + 10;
  const TID3v2Tag tag =
      WalkID3v2Frames(*header, body.size(), [&](std::size_t pos, std::size_t n, std::string&) {
        // The test is on the start of the request, so the artist's header at 16 is still delivered
        // and only its data at 26 fails.
        return pos == artistData ? std::nullopt : body.Exact(pos, n);
      });
  EXPECT_EQ(Value(tag.title), "Title");
  EXPECT_FALSE(tag.artist);
  // The album could have been fetched, but it lies behind the failed read. The walk ends there and
  // does not go on to the next frame.
  EXPECT_FALSE(tag.album);
}

#ifdef __linux__
// Bytes this process has read from files so far, as the kernel counts them.
std::uint64_t BytesReadSoFar() {
  // This count covers bytes handed over by read calls even when they come from the system's cache,
  // so a file written a moment ago is counted like any other. Reading the count adds to it as
  // well.
  const std::string io = test::ReadWholeFile("/proc/self/io");
  const std::size_t at = io.find("rchar: ");
  // Seven characters are skipped to reach the number, and the conversion stops at the end of the
  // line. A missing entry gives 0, which the caller treats as no count at all.
  return at == std::string::npos ? 0 : std::stoull(io.substr(at + 7));
}

TEST(ID3v2File, a_song_with_a_2_mb_picture_reads_about_what_it_uses) {
  test::TTempDir dir;
  for (int major : {2, 3, 4}) {
    SCOPED_TRACE(major);
    const std::string path = dir.Write("song.mp3", TagWithBigPicture(major) + test::FakeAudio(5000));
    TFile file;
    ASSERT_TRUE(file.Open(path, TFile::Mode::Read));
    // Taken after the file was written and opened, so the difference covers the reading of the tag
    // and little else.
    const std::uint64_t before = BytesReadSoFar();
    ASSERT_GT(before, 0u) << "no count of bytes read";
    const auto tag = ReadID3v2Tag(file);
    const std::uint64_t read = BytesReadSoFar() - before;
    ASSERT_TRUE(tag);
    EXPECT_EQ(Value(tag->uslt), std::string(4000, 'w'));
    // The /proc read of the first count is counted too: well under 64 KB
    // either way, against the 2 MB a whole read takes.
    EXPECT_LT(read, 64u * 1024u);
  }
}
#endif

// A tag whose unsynchronisation covers the whole body is read whole, and
// reads as it does from memory.
TEST(ID3v2File, a_wholly_unsynchronised_tag_reads_as_from_memory) {
  test::TTempDir dir;
  // The picture's FF E0 and FF 00 each gain a zero when stored, so its 17 bytes take up 19.
  // Stepping over it in the file by its declared size would land two bytes short of the artist,
  // which is why the order of these frames matters.
  const std::string tag = TTagBuilder(3, 0x80)
                              .Frame("TIT2", Text(0, "Ti\xFFtle"))
                              .Frame("APIC", "\0image/png\0\x03\0\xFF\xE0\xFF\x00"s)
                              .Frame("TPE1", Text(0, "Artist"))
                              .Build();
  const TFileRead r = ReadSong(dir, tag + test::FakeAudio(500));
  ASSERT_TRUE(r.tag);
  // Parse() gets the same bytes from memory, so the two ways of reading are held against each
  // other and not only against a written list.
  EXPECT_EQ(r.tag->frameIds, Parse(tag).frameIds);
  EXPECT_EQ(Value(r.tag->title), "Ti\xFFtle");
  EXPECT_EQ(Value(r.tag->artist), "Artist");
}

// A rip whose ID3v2.3 tag comes in front of the audio, with a picture in it.
TEST(RealID3v2Files, a_rip_shows_the_title_lines_its_id3v2_tag_gives) {
  TFile file;
  ASSERT_TRUE(file.Open(test::RealTestData("lyrics3/mm_APEv2+Lyrics3v2.mp3"), TFile::Mode::Read));
  const auto tag = ReadID3v2Tag(file);
  ASSERT_TRUE(tag.has_value());
  EXPECT_EQ(tag->major, 3);
  // The ids come in the order in which they stand in the file, and include frames that fill no
  // field. A change in how frames are stepped over shows here first.
  EXPECT_EQ(tag->frameIds, (TIds{"TIT2", "TYER", "TCON", "COMM", "TENC", "TLAN", "WXXX", "TPE1", "TRCK",
                                 "APIC", "TALB", "TCMP"}));
  EXPECT_EQ(Value(tag->title), "Secret Laboratory (Rootah Version)");
  EXPECT_EQ(Value(tag->artist), "Lee Perry & Dub Syndicate");  // its terminator gone
  EXPECT_EQ(Value(tag->album), "V.A. - Jahtarian Dubbers Vol. 3 [JTR CD06]");
  EXPECT_EQ(Value(tag->year), "2012");
  EXPECT_EQ(Value(tag->comment), "-|- YARD MP3 FORCE -|-");
  EXPECT_EQ(Value(tag->genre), "Reggae");
  ASSERT_TRUE(tag->title && tag->genre);
  EXPECT_FALSE(ID3v2GenreNumber(tag->genre->bytes).has_value());  // a name, looked up by name
  EXPECT_EQ(tag->title->encoding, 0);
  EXPECT_TRUE(tag->sylt.empty());
  EXPECT_FALSE(tag->uslt.has_value());
}

}  // namespace
}  // namespace cantava
