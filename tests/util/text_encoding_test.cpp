/*
 * Pins how bytes in some encoding become UTF-8, and how UTF-8 goes back to a code page.
 * DetectTextEncoding names the encoding, DecodeToUtf8 takes that name with a code page and makes
 * the text, and ID3v2TextToUtf8 starts from a tag's encoding number instead. Broken or unknown
 * input has to come out as replacement characters, question marks or empty text, not as a failure.
 * Expectations that depend on the platform's own converter stand under _WIN32 conditions.
 */
#include "util/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace cantava;
using namespace std::string_literals;

namespace {

constexpr unsigned kWesternEurope = 1252;
constexpr unsigned kHebrew = 1255;

// Bytes shown as hex, so a failed comparison says which byte differs.
std::string Hex(std::string_view s) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : s) {
    // Where char is signed, a byte above 0x7F is negative, and shifting it would give an index
    // before the start of digits.
    const auto b = static_cast<unsigned char>(c);
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

struct TDetectCase {
  const char* what;
  // A std::string and not a C string, because the rows with the s suffix hold NULs that would end
  // a C string early.
  std::string bytes;
  TTextEncoding expected;
};

TEST(TextEncoding, detects_boms_first_then_utf8_by_a_valid_multi_byte_sequence_and_else_ansi) {
  // A BOM decides alone, even before bytes that break UTF-8. Without one, UTF-8 needs a multi-byte
  // character and no broken sequence, so ASCII counts as Ansi. UTF-16 shows by NULs on one side of
  // the byte pairs: the Japanese row has 6 in 10 pairs, all in the second byte, while "ab\0cd\0ef"
  // has them on both sides. Some literals are split because an escape swallows the digits after
  // it: \xBF before "caf" would read on as hex, \0 before "0" as octal.
  const TDetectCase cases[] = {
      {"a UTF-8 BOM", "\xEF\xBB\xBF[ti:Song]", TTextEncoding::Utf8Bom},
      {"a UTF-8 BOM and nothing else", "\xEF\xBB\xBF", TTextEncoding::Utf8Bom},
      {"a UTF-8 BOM before bytes that are not UTF-8",
       "\xEF\xBB\xBF"
       "caf\xE9",
       TTextEncoding::Utf8Bom},
      {"a UTF-16 LE BOM", "\xFF\xFE[\0t\0"s, TTextEncoding::Utf16LE},
      {"a UTF-16 BE BOM", "\xFE\xFF\0[\0t"s, TTextEncoding::Utf16BE},
      {"empty text", "", TTextEncoding::Ansi},
      {"plain ASCII", "[00:12.50]Plain words", TTextEncoding::Ansi},
      {"a two-byte sequence", "caf\xC3\xA9", TTextEncoding::Utf8},
      {"Hebrew letters", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", TTextEncoding::Utf8},
      {"a three-byte sequence", "5 \xE2\x82\xAC", TTextEncoding::Utf8},
      {"a four-byte sequence", "\xF0\x9F\x8E\xB5 la", TTextEncoding::Utf8},
      {"the last code point, U+10FFFF", "\xF4\x8F\xBF\xBF", TTextEncoding::Utf8},
      {"a NUL among valid UTF-8", "a\0\xC3\xA9"s, TTextEncoding::Utf8},
      {"plain Latin-1", "caf\xE9", TTextEncoding::Ansi},
      {"an overlong two-byte slash",
       "a\xC0\xAF"
       "b",
       TTextEncoding::Ansi},
      {"an overlong three-byte form", "\xE0\x80\xAF", TTextEncoding::Ansi},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", TTextEncoding::Ansi},
      {"a lone continuation byte", "ok \x80 then", TTextEncoding::Ansi},
      {"valid UTF-8 and a sequence cut short at the end", "caf\xC3\xA9 \xE2\x82", TTextEncoding::Ansi},
      {"a lead byte at the very end", "caf\xC3", TTextEncoding::Ansi},
      {"a CESU-8 surrogate", "\xED\xA0\x80", TTextEncoding::Ansi},
      {"a code point above U+10FFFF", "\xF4\x90\x80\x80", TTextEncoding::Ansi},
      {"a byte never used in UTF-8", "\xC3\xA9\xFF", TTextEncoding::Ansi},
      {"Windows-1252 quotes around ASCII", "\x93quoted\x94", TTextEncoding::Ansi},
      {"UTF-16 LE without a BOM",
       "[\0"
       "0\0"
       "0\0:\0"
       "1\0"
       "2\0]\0"
       "a\0\r\0\n\0"s,
       TTextEncoding::Utf16LE},
      {"UTF-16 BE without a BOM",
       "\0[\0"
       "0\0"
       "0\0:\0"
       "1\0"
       "2\0]\0a\0\r\0\n"s,
       TTextEncoding::Utf16BE},
      {"Japanese in UTF-16 LE without a BOM, its stamp and line end in ASCII",
       "[\0"
       "0\0"
       "1\0]\0\x71\x67\xAC\x4E\x6E\x30\x7A\x7A\r\0\n\0"s,
       TTextEncoding::Utf16LE},
      {"a few NULs among ASCII", "ab\0cd\0ef\0gh\0ij"s, TTextEncoding::Ansi},
      {"NULs on both sides", "a\0\0b\0\0c\0\0d\0\0"s, TTextEncoding::Ansi},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectTextEncoding(c.bytes), c.expected) << c.what << ": " << Hex(c.bytes);
    // The two functions have to agree where neither a BOM nor a UTF-16 pattern has decided. The
    // other rows are left out, since a UTF-8 BOM is itself a valid multi-byte sequence.
    if (c.expected == TTextEncoding::Utf8 || c.expected == TTextEncoding::Ansi) {
      EXPECT_EQ(IsUtf8WithMultiByte(c.bytes), c.expected == TTextEncoding::Utf8) << c.what;
    }
  }
}

TEST(TextEncoding, names_each_encoding_as_the_inspector_reports_it) {
  EXPECT_EQ(EncodingName(TTextEncoding::Ansi), "ansi");
  EXPECT_EQ(EncodingName(TTextEncoding::Utf8), "utf-8");
  EXPECT_EQ(EncodingName(TTextEncoding::Utf8Bom), "utf-8-bom");
  EXPECT_EQ(EncodingName(TTextEncoding::Utf16LE), "utf-16le");
  EXPECT_EQ(EncodingName(TTextEncoding::Utf16BE), "utf-16be");
}

struct TDecodeCase {
  const char* what;
  std::string bytes;
  // Given by the row, not detected, so bytes can be decoded under an encoding that
  // DetectTextEncoding would not pick for them, such as C0 AF as Utf8.
  TTextEncoding encoding;
  unsigned codePage;  // of 8-bit text
  std::string expected;
};

void ExpectDecodes(const TDecodeCase& c) {
  std::string got = DecodeToUtf8(c.bytes, c.encoding, c.codePage);
  EXPECT_EQ(Hex(got), Hex(c.expected)) << c.what << " (code page " << c.codePage << ")";
}

// Three bytes long, so a single broken byte makes the decoded text longer than its input.
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

TEST(TextEncoding, keeps_utf8_as_it_is_without_the_bom_and_shows_what_is_not_utf8_as_replacement_characters) {
  // The number of replacement characters depends on how far a sequence was valid. E2 82 is a good
  // beginning cut short and gives one. C0 can begin nothing, so C0 AF gives two, and ED may not be
  // followed by A0, so ED A0 80 gives three. A BOM is dropped at the very start, even when the
  // encoding is given as Utf8 without one; further on it is an ordinary character.
  const TDecodeCase cases[] = {
      {"e acute", "caf\xC3\xA9", TTextEncoding::Utf8, kWesternEurope, "caf\xC3\xA9"},
      {"e acute after a BOM",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       TTextEncoding::Utf8Bom, kWesternEurope, "caf\xC3\xA9"},
      {"a BOM alone", "\xEF\xBB\xBF", TTextEncoding::Utf8Bom, kWesternEurope, ""},
      {"a stray BOM on text taken as UTF-8", "\xEF\xBB\xBFok", TTextEncoding::Utf8, kWesternEurope, "ok"},
      {"a BOM later in the text stays a character", "a\xEF\xBB\xBF", TTextEncoding::Utf8, kWesternEurope,
       "a\xEF\xBB\xBF"},
      {"shalom, whatever the code page", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", TTextEncoding::Utf8,
       kWesternEurope, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"a NUL is kept", "a\0\xC3\xA9"s, TTextEncoding::Utf8, kWesternEurope, "a\0\xC3\xA9"s},
      {"line ends are kept", "\xC3\xA9\r\n\xC3\xA8\n", TTextEncoding::Utf8, kWesternEurope,
       "\xC3\xA9\r\n\xC3\xA8\n"},
      {"an overlong form is two replacement characters",
       "a\xC0\xAF"
       "b",
       TTextEncoding::Utf8, kWesternEurope, "a" + kReplacement + kReplacement + "b"},
      {"a lone continuation byte",
       "a\x80"
       "b",
       TTextEncoding::Utf8, kWesternEurope, "a" + kReplacement + "b"},
      {"a sequence cut short at the end", "\xC3\xA9\xE2\x82", TTextEncoding::Utf8, kWesternEurope,
       "\xC3\xA9" + kReplacement},
      {"a CESU-8 surrogate is three", "\xED\xA0\x80", TTextEncoding::Utf8, kWesternEurope,
       kReplacement + kReplacement + kReplacement},
      {"above U+10FFFF", "\xF4\x90\x80\x80!", TTextEncoding::Utf8, kHebrew,
       kReplacement + kReplacement + kReplacement + kReplacement + "!"},
  };
  for (const auto& c : cases) ExpectDecodes(c);
}

TEST(TextEncoding, reads_8_bit_text_in_its_code_page) {
  // The bytes F9 EC E5 ED stand in two rows, as Hebrew and as accented Latin letters: nothing but
  // the code page tells them apart. In 932 the pair 83 5C is one katakana letter although 5C alone
  // is ASCII, so a decoder must not copy ASCII bytes through without knowing what came before
  // them. Ansi is taken at its word as well: C3 A9 becomes two characters in 1252, and is read as
  // UTF-8 when the code page is kUtf8CodePage.
  const TDecodeCase cases[] = {
      {"Western e acute", "caf\xE9", TTextEncoding::Ansi, kWesternEurope, "caf\xC3\xA9"},
      {"the euro sign", "\x80", TTextEncoding::Ansi, kWesternEurope, "\xE2\x82\xAC"},
      {"curly quotes", "\x93q\x94", TTextEncoding::Ansi, kWesternEurope, "\xE2\x80\x9Cq\xE2\x80\x9D"},
      {"shalom", "\xF9\xEC\xE5\xED", TTextEncoding::Ansi, kHebrew, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"the same bytes in Western European", "\xF9\xEC\xE5\xED", TTextEncoding::Ansi, kWesternEurope,
       "\xC3\xB9\xC3\xAC\xC3\xA5\xC3\xAD"},
      {"Russian", "\xcc\xe8\xf0", TTextEncoding::Ansi, 1251, "\xD0\x9C\xD0\xB8\xD1\x80"},
      {"Greek", "\xe1\xe2", TTextEncoding::Ansi, 1253, "\xCE\xB1\xCE\xB2"},
      {"Thai ko kai", "\xA1", TTextEncoding::Ansi, 874, "\xE0\xB8\x81"},
      {"Japanese hiragana a", "\x82\xA0", TTextEncoding::Ansi, 932, "\xE3\x81\x82"},
      {"Chinese ni hao in GBK", "\xC4\xE3\xBA\xC3", TTextEncoding::Ansi, 936, "\xE4\xBD\xA0\xE5\xA5\xBD"},
      {"Korean han", "\xC7\xD1", TTextEncoding::Ansi, 949, "\xED\x95\x9C"},
      {"Chinese ni in Big5", "\xA7\x41", TTextEncoding::Ansi, 950, "\xE4\xBD\xA0"},
      {"a trail byte that is ASCII", "\x83\x5C", TTextEncoding::Ansi, 932, "\xE3\x82\xBD"},
      {"a NUL is kept", "caf\xE9\0!"s, TTextEncoding::Ansi, kWesternEurope, "caf\xC3\xA9\0!"s},
      {"valid UTF-8 taken as 8-bit text", "\xC3\xA9", TTextEncoding::Ansi, kWesternEurope,
       "\xC3\x83\xC2\xA9"},
      {"code page 65001 reads UTF-8", "caf\xC3\xA9\xFF", TTextEncoding::Ansi, kUtf8CodePage,
       "caf\xC3\xA9" + kReplacement},
  };
  for (const auto& c : cases) ExpectDecodes(c);
}

TEST(TextEncoding, reads_bytes_a_code_page_cannot_read_as_replacement_characters_and_never_fails) {
  // Any code page a system lacks: ASCII stays, every other byte is U+FFFD.
  EXPECT_EQ(EightBitToUtf8("caf\xE9!", 12345), "caf" + kReplacement + "!");
  EXPECT_EQ(EightBitToUtf8("plain", 12345), "plain");
#ifndef _WIN32
  // Windows answers these with characters of its own; iconv, as here, refuses.
  EXPECT_EQ(EightBitToUtf8("a\x81z", kWesternEurope), "a" + kReplacement + "z");
  // In 932 the byte 82 begins a two-byte character, and here the text ends before the second byte.
  EXPECT_EQ(EightBitToUtf8("ab\x82", 932), "ab" + kReplacement);
  // A blank cannot be the second byte, so the lead byte alone is replaced and the blank is kept.
  // Swallowing both would lose a good character.
  EXPECT_EQ(EightBitToUtf8("\x82 a", 932), kReplacement + " a");
#endif
  // However broken, every byte leaves valid UTF-8.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (unsigned codePage : {874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u,
                            1257u, 1258u, kUtf8CodePage, 1u}) {
    EXPECT_TRUE(IsValidUtf8(EightBitToUtf8(all, codePage))) << codePage;
    // With the halves swapped, the high bytes come first and FF is followed by NUL, where in the
    // first order FF ended the text. A lead byte is thus tried both at the end and before ASCII.
    EXPECT_TRUE(IsValidUtf8(EightBitToUtf8(all.substr(128) + all.substr(0, 128), codePage))) << codePage;
  }
}

TEST(TextEncoding, says_when_decoding_would_give_the_bytes_back_as_they_are) {
  struct TCase {
    std::string bytes;
    TTextEncoding encoding;
    unsigned codePage;
    bool itself;
  };
  // A BOM makes the answer false because decoding drops it, though the rest is valid UTF-8. With
  // kUtf8CodePage, Ansi text is judged as UTF-8: C3 A9 stays as it is, a lone E9 does not.
  const TCase cases[] = {
      {"[00:01]plain", TTextEncoding::Ansi, kWesternEurope, true},
      {"[00:01]plain", TTextEncoding::Ansi, 932, true},
      {"caf\xE9", TTextEncoding::Ansi, kWesternEurope, false},
      {"caf\xC3\xA9", TTextEncoding::Utf8, kWesternEurope, true},
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9",
       TTextEncoding::Utf8, kWesternEurope, false},
      {"caf\xC3\xA9", TTextEncoding::Ansi, kUtf8CodePage, true},
      {"caf\xE9", TTextEncoding::Ansi, kUtf8CodePage, false},
      {"plain", TTextEncoding::Ansi, 12345, false},  // nobody knows what such a code page holds
      {"\xFF\xFEo\0"s, TTextEncoding::Utf16LE, kWesternEurope, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(DecodesToItself(c.bytes, c.encoding, c.codePage), c.itself)
        << Hex(c.bytes) << " " << c.codePage;
    // True is a promise that decoding changes nothing, so it is checked against the real result.
    // False promises nothing: "plain" in code page 12345 answers false, yet EightBitToUtf8 gives
    // it back unchanged.
    if (c.itself) EXPECT_EQ(DecodeToUtf8(c.bytes, c.encoding, c.codePage), c.bytes) << Hex(c.bytes);
  }
}

TEST(TextEncoding, decodes_utf16_in_both_byte_orders) {
  // A surrogate without its partner costs one replacement character, and the unit after it is
  // still read: D83D followed by b gives U+FFFD and b. With its partner, D83D DE00 is 0x10000 +
  // (0x3D << 10) + 0x200 = U+1F600, four bytes in UTF-8. The BOM is left out of the result, and
  // without one the byte order is the one the encoding names.
  const TDecodeCase cases[] = {
      {"LE with its BOM",
       "\xFF\xFE"
       "c\0a\0f\0\xE9\0"s,
       TTextEncoding::Utf16LE, kWesternEurope, "caf\xC3\xA9"},
      {"BE with its BOM", "\xFE\xFF\0c\0a\0f\0\xE9"s, TTextEncoding::Utf16BE, kWesternEurope, "caf\xC3\xA9"},
      {"LE without a BOM", "o\0k\0"s, TTextEncoding::Utf16LE, kWesternEurope, "ok"},
      {"a BOM alone", "\xFE\xFF", TTextEncoding::Utf16BE, kWesternEurope, ""},
      {"alef LE", "\xFF\xFE\xD0\x05", TTextEncoding::Utf16LE, kWesternEurope, "\xD7\x90"},
      {"shalom BE", "\xFE\xFF\x05\xE9\x05\xDC\x05\xD5\x05\xDD", TTextEncoding::Utf16BE, kWesternEurope,
       "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"an odd last byte is dropped",
       "\xFF\xFE"
       "a\0b\0c"s,
       TTextEncoding::Utf16LE, kWesternEurope, "ab"},
      {"a single byte is nothing", "a", TTextEncoding::Utf16BE, kWesternEurope, ""},
      {"a lone high surrogate in the middle",
       "a\0\x3D\xD8"
       "b\0"s,
       TTextEncoding::Utf16LE, kWesternEurope, "a" + kReplacement + "b"},
      {"a lone high surrogate at the end", "\0a\xD8\x3D"s, TTextEncoding::Utf16BE, kWesternEurope,
       "a" + kReplacement},
      {"a lone low surrogate", "\xDE\x00\0b"s, TTextEncoding::Utf16BE, kWesternEurope, kReplacement + "b"},
      {"two high surrogates", "\x3D\xD8\x3D\xD8"s, TTextEncoding::Utf16LE, kWesternEurope,
       kReplacement + kReplacement},
      {"a pair", "\x3D\xD8\x00\xDE"s, TTextEncoding::Utf16LE, kWesternEurope, "\xF0\x9F\x98\x80"},
      {"a NUL is kept", "a\0\0\0b\0"s, TTextEncoding::Utf16LE, kWesternEurope, "a\0b"s},
      {"CR LF", "\0\xE9\0\r\0\n"s, TTextEncoding::Utf16BE, kWesternEurope, "\xC3\xA9\r\n"},
  };
  for (const auto& c : cases) ExpectDecodes(c);
}

TEST(TextEncoding, gives_utf8_back_for_code_page_65001_with_only_invalid_bytes_replaced) {
  const std::string valid = "caf\xC3\xA9 \xD7\x90 \xF0\x9F\x8E\xB5";
  EXPECT_EQ(Utf8ToCodePage(valid, kUtf8CodePage), valid);
  // C3 A9 is kept. C0 and AF are replaced one by one, and the cut-off E2 82 as a whole, which
  // makes three replacement characters.
  EXPECT_EQ(Hex(Utf8ToCodePage("\xC3\xA9\xC0\xAF\xE2\x82", kUtf8CodePage)),
            Hex("\xC3\xA9" + kReplacement + kReplacement + kReplacement));
}

// Characters are counted, not bytes: the four bytes F0 9F 8E B5 give one question mark. C0 AF is
// no character, so its two bytes give one each.
TEST(TextEncoding, shows_every_non_ascii_character_as_a_question_mark_in_a_code_page_nobody_knows) {
  EXPECT_EQ(Utf8ToCodePage("caf\xC3\xA9 \xF0\x9F\x8E\xB5!", 12345), "caf? ?!");
  EXPECT_EQ(Utf8ToCodePage("a\xC0\xAF", 12345), "a??");
}

TEST(TextEncoding, converts_characters_a_code_page_lacks_to_a_question_mark_or_the_systems_best_fit) {
  // Neither build has anything like alef in Western European or e acute in Hebrew
  // Windows: these are '?' everywhere.
  EXPECT_EQ(Utf8ToCodePage("\xD7\x90!", kWesternEurope), "?!");
  EXPECT_EQ(Utf8ToCodePage("\xE3\x81\x82", kHebrew), "?");
  // A Latin letter with a macron: Windows gives the plain letter, iconv has no best fit.
#ifdef _WIN32
  EXPECT_EQ(Utf8ToCodePage("\xC4\x80", kWesternEurope), "A");
#else
  EXPECT_EQ(Utf8ToCodePage("\xC4\x80", kWesternEurope), "?");
#endif
}

TEST(TextEncoding, converts_text_longer_than_one_platform_piece_without_splitting_a_character) {
  // e acute straddles the seam between the first and the second piece.
  std::string text(kCodePagePieceBytes - 1, 'a');
  text +=
      "\xC3\xA9"
      "b";
  std::string got = Utf8ToCodePage(text, kWesternEurope);
  // The input is two bytes longer than a piece. The two bytes of e acute become one in 1252, which
  // leaves one more than a piece.
  ASSERT_EQ(got.size(), kCodePagePieceBytes + 1);
  EXPECT_EQ(got.substr(kCodePagePieceBytes - 2),
            "a\xE9"
            "b");
  // The first byte that is not an a has to stand right after the run of kCodePagePieceBytes - 1
  // letters, which shows that the seam neither lost nor doubled one.
  EXPECT_EQ(got.find_first_not_of('a'), kCodePagePieceBytes - 1);
}

TEST(TextEncoding, cuts_utf8_for_pieces_only_between_characters) {
  struct TCase {
    std::string text;
    std::size_t maxBytes, expected;
  };
  // The answer can be 0: the note needs four bytes, so a limit of 3 leaves nothing before it. Code
  // that walks a text by these cuts has to allow at least four bytes a piece, or it would stop
  // advancing. A limit past the end gives the text's own length, as 9 gives 3.
  const TCase cases[] = {
      {"a\xC3\xA9", 2, 1},         {"a\xC3\xA9", 3, 3},         {"a\xC3\xA9", 9, 3},
      {"\xF0\x9F\x8E\xB5x", 3, 0}, {"\xF0\x9F\x8E\xB5x", 4, 4}, {"ab", 1, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8CutAtOrBefore(c.text, c.maxBytes), c.expected) << Hex(c.text) << " at most " << c.maxBytes;
}

struct TID3v2Case {
  const char* what;
  // The number as a tag holds it, not a TTextEncoding, so rows can pass values such as 4 and 255
  // that stand for no encoding.
  std::uint8_t encoding;
  std::string bytes;
  unsigned codePage;
  std::string expected;
};

TEST(TextEncoding, reads_the_four_id3v2_text_encodings_and_nothing_for_any_other) {
  // Encoding 1 takes its byte order from the BOM and falls back to little-endian, while 2 is
  // big-endian without one. Invalid bytes under encoding 3 are not read again as 8-bit text: E9
  // gives U+FFFD there, but e acute under encoding 0 with 1252. An unknown number gives empty text
  // and not a guess.
  const TID3v2Case cases[] = {
      {"encoding 0 in Western European", 0, "caf\xE9", kWesternEurope, "caf\xC3\xA9"},
      {"encoding 0 as a Hebrew tagger wrote it", 0, "\xF9\xEC\xE5\xED", kHebrew,
       "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"encoding 0 NUL kept", 0, "a\0b"s, kWesternEurope, "a\0b"s},
      {"UTF-16 with an LE BOM", 1,
       "\xFF\xFE"
       "c\0a\0f\0\xE9\0"s,
       kWesternEurope, "caf\xC3\xA9"},
      {"UTF-16 with a BE BOM", 1, "\xFE\xFF\0c\0a\0f\0\xE9"s, kWesternEurope, "caf\xC3\xA9"},
      {"UTF-16 without a BOM is little-endian", 1, "\xD0\x05\xD1\x05"s, kWesternEurope, "\xD7\x90\xD7\x91"},
      {"UTF-16 with a BOM and an odd byte", 1,
       "\xFF\xFE"
       "a\0b"s,
       kWesternEurope, "a"},
      {"UTF-16BE", 2, "\x05\xD0\0!"s, kWesternEurope, "\xD7\x90!"},
      {"UTF-8", 3, "\xD7\x90\xD7\x91", kWesternEurope, "\xD7\x90\xD7\x91"},
      {"UTF-8 after a BOM", 3,
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       kWesternEurope, "caf\xC3\xA9"},
      {"UTF-8 that is not valid", 3, "caf\xE9", kWesternEurope, "caf" + kReplacement},
      {"encoding 4", 4, "caf\xE9", kWesternEurope, ""},
      {"encoding 255", 255, "caf\xE9", kWesternEurope, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(ID3v2TextToUtf8(c.encoding, c.bytes, c.codePage)), Hex(c.expected))
        << c.what << " (code page " << c.codePage << ")";
  }
}

#ifndef _WIN32
// On Windows this code page depends on the system's settings, so a fixed value can be expected in
// the other builds alone.
TEST(TextEncoding, takes_western_european_as_the_users_code_page_natively) {
  EXPECT_EQ(UserAnsiCodePage(), kWesternEurope);
}
#endif

}  // namespace

// Two-byte letters in runs, as Hebrew and Cyrillic lines hold them, beside the
// overlong and cut-off forms that look like them.
TEST(TextEncoding, tells_valid_utf8_from_broken_sequences_in_runs_of_two_byte_letters) {
  // C0 80 and C1 BF have the right bit pattern for two bytes, so a test of the top bits alone
  // would pass them. They spell 00 and 7F, which fit in one byte, and that makes them overlong. C2
  // 80 is U+0080 and DF BF is U+07FF, the two ends of the range. Most broken rows begin with whole
  // letters, so a check that takes letters in runs still has to notice where the run breaks.
  const struct {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"\xD7\xA9\xD7\x95\xD7\xA8\xD7\x94 12 \xD0\x96\xD0\xB8", true},
      {"\xC2\x80\xDF\xBF", true},                              // the first and last two-byte letters
      {"\xD7\xA9\xD7\x95\xC0\x80\xD7\xA9", false},             // an overlong NUL among letters
      {"\xD7\xA9\xD7\x95\xC1\xBF", false},                     // an overlong DEL
      {"\xD7\xA9\xD7\x95\xD7", false},                         // a letter cut off at the end
      {"\xD7\xA9\xD7 \xD7\x95", false},                        // a blank in place of the second byte
      {"\xD7\xA9\xD7\xD7\x95", false},                         // a lead byte in place of it
      {"\xD7\xA9\xE2\x80\x8F\xD7\x95\xF0\x9F\x8E\xB5", true},  // three- and four-byte characters between
      {"\xD7\xA9\xE2\x80\xD7\x95", false},                     // a three-byte character cut short
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << Hex(c.bytes);
}
