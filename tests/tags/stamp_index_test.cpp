// The stamps of today's lyric files: fractions, offsets, word stamps and the
// header lines that never show, beside the classic "[mm:ss]" form.
#include "tags/stamp_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "util/string_list.h"

namespace cantava {
namespace {

// One row of the table below. Rows that are not stamps leave the length out; it stays 0 and is not
// compared.
struct StampCase {
  const char* text;
  std::optional<std::int32_t> ms;  // absent: not a stamp
  std::size_t length = 0;
};

class ModernStampTable : public ::testing::TestWithParam<StampCase> {};
TEST_P(ModernStampTable, reads_minutes_seconds_and_a_fraction) {
  const StampCase& c = GetParam();
  std::optional<TParsedStamp> s = ParseModernStamp(c.text, 0);
  // This has to be an ASSERT: past it both values are present or both absent, so the early return
  // below also guards the dereference of the expected time.
  ASSERT_EQ(s.has_value(), c.ms.has_value()) << c.text;
  if (!s) return;
  EXPECT_EQ(s->ms, *c.ms) << c.text;
  // The length counts the brackets and stops at the closing one: 7 for "[00:12]x", so a caller can
  // go on at the "x".
  EXPECT_EQ(s->length, c.length) << c.text;
}
// Minutes take one to three digits, and seconds exactly two, which may pass 59: "[00:75]" is
// 75'000. A fraction after a point has one to three digits and is scaled by its length, so ".5"
// and ".50" are both 500 ms and ".505" is 505. After a colon two digits are hundredths:
// "[01:02:03]" is 62 s and 30 ms. A blank inside, a missing digit group or a missing closing
// bracket makes it no stamp.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModernStampTable,
    ::testing::Values(StampCase{"[00:12]x", 12'000, 7}, StampCase{"[0:12]", 12'000, 6},
                      StampCase{"[123:05]", 7'385'000, 8}, StampCase{"[00:75]", 75'000, 7},
                      StampCase{"[00:12.5]", 12'500, 9}, StampCase{"[00:12.50]", 12'500, 10},
                      StampCase{"[00:12.505]", 12'505, 11}, StampCase{"[01:02:03]", 62'030, 10},
                      StampCase{"[1234:05]", std::nullopt}, StampCase{"[00:1]", std::nullopt},
                      StampCase{"[00:12.5000]", std::nullopt}, StampCase{"[00:12:5]", std::nullopt},
                      StampCase{"[00:12.]", std::nullopt}, StampCase{"[ 00:12]", std::nullopt},
                      StampCase{"[00 :12]", std::nullopt}, StampCase{"[:12]", std::nullopt},
                      StampCase{"[00:12", std::nullopt}, StampCase{"[ti:Song]", std::nullopt},
                      StampCase{"", std::nullopt}));

// The second argument is where the stamp must begin: index 2 is the "<". The closing bracket has
// to match the kind asked for, and a start at the very end of the text gives no stamp instead of a
// read beyond it.
TEST(ModernStamp, a_word_stamp_uses_angle_brackets) {
  EXPECT_EQ(ParseModernStamp("a <00:01.20>b", 2, '<', '>')->ms, 1'200);
  EXPECT_FALSE(ParseModernStamp("a <00:01.20]b", 2, '<', '>'));
  EXPECT_FALSE(ParseModernStamp("[00:01]", 7)) << "past the end";
}

// Blanks may stand before the sign, between sign and number, and before the closing bracket. An
// empty number, a stray letter, a missing bracket or a longer tag name gives no value, which
// callers can tell from an offset of 0.
TEST(OffsetTag, is_signed_milliseconds_in_any_case_with_blanks) {
  EXPECT_EQ(ParseOffsetTag("[offset:500]"), 500);
  EXPECT_EQ(ParseOffsetTag("[OFFSET: -250 ]"), -250);
  EXPECT_EQ(ParseOffsetTag("[Offset:+ 100]"), 100);
  // 86'400'000 ms is 24 hours, the upper limit for an offset.
  EXPECT_EQ(ParseOffsetTag("[offset:99999999999]"), 86'400'000) << "clamped, not overflowed";
  EXPECT_FALSE(ParseOffsetTag("[offset:]"));
  EXPECT_FALSE(ParseOffsetTag("[offset:12a]"));
  EXPECT_FALSE(ParseOffsetTag("[offset:500"));
  EXPECT_FALSE(ParseOffsetTag("[offsets:1]"));
}

TEST(HeaderTagLines, never_show_and_the_offset_is_taken) {
  TStringList lines;
  for (const char* l :
       {"[al:Album]", "[00:01]One", "[By:Me]", "[au:Writer]", "[length: 03:20]", "[re:Tool]", "[ve:1.0]",
        "[offset:+300]", "[#comment", "[ti:Title]", "[ar:Band]", "Two", "[alt:kept]"})
    lines.Add(l);
  // The call both edits the list and returns the offset: eight of the thirteen lines go, in any
  // letter case, and the other five keep their order.
  EXPECT_EQ(TakeHeaderTagLines(lines), 300);
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < lines.Count(); ++i) kept.push_back(lines[i]);
  // Title and artist keep their meaning where they stand; "[alt:" is no header tag.
  EXPECT_EQ(kept, (std::vector<std::string>{"[00:01]One", "[ti:Title]", "[ar:Band]", "Two", "[alt:kept]"}));
  // Without an offset line the result is empty, not 0, and the list is left alone.
  TStringList none;
  none.Add("[00:01]One");
  EXPECT_FALSE(TakeHeaderTagLines(none).has_value());
  EXPECT_EQ(none.Count(), 1u);
}

// Copies the list into a vector so that a test can compare all lines in one EXPECT_EQ.
std::vector<std::string> Texts(const TStringList& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.Count(); ++i) out.push_back(lines[i]);
  return out;
}

TStringList Lines(std::initializer_list<const char*> texts) {
  TStringList lines;
  for (const char* t : texts) lines.Add(t);
  return lines;
}

// Each index entry is a time and the number of its line, sorted by time. The offset is subtracted:
// 20'250 - 500 gives 19'750. The line with two stamps gets two entries, 1'500 - 500 = 1'000 and
// 10'000 - 500 = 9'500. The line without a stamp gets none but stays in the list, so line numbers
// still match.
TEST(BuildStampIndex, modern_rules_read_fractions_in_any_order_and_apply_the_offset) {
  TStringList lines = Lines({"[00:20.25]Second", "[00:01.5][0:10]First", "[00:00.10]Zero", "plain [x]"});
  TStampIndex index;
  ASSERT_TRUE(BuildStampIndex(lines, &index, true, TStampRules{true, 500}));
  // 100 - 500 stays at 0; equal times keep their order.
  EXPECT_EQ(index, (TStampIndex{{0, 2}, {1'000, 1}, {9'500, 1}, {19'750, 0}}));
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"Second", "First", "Zero", "plain [x]"}));
}

TEST(BuildStampIndex, a_negative_offset_shows_lines_later) {
  TStringList lines = Lines({"[00:01.00]One"});
  TStampIndex index;
  // Subtracting -250 adds it: 1'000 + 250 = 1'250.
  BuildStampIndex(lines, &index, true, TStampRules{true, -250});
  EXPECT_EQ(index, (TStampIndex{{1'250, 0}}));
}

// A fraction makes the stamp unreadable under these rules, so that line gets no entry and keeps
// its full text even with strip on. The word stamp stays in the text too.
TEST(BuildStampIndex, classic_rules_take_only_whole_second_stamps) {
  TStringList lines = Lines({"[00:12.50]Fraction", "[00:03]Three <00:04.00>word"});
  TStampIndex index;
  ASSERT_TRUE(BuildStampIndex(lines, &index, true, TStampRules{}));
  EXPECT_EQ(index, (TStampIndex{{3'000, 1}}));
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"[00:12.50]Fraction", "Three <00:04.00>word"}));
}

TEST(BuildStampIndex, word_stamps_never_show_but_their_times_are_kept) {
  // Strip decides only whether the line stamp stays in the text. Word stamps are taken out both
  // ways, while "<bold>" is no time and is kept.
  for (bool strip : {true, false}) {
    TStringList lines = Lines({"[00:01.00]<00:01.00>Let <00:01.50>it <00:02.00>be", "<bold> words"});
    TStampIndex index;
    std::vector<TWordStamp> words;
    ASSERT_TRUE(BuildStampIndex(lines, &index, strip, TStampRules{true, 0}, &words));
    EXPECT_EQ(Texts(lines),
              (std::vector<std::string>{strip ? "Let it be" : "[00:01.00]Let it be", "<bold> words"}));
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1].line, 0);
    EXPECT_EQ(words[1].ms, 1'500);
    // The place is counted in the text behind the line stamp, so it is 4 with strip off too, where
    // the line still begins with "[00:01.00]".
    EXPECT_EQ(words[1].at, 4) << "its place in \"Let it be\"";
    EXPECT_EQ(index, (TStampIndex{{1'000, 0}}));
  }
}

// With no index to fill and no text to strip the call has nothing to deliver: it returns false
// although the line holds a valid stamp.
TEST(BuildStampIndex, without_an_index_and_without_strip_classic_rules_do_nothing) {
  TStringList lines = Lines({"[00:01]One"});
  EXPECT_FALSE(BuildStampIndex(lines, nullptr, false, TStampRules{}));
  EXPECT_EQ(lines[0], "[00:01]One");
}

}  // namespace
}  // namespace cantava
