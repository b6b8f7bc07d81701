// The command lines of make-tags, as the demo's and the sample's scripts call it.
#include "make-tags/make_tags_command.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace cantava::tagbytes;

namespace {

// The files the commands may name, held in memory. The sylt file mixes line ends, has a blank last
// line and a colon inside a text; bad-sylt lacks the colon after its time.
const std::map<std::string, std::string> kFiles = {
    {"ind", "11"},
    {"lyr", "[00:01]One\r\n[00:02]Two"},
    {"sylt", "500:Radio days\r\n2250:Half: a beat\n\n"},
    {"bad-sylt", "500 Radio days\n"},
};

TMadeTags MakeFrom(const std::vector<std::string>& args) {
  return MakeTags(args, [](const std::string& path) -> std::optional<std::string> {
    auto it = kFiles.find(path);
    if (it == kFiles.end()) return std::nullopt;
    return it->second;
  });
}

TEST(MakeTags, a_lyrics3_tag_holds_each_file_in_its_field_and_counts_its_size) {
  const TMadeTags made = MakeFrom({"lyrics3", "IND", "ind", "LYR", "lyr"});
  // Each field is a three-letter name, five digits of size, then the content: IND, 00002, 11. The
  // six digits near the end give 11 + 10 + 30 = 51, leaving out themselves and LYRICS200.
  ASSERT_EQ(made.error, "");
  // 11 for "LYRICSBEGIN", 10 for the IND field, 8 + 22 for the LYR field.
  EXPECT_EQ(made.bytes,
            "LYRICSBEGIN"
            "IND0000211"
            "LYR00022[00:01]One\r\n[00:02]Two"
            "000051"
            "LYRICS200");
}

TEST(MakeTags, an_id3v1_record_pads_and_cuts_its_fields) {
  const TMadeTags made =
      MakeFrom({"id3v1", "Morning Light", std::string(40, 'a'), "Demo", "20261", "x", "12"});
  ASSERT_EQ(made.error, "");
  // The 128 bytes are TAG, three texts of 30 from offsets 3, 33 and 63, the year at 93, the
  // comment from 97 and the genre at 127, where 12 is 0x0c.
  ASSERT_EQ(made.bytes.size(), 128u);
  EXPECT_EQ(made.bytes.substr(0, 3), "TAG");
  EXPECT_EQ(made.bytes.substr(3, 30), std::string("Morning Light") + std::string(17, '\0'));
  EXPECT_EQ(made.bytes.substr(33, 30), std::string(30, 'a'));
  EXPECT_EQ(made.bytes.substr(93, 4), "2026");
  EXPECT_EQ(made.bytes[127], '\x0c');
}

TEST(MakeTags, an_id3v2_tag_has_text_frames_and_synchronised_lyrics_in_milliseconds) {
  const TMadeTags made = MakeFrom({"id3v2", "--text", "TIT2", "Radio", "--sylt", "sylt"});
  ASSERT_EQ(made.error, "");
  // Explicit lengths keep the NUL bytes in these strings. The frame's size of 6 is one encoding
  // byte and the five of Radio.
  const std::string title = std::string("TIT2\0\0\0\x06\0\0\0Radio", 16);
  // After 7 bytes of preamble each line is its text, a NUL and a big-endian time: 0x01F4 is 500
  // and 0x08CA is 2250. So the body has 7 + 15 + 17 = 39 bytes, 0x27.
  const std::string lyrics = std::string("\0eng\x02\x01\0", 7) + std::string("Radio days\0\0\0\x01\xf4", 15) +
                             std::string("Half: a beat\0\0\0\x08\xca", 17);
  const std::string sylt = std::string("SYLT\0\0\0\x27\0\0", 10) + lyrics;
  ASSERT_EQ(lyrics.size(), 0x27u);
  // The header's size is syncsafe: 16 + 49 = 65 bytes of frames.
  EXPECT_EQ(made.bytes, std::string("ID3\x03\0\0\0\0\0\x41", 10) + title + sylt);
}

TEST(MakeTags, refuses_what_it_cannot_make_and_says_why) {
  // Among the cases are names one letter too long or too short and genres just outside the range
  // of a byte, 256 and -1.
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"id3v4"},
      {"lyrics3"},
      {"lyrics3", "IND"},
      {"lyrics3", "INDX", "ind"},
      {"lyrics3", "IND", "no-such-file"},
      {"id3v1", "t", "a", "b", "y", "c"},
      {"id3v1", "t", "a", "b", "y", "c", "256"},
      {"id3v1", "t", "a", "b", "y", "c", "-1"},
      {"id3v2"},
      {"id3v2", "--text", "TIT", "x"},
      {"id3v2", "--text", "TIT2"},
      {"id3v2", "--sylt", "bad-sylt"},
      {"id3v2", "--sylt", "no-such-file"},
      {"id3v2", "--uslt", "x"},
  };
  for (const auto& args : refused) {
    const TMadeTags made = MakeFrom(args);
    std::string line;
    for (const std::string& a : args) line += a + " ";
    EXPECT_NE(made.error, "") << line;
    // A refusal must not hand over part of a tag beside its error.
    EXPECT_EQ(made.bytes, "") << line;
  }
}

}  // namespace
