#include "versapen/code_page_text.h"

#include <gtest/gtest.h>

using namespace cantava;

namespace {

const std::string kShir = "\xD7\xA9\xD7\x99\xD7\xA8";   // Hebrew "shir"
const std::string kTokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";  // "Tokyo" in kanji

// The system's code page when it has every character exactly, UTF-8 when
// one is missing, when it is asked for, or when no code page can be used.
TEST(SaveEncoding, the_code_page_when_it_holds_every_character_else_utf8) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    unsigned codePage;
    bool forceUtf8;
    bool utf8;
    std::vector<std::string> bytes;
  } cases[] = {
      {"plain ASCII", {"Hello [00:01.00]"}, 1252, false, false, {"Hello [00:01.00]"}},
      {"accents and the euro in 1252",
       {"Caf\xC3\xA9 \xE2\x82\xAC"
        "5"},
       1252,
       false,
       false,
       {"Caf\xE9 \x80"
        "5"}},
      {"Hebrew is not in 1252", {kShir}, 1252, false, true, {kShir}},
      {"Hebrew is in 1255", {kShir}, 1255, false, false, {"\xF9\xE9\xF8"}},
      {"Hebrew with kanji fits no code page",
       {kShir + " " + kTokyo},
       1255,
       false,
       true,
       {kShir + " " + kTokyo}},
      {"kanji in 932", {kTokyo}, 932, false, false, {"\x93\x8C\x8B\x9E"}},
      {"Cyrillic in 1251", {"\xD0\x9C\xD0\xB8\xD1\x80"}, 1251, false, false, {"\xCC\xE8\xF0"}},
      // A best fit ('a' for a-macron) would lose the letter: UTF-8 keeps it.
      {"no best fit", {"T\xC4\x81ne"}, 1252, false, true, {"T\xC4\x81ne"}},
      {"UTF-8 asked for", {"Caf\xC3\xA9"}, 1252, true, true, {"Caf\xC3\xA9"}},
      {"the system's code page is UTF-8", {"Caf\xC3\xA9"}, 65001, false, true, {"Caf\xC3\xA9"}},
      {"a code page the system lacks", {"Caf\xC3\xA9"}, 59999, false, true, {"Caf\xC3\xA9"}},
      // One text that does not fit takes the others to UTF-8 with it.
      {"saved together", {"Caf\xC3\xA9", kShir, "plain"}, 1252, false, true, {"Caf\xC3\xA9", kShir, "plain"}},
      {"together in the code page",
       {"Caf\xC3\xA9", "", "plain"},
       1252,
       false,
       false,
       {"Caf\xE9", "", "plain"}},
  };
  for (const Case& c : cases) {
    const TSavedTexts saved = EncodeForSaving(c.texts, c.codePage, c.forceUtf8);
    EXPECT_EQ(saved.utf8, c.utf8) << c.name;
    EXPECT_EQ(saved.bytes, c.bytes) << c.name;
  }
}

TEST(SaveEncoding, text_read_in_the_code_page_comes_back_as_the_same_utf8) {
  for (const auto& [utf8, codePage] : std::vector<std::pair<std::string, unsigned>>{
           {"Caf\xC3\xA9 \xE2\x82\xAC", 1252}, {kShir, 1255}, {kTokyo, 932}}) {
    const std::optional<std::string> bytes = Utf8ToCodePageExactly(utf8, codePage);
    ASSERT_TRUE(bytes.has_value()) << codePage;
    EXPECT_EQ(CodePageToUtf8(*bytes, codePage), utf8) << codePage;
    // Bytes of unknown origin: valid multi-byte UTF-8 stays as it is.
    EXPECT_EQ(AnyTextToUtf8(utf8, codePage), utf8) << codePage;
    EXPECT_EQ(AnyTextToUtf8(*bytes, codePage), utf8) << codePage;
  }
}

}  // namespace
