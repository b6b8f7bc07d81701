// Hebrew files in visual order: how they are recognised by their final
// letters, and how a line is turned back to the order it is read in.
#include "util/visual_order.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "util/string_list.h"
#include "util/text_encoding.h"

namespace cantava {
namespace {

// Lines of a song in logical order; each word that ends in a final letter
// (ם ך ן ץ ף) holds it at its end.
const std::vector<std::string> kLogicalSong = {
    "שלום לכם חברים",     // three finals
    "אני הולך אל הים",    // two
    "כל הלילה אני חולם",  // one
    "על הדרך הארוכה",     // one
    "אין לי ארץ אחרת",    // two
    "הלב שלי עף רחוק",    // one
};

// The characters of a line of Hebrew letters and blanks in the opposite
// order: the line as a visual-order file stores it.
std::string Reversed(std::string_view utf8) {
  // Utf8CodePointAt moves pos past one character, and the bytes from start to pos are kept as one
  // piece. Turning pieces rather than bytes keeps the two-byte Hebrew letters valid. Points,
  // digits and brackets get no special care, so a point would land before its letter; lines with
  // those are written out by hand in the tables below.
  std::vector<std::string> chars;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    Utf8CodePointAt(utf8, pos);
    chars.emplace_back(utf8.substr(start, pos - start));
  }
  std::string out;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
  return out;
}

std::vector<std::string> Visual(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(Reversed(l));
  return out;
}

// The views point into the strings of lines, which must outlive them.
std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

// A final letter belongs at the end of a word, so one at the start hints at reversed text. Both
// places are counted separately, and a line with any ill-formed byte adds nothing, not even for
// the good words ahead of the fault.
TEST(FinalLetters, count_by_their_place_in_words_of_two_letters_or_more) {
  struct TCase {
    const char* what;
    std::string text;
    int atStart, atEnd;
  } cases[] = {
      {"at the end of a word", "שלום", 0, 1},
      {"at the start of a reversed word", "םולש", 1, 0},
      {"a final letter alone is no word", "ם ך", 0, 0},
      {"in the middle counts nowhere", "ממםממ", 0, 0},
      {"points inside a word do not break it", "שָׁלוֹם", 0, 1},
      {"punctuation ends a word", "לחם, ארץ.", 0, 2},
      {"Latin and digits count nothing", "Hello 123", 0, 0},
      {"ill-formed text counts nothing", "\xD7\x9D\xD7\x95\xFF", 0, 0},
      {"nor do the whole words before the fault", "םולש םולש \xFF", 0, 0},
      {"an overlong blank after the words", "םולש םולש\xC0\xA0", 0, 0},
      {"a letter cut off at the end", "םולש םולש \xD7", 0, 0},
      {"a stray second byte", "םולש \x9D םולש", 0, 0},
      {"a surrogate written out", "םולש \xED\xA0\x80", 0, 0},
      {"three-byte marks and signs are read whole", "םולש\xE2\x80\x8F םולש \xE2\x82\xAA", 2, 0},
  };
  for (const TCase& c : cases) {
    TFinalLetterCounts counts;
    CountFinalLetters(c.text, counts);
    EXPECT_EQ(counts.atWordStart, c.atStart) << c.what;
    EXPECT_EQ(counts.atWordEnd, c.atEnd) << c.what;
    // Counts add up over the lines of a file, a faulty line leaving them as they were.
    TFinalLetterCounts running{3, 4};
    // Starting from 3 and 4 shows that the counts are added to and not overwritten: "לחם, ארץ."
    // brings them to 3 and 6, an ill-formed line leaves 3 and 4.
    CountFinalLetters(c.text, running);
    EXPECT_EQ(running.atWordStart, 3 + c.atStart) << c.what;
    EXPECT_EQ(running.atWordEnd, 4 + c.atEnd) << c.what;
  }
}

TEST(VisualOrder, is_found_only_on_clear_evidence) {
  // The first three lines are reversed and the last three are not. That puts 3+2+1 = 6 final
  // letters at word starts against 1+2+1 = 4 at word ends: a majority, yet not clear enough to
  // turn the file.
  std::vector<std::string> mixed = Visual({kLogicalSong.begin(), kLogicalSong.begin() + 3});
  mixed.insert(mixed.end(), kLogicalSong.begin() + 3, kLogicalSong.end());
  struct TCase {
    const char* what;
    std::vector<std::string> lines;
    bool visual;
  } cases[] = {
      {"a song in logical order stays", kLogicalSong, false},
      {"the same song stored reversed is visual", Visual(kLogicalSong), true},
      {"visual with stamps and English lines between",
       {"[00:01.00]" + Reversed(kLogicalSong[0]), "[00:03.00]Chorus",
        "[00:05.00]" + Reversed(kLogicalSong[1]), "[00:07.00]" + Reversed(kLogicalSong[4])},
       true},
      {"too few final letters to tell", Visual({kLogicalSong[0]}), false},
      {"half of one way and half of the other stays", mixed, false},
      {"a file without Hebrew stays", {"[00:01]Hello", "[00:02]World"}, false},
      {"nothing at all stays", {}, false},
  };
  for (const TCase& c : cases) EXPECT_EQ(IsVisualOrder(Views(c.lines)), c.visual) << c.what;
}

// Turning is more than reversing characters. Runs of Latin letters or digits change place but keep
// their inner order, so 1999 does not become 9991. The colon inside 12:30 belongs to the number,
// while the one beside the Hebrew word moves with that word. A reversed bracket would face the
// wrong way and is swapped for its partner, and points still follow their own letter.
TEST(VisualOrder, a_line_turns_to_the_order_it_is_read_in) {
  struct TCase {
    const char* what;
    std::string visual, logical;
  } cases[] = {
      {"Hebrew letters reverse", "םולש", "שלום"},
      {"an English word and a number keep their own order", "hello, 123 םולש", "שלום hello, 123"},
      {"a year between Hebrew words", "היה 1999 תנשב", "בשנת 1999 היה"},
      {"a time with its colon", "12:30 :ןמז", "זמן: 12:30"},
      {"brackets are mirrored", "(םולש) רמא", "אמר (שלום)"},
      {"a mark on a bracket stays with it", "(\u05B9םולש)", "(שלום)\u05B9"},
      {"brackets inside English stay", "hello (world) םולש", "שלום hello (world)"},
      {"brackets around English take the Hebrew side", "(hello world) םולש", "שלום (hello world)"},
      {"points stay with their letters", "םו\u05B9לש\u05C1\u05B8", "ש\u05C1\u05B8לו\u05B9ם"},
      {"a stamp at the start stays in front", "[00:12.34]םולש", "[00:12.34]שלום"},
      {"several stamps stay in front", "[00:10][00:40]םולש", "[00:10][00:40]שלום"},
      {"English alone is unchanged", "Hello (World) 42", "Hello (World) 42"},
      {"an empty line stays empty", "", ""},
      {"ill-formed text is given back as it is", "\xD7\x9D\xFF", "\xD7\x9D\xFF"},
  };
  for (const TCase& c : cases) EXPECT_EQ(VisualToLogical(c.visual), c.logical) << c.what;
}

TEST(VisualOrder, a_reversed_song_comes_back_line_for_line) {
  // The song holds only letters and blanks, so plain reversal is a true visual form of it and must
  // be undone exactly.
  for (const std::string& line : kLogicalSong) EXPECT_EQ(VisualToLogical(Reversed(line)), line);
}

TEST(VisualOrder, the_lists_of_a_file_turn_together_or_not_at_all) {
  TStringList lyrics, info;
  for (const std::string& l : Visual(kLogicalSong)) lyrics.Add("[00:01]" + l);
  lyrics.Add("[00:09]Instrumental");
  // This line has just two final letters, fewer than the three found too few above; it is turned
  // because the lyrics give the evidence for both lists.
  info.Add(Reversed("מילים ולחן"));
  ASSERT_TRUE(TurnVisualOrderToLogical(lyrics, &info));
  for (std::size_t i = 0; i < kLogicalSong.size(); ++i) EXPECT_EQ(lyrics[i], "[00:01]" + kLogicalSong[i]);
  // The loop covers only the song's lines; the English line added after them must come through
  // unchanged.
  EXPECT_EQ(lyrics[kLogicalSong.size()], "[00:09]Instrumental");
  EXPECT_EQ(info[0], "מילים ולחן");

  TStringList logical;
  for (const std::string& l : kLogicalSong) logical.Add(l);
  // The second list is optional, and the false answer goes with a list left as it was.
  EXPECT_FALSE(TurnVisualOrderToLogical(logical, nullptr));
  for (std::size_t i = 0; i < kLogicalSong.size(); ++i) EXPECT_EQ(logical[i], kLogicalSong[i]);
}

}  // namespace
}  // namespace cantava
