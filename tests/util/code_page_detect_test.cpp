// Which code page older 8-bit text was written in, judged from a few lines of
// lyrics in each script, made from UTF-8 by the platform's own conversion.
#include "util/code_page_detect.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "util/text_encoding.h"

using namespace cantava;

namespace {

struct TLyricsInScript {
  const char* what;
  const char* utf8;
  unsigned codePage;
};

// A few lines of song each, as a tagger or editor of their time saved them.
const TLyricsInScript kLyrics[] = {
    {"Hebrew", "אני אוהב אותך\nכל הלילה ועד הבוקר\nשלום לך ילדה", 1255},
    {"Russian", "Я помню чудное мгновенье:\nПередо мной явилась ты,\nКак мимолетное виденье", 1251},
    {"Greek", "Σε γνωρίζω από την κόψη\nτου σπαθιού την τρομερή\nσε γνωρίζω από την όψη", 1253},
    {"Polish",
     "Jeszcze Polska nie zginęła,\nKiedy my żyjemy.\nCo nam obca przemoc wzięła,\nSzablą odbierzemy.", 1250},
    {"Turkish",
     "Korkma, sönmez bu şafaklarda yüzen al sancak;\nSönmeden yurdumun üstünde tüten en son ocak.\n"
     "O benim milletimin yıldızıdır, parlayacak;",
     1254},
    {"Arabic", "أنا أحبك يا حبيبي\nفي الليل والنهار\nقلبي معك دائما", 1256},
    // Vietnamese as code page 1258 holds it: the tone marks as combining
    // characters after the letters that carry them.
    {"Vietnamese",
     "Vi\xC3\xAA\xCC\xA3t Nam \xC4\x91\xC3\xA2\xCC\x81t n\xC6\xB0\xC6\xA1\xCC\x81"
     "c ta \xC6\xA1i\nM\xC3\xAAnh m\xC3\xB4ng bi\xC3\xAA\xCC\x89n lu\xCC\x81"
     "a \xC4\x91\xC3\xA2u tr\xC6\xA1\xCC\x80i \xC4\x91"
     "e\xCC\xA3p h\xC6\xA1n\nCa\xCC\x81nh co\xCC\x80 bay la\xCC\x89 r\xC3\xA2\xCC\xA3p r\xC6\xA1\xCC\x80n",
     1258},
    {"Thai", "ฉันรักเธอมากกว่าสิ่งใด\nคืนนี้ดาวสวยงาม\nเพลงนี้ร้องให้เธอ", 874},
    {"Japanese", "君が代は千代に八千代に\nさざれ石の巌となりて\n苔のむすまで", 932},
    {"Chinese in GBK", "月亮代表我的心\n你问我爱你有多深\n我爱你有几分", 936},
    {"Korean", "아리랑 아리랑 아라리요\n아리랑 고개로 넘어간다\n나를 버리고 가시는 님은", 949},
    {"Chinese in Big5", "月亮代表我的心\n你問我愛你有多深\n我愛你有幾分", 950},
    {"Western", "Où es-tu? Je t'aime, ma chérie.\nDer Bär läuft über die Straße.\n¿Dónde está el niño?",
     1252},
};

std::string Bytes(const TLyricsInScript& l) {
  return Utf8ToCodePage(l.utf8, l.codePage);
}

TEST(CodePageDetection, finds_the_code_page_of_a_few_lines_in_each_script_on_a_western_system) {
  for (const TLyricsInScript& l : kLyrics) {
    const std::string bytes = Bytes(l);
    ASSERT_FALSE(IsUtf8WithMultiByte(bytes)) << l.what;
    EXPECT_EQ(DetectCodePage(bytes, 1252), l.codePage) << l.what;
  }
}

TEST(CodePageDetection, finds_them_on_a_system_of_any_other_script_as_well) {
  for (const TLyricsInScript& l : kLyrics) {
    if (l.codePage == 1252) continue;  // Western text: the next test
    for (unsigned system : {1255u, 1251u, 932u, 936u, 874u, 1256u})
      EXPECT_EQ(DetectCodePage(Bytes(l), system), l.codePage) << l.what << " on a " << system << " system";
  }
}

TEST(CodePageDetection, reads_western_text_in_the_system_code_page_where_that_reads_it_as_well) {
  const std::string western = Bytes(kLyrics[std::size(kLyrics) - 1]);
  // Turkish and Vietnamese Windows hold these letters where Western Windows
  // does; Central European and Baltic ones read them as letters too.
  for (unsigned system : {1252u, 1254u, 1258u, 1250u, 1257u})
    EXPECT_EQ(DetectCodePage(western, system), system);
  // Where the system's script makes nonsense of them, Western European is clear.
  for (unsigned system : {1255u, 1251u, 1253u, 1256u, 874u, 932u, 936u, 949u, 950u})
    EXPECT_EQ(DetectCodePage(western, system), 1252u) << "on a " << system << " system";
}

TEST(CodePageDetection, takes_english_with_typographic_apostrophes_and_quotes_for_no_east_asian_text) {
  // In Shift-JIS "n’t" is a letter, a kanji and a letter: English lyrics
  // are full of them.
  std::string english;
  for (int i = 0; i < 30; ++i)
    english += Utf8ToCodePage(
        "I don’t know why you’re leaving, it’s over\nShe said “hello” — and I’m gone…\n", 1252);
  for (unsigned system : {1252u, 1255u, 1251u, 932u, 936u, 949u, 950u}) {
    const unsigned detected = DetectCodePage(english, system);
    // Every 8-bit code page holds this punctuation where 1252 does.
    EXPECT_TRUE(detected == system || detected == 1252u) << "on a " << system << " system";
    EXPECT_NE(detected, 932u) << "on a " << system << " system";
    if (system >= 932 && system <= 950) EXPECT_EQ(detected, 1252u) << "on a " << system << " system";
  }
}

TEST(CodePageDetection, decodes_what_it_detected_to_the_text_that_was_written) {
  for (const TLyricsInScript& l : kLyrics) {
#ifndef _WIN32
    // iconv joins a letter and its combining tone mark into one character.
    if (l.codePage == 1258) continue;
#endif
    const std::string bytes = Bytes(l);
    EXPECT_EQ(EightBitToUtf8(bytes, DetectCodePage(bytes, 1252)), l.utf8) << l.what;
  }
}

TEST(CodePageDetection, keeps_the_system_code_page_for_ascii_and_for_text_too_short_to_tell) {
  struct TCase {
    std::string_view text;
    std::vector<unsigned> systems;
  };
  const std::vector<unsigned> eightBit = {1252, 1255, 1251, 1253, 1250};
  const TCase cases[] = {
      {"", {1252, 1255, 932, 949}},
      {"Plain words [00:12.50] and <00:13.00> stamps", {1252, 1255, 1251, 932, 936, 949, 950}},
      {"Caf\xE9", eightBit},                   // e acute, or yod, or Cyrillic short i
      {"\xE9", eightBit},                      // one letter alone
      {"na\xEFve \xA9 2004", eightBit},        // two bytes
      {"\xC0\xC1", eightBit},                  // two capitals, or a Hebrew point, or half a character
      {"\xE0\xE1\xE2", eightBit},              // three lower-case letters of many scripts
      {"\x93quoted\x94 \x85 \x96", eightBit},  // Western punctuation
      {"\xB0\xA1", {949, 936, 950}},           // one character of each, or two half-width katakana
      {"\x82\xA0", {932}},                     // one hiragana letter
  };
  for (const TCase& c : cases)
    for (unsigned system : c.systems)
      EXPECT_EQ(DetectCodePage(c.text, system), system)
          << "\"" << c.text << "\" on a " << system << " system";
}

TEST(CodePageDetection, weighs_the_fields_of_one_tag_together) {
  // A title, an artist and an album, each a word or two of Hebrew: too little
  // alone, clear together.
  const std::string title = Utf8ToCodePage("שיר", 1255), artist = Utf8ToCodePage("להקה", 1255),
                    album = Utf8ToCodePage("אלבום ראשון", 1255), lyrics = Utf8ToCodePage("שלום לכולם", 1255);
  EXPECT_EQ(DetectCodePage(title, 1252), 1252u);
  const std::vector<std::string_view> fields = {title, artist, album, lyrics};
  EXPECT_EQ(DetectCodePage(fields, 1252), 1255u);
  // ASCII fields add nothing either way.
  const std::vector<std::string_view> withAscii = {"Song", title, "Band", artist, album, "", lyrics};
  EXPECT_EQ(DetectCodePage(withAscii, 1252), 1255u);
  EXPECT_EQ(DetectCodePage(std::vector<std::string_view>{"Song", "Band"}, 1255), 1255u);
}

TEST(CodePageDetection, takes_only_the_start_of_a_long_text_as_evidence) {
  // The same Russian lines over and over: the score stops growing once the
  // evidence limit is reached, and the decision stays.
  std::string russian = Bytes(kLyrics[1]) + "\n";
  std::string longText;
  while (longText.size() < 4 * kDetectionBytesLimit) longText += russian;
  std::string longer = longText + longText;
  EXPECT_EQ(CodePageScore(longText, 1251), CodePageScore(longer, 1251));
  EXPECT_EQ(DetectCodePage(longer, 1252), 1251u);
  // A system code page the judge does not know reads as neither good nor bad.
  EXPECT_EQ(CodePageScore(longText, 437), 0);
  EXPECT_EQ(DetectCodePage(longText, 437), 1251u);
  EXPECT_EQ(DetectCodePage("Caf\xE9", 437), 437u);
}

TEST(CodePageDetection, names_the_code_pages_a_user_may_choose) {
  for (unsigned codePage :
       {1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u, 874u, 932u, 936u, 949u, 950u})
    EXPECT_TRUE(IsOlderFileCodePage(codePage)) << codePage;
  for (unsigned codePage : {0u, 437u, 1249u, 1259u, 65001u, 54936u})
    EXPECT_FALSE(IsOlderFileCodePage(codePage));
}

}  // namespace
