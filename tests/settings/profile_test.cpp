// The settings file reader and writer. The same cases run natively against our
// own reader and under Wine against the system's private-profile functions, so
// they show that the two agree wherever the settings depend on it.
#include "settings/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "support/settings_file.h"
#include "support/test_paths.h"

using namespace cantava;
using cantava::test::LinesOf;
using cantava::test::ReadWholeFile;
using cantava::test::Shown;
using cantava::test::TTempDir;

namespace {

// The value is pasted raw behind "K=", so blanks, tabs and quotes reach the reader just as a file
// would hold them. An expected 77 means the default was taken, because the test passes 77 as its
// default; "abc" is present but begins with no digit and gives 0.
struct TIntCase {
  const char* value;
  std::int32_t expected;
};
void PrintTo(const TIntCase& c, std::ostream* os) {
  *os << Shown(c.value);
}

class ProfileReadInt : public ::testing::TestWithParam<TIntCase> {};

TEST_P(ProfileReadInt, reads_the_number_a_value_begins_with) {
  TTempDir dir;
  std::string file = dir.Write("p.ini", std::string("[Lyrics]\r\nK=") + GetParam().value + "\r\n");
  TProfileSection profile(file, "Lyrics");
  EXPECT_EQ(profile.ReadInt("K", 77), GetParam().expected) << "value [" << GetParam().value << "]";
}

// A pair of matching quotes is taken off before the number is read, while the lone quote in front
// of 7 stays and makes the result 0. Wrapping is modulo 2^32: 4294967301 - 4294967296 = 5. The
// last value is first cut to 12345678901234567890123456789, which modulo 2^32 is 1849262357. 0o17
// is 1 * 8 + 7 = 15, but 0X10 stops at the upper-case X and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileReadInt,
    ::testing::Values(TIntCase{"12", 12}, TIntCase{"12abc", 12}, TIntCase{"abc", 0}, TIntCase{"  7  ", 7},
                      TIntCase{"\t9\t", 9}, TIntCase{"+5", 5}, TIntCase{"- 5", 0}, TIntCase{"1 2", 1},
                      TIntCase{"-2147483643", -2147483643}, TIntCase{"-2147483648", INT32_MIN},
                      TIntCase{"2147483647", INT32_MAX},
                      // Past 32 bits the number wraps around.
                      TIntCase{"4294967301", 5}, TIntCase{"\"5\"", 5}, TIntCase{"'6'", 6}, TIntCase{"\"7", 0},
                      // An empty value counts as missing.
                      TIntCase{"", 77}, TIntCase{"\"\"", 77}, TIntCase{"0x10", 16}, TIntCase{"-0x10", -16},
                      TIntCase{"0X10", 0}, TIntCase{"0b101", 5}, TIntCase{"0o17", 15},
                      // Only the first 29 characters count.
                      TIntCase{"12345678901234567890123456789012345", 1849262357}));

struct TStringCase {
  const char* file;
  const char* section;
  const char* key;
  const char* expected;
};
void PrintTo(const TStringCase& c, std::ostream* os) {
  *os << Shown(c.file) << " : " << Shown(c.key);
}

class ProfileReadString : public ::testing::TestWithParam<TStringCase> {};

// The default "DEF" keeps a missing key apart from one with an empty value: "K=" gives "", not
// "DEF". The limit of 255 is longer than any value here, so no case is cut.
TEST_P(ProfileReadString, finds_the_value_as_the_system_does) {
  TTempDir dir;
  const TStringCase& c = GetParam();
  std::string file = dir.Write("p.ini", c.file);
  TProfileSection profile(file, c.section);
  EXPECT_EQ(profile.ReadString(c.key, "DEF", 255).str(), c.expected) << "file [" << c.file << "]";
}

// A header ends at the last bracket of its line: [Ly]rics] names "Ly]rics", and [Lyrics]x] names
// "Lyrics]x", so a search for "Lyrics" misses it. Text behind that last bracket is ignored, as in
// [Lyrics]x. Only the outer pair of quotes goes, and quotes that do not match are left in. The
// first "=" splits a line, hence 1=2 as a value, and of two lines with the same key the first
// wins.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReadString,
    ::testing::Values(TStringCase{"[lyrics]\nk=1\n", "Lyrics", "K", "1"},
                      TStringCase{"[LYRICS]\r\nSCREEN_X=1\r\n", "Lyrics", "Screen_x", "1"},
                      TStringCase{"[ Lyrics ]\nK=2\n", "Lyrics", "K", "2"},
                      TStringCase{"  [Lyrics]\n  K  =  3  \n", "Lyrics", "K", "3"},
                      TStringCase{"[Lyrics]\n K = v \n", "  Lyrics  ", "  k  ", "v"},
                      TStringCase{"[Lyrics]\rK=4\r", "Lyrics", "K", "4"},
                      TStringCase{"[Lyrics]\nK=\"  x  \"\n", "Lyrics", "K", "  x  "},
                      TStringCase{"[Lyrics]\nK=\"'8'\"\n", "Lyrics", "K", "'8'"},
                      TStringCase{"[Lyrics]\nK='a\"\n", "Lyrics", "K", "'a\""},
                      TStringCase{"[Lyrics]\nK=\"\n", "Lyrics", "K", "\""},
                      TStringCase{"[Lyrics]\nK=1=2\n", "Lyrics", "K", "1=2"},
                      TStringCase{"[Lyrics]\nK=15\x1a\n", "Lyrics", "K", "15"},
                      TStringCase{"[Lyrics]\nK=7\nK=8\n", "Lyrics", "K", "7"},
                      TStringCase{"[Lyrics]\nK=\n", "Lyrics", "K", ""},
                      TStringCase{"\xEF\xBB\xBF[Lyrics]\nK=9\n", "Lyrics", "K", "9"},
                      TStringCase{"[Lyrics]x\nK=11\n", "Lyrics", "K", "11"},
                      TStringCase{"[Ly]rics]\nK=12\n", "Ly]rics", "K", "12"},
                      TStringCase{"[Lyrics]\n;K=13\n", "Lyrics", ";K", "13"},
                      // Missing: the default.
                      TStringCase{"[Other]\nK=1\n", "Lyrics", "K", "DEF"},
                      TStringCase{"[Lyrics]\nJ=1\n[Other]\nK=1\n", "Lyrics", "K", "DEF"},
                      TStringCase{"K=14\n[Lyrics]\n", "Lyrics", "K", "DEF"},
                      TStringCase{"[Lyrics\nK=10\n", "Lyrics", "K", "DEF"},
                      TStringCase{"[Lyrics]x]\nK=1\n", "Lyrics", "K", "DEF"},
                      // Only the first section of a name counts, and a key line without "="
                      // hides the lines of the same key after it.
                      TStringCase{"[Lyrics]\nA=1\n[Lyrics]\nK=6\n", "Lyrics", "K", "DEF"},
                      TStringCase{"[Lyrics]\nK\nK=5\n", "Lyrics", "K", "DEF"}));

TEST(Profile, a_missing_file_gives_the_defaults) {
  TTempDir dir;
  TProfileSection profile(dir.File("none.ini"), "Lyrics");
  EXPECT_EQ(profile.ReadInt("K", -3), -3);
  EXPECT_EQ(profile.ReadString("K", "fallback", 255), "fallback");
  TProfileSection inMissingFolder(dir.File("no-such-folder") + "/none.ini", "Lyrics");
  EXPECT_EQ(inMissingFolder.ReadInt("K", 4), 4);
}

// What counts is a key line inside the named section, not its value: "K=" with nothing behind it
// is enough, while keys of other sections, or keys before the first header, are not.
TEST(Profile, knows_whether_the_section_holds_keys) {
  struct Case {
    const char* file;
    bool holds;
  };
  const Case cases[] = {
      {"[Lyrics]\r\nScreen_x=5\r\n", true},
      {"[Other]\r\nA=1\r\n[lyrics]\r\nK=\r\n", true},  // any case, an empty value
      {"[Winamp]\r\nA=1\r\n", false},                  // other plug-ins' settings only
      {"[Lyrics]\r\n\r\n[Other]\r\nA=1\r\n", false},   // the section without keys
      {"A=1\r\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    std::string file = dir.Write("plugin.ini", c.file);
    EXPECT_EQ(TProfileSection(file, "Lyrics").HasKeys(), c.holds) << Shown(c.file);
  }
  TTempDir dir;
  EXPECT_FALSE(TProfileSection(dir.File("none.ini"), "Lyrics").HasKeys());
}

TEST(Profile, an_empty_file_name_names_no_file) {
  TProfileSection profile("", "Lyrics");
  // The write comes before the reads, so that they would show a "1" that had landed in some file
  // after all.
  EXPECT_FALSE(profile.WriteString("K", "1"));
  EXPECT_EQ(profile.ReadInt("K", 7), 7);
  EXPECT_EQ(profile.ReadString("K", "def", 255), "def");
  EXPECT_FALSE(profile.HasKeys());
}

TEST(Profile, a_long_value_is_cut_to_the_length_asked_for) {
  TTempDir dir;
  std::string file =
      dir.Write("p.ini", "[Lyrics]\nK=abcdefghij\nQ=\"abcdefghij\"\nL=" + std::string(400, 'x') + "\n");
  TProfileSection profile(file, "Lyrics");
  // The lengths lie on both sides of the value's 10 characters, with 0 as the edge. Quotes are
  // taken off before the cut: for n = 5 the quoted line gives abcde, not a quote and four letters.
  for (std::size_t n : {0u, 1u, 5u, 9u, 10u, 11u, 20u}) {
    std::string whole = "abcdefghij";
    std::string expected = whole.substr(0, n);
    EXPECT_EQ(profile.ReadString("K", "", n).str(), expected) << n;
    EXPECT_EQ(profile.ReadString("Q", "", n).str(), expected) << "quoted, " << n;
  }
  // 255 characters is the ceiling whatever the caller asks for: 400 are in the file, 300 are
  // wanted, 255 come back.
  EXPECT_EQ(profile.ReadString("L", "", 300).str(), std::string(255, 'x'));
}

TEST(Profile, writing_keeps_the_other_sections_and_keys_of_the_file) {
  TTempDir dir;
  std::string file = dir.Write("p.ini",
                               "; top comment\r\n[Other]\r\nA=1\r\n\r\n[Lyrics]\r\nX=old\r\nW=keep\r\n\r\n"
                               "[Third]\r\nB=2\r\n");
  TProfileSection profile(file, "Lyrics");
  EXPECT_TRUE(profile.WriteString("X", "new"));
  EXPECT_TRUE(profile.WriteString("Y", "added"));

  // X is replaced where it stands, and the new key Y goes behind the last key of its own section,
  // not to the end of the file, where it would belong to [Third].
  std::vector<std::string> expected = {"; top comment", "[Other]", "A=1",     "[Lyrics]", "X=new",
                                       "W=keep",        "Y=added", "[Third]", "B=2"};
  EXPECT_EQ(LinesOf(ReadWholeFile(file)), expected);
  EXPECT_EQ(TProfileSection(file, "Other").ReadInt("A", 0), 1);
  EXPECT_EQ(TProfileSection(file, "Third").ReadInt("B", 0), 2);
  EXPECT_EQ(TProfileSection(file, "Third").ReadInt("Y", 0), 0);
}

TEST(Profile, writing_matches_names_without_regard_to_case_and_keeps_the_file_s_spelling) {
  TTempDir dir;
  std::string file = dir.Write("p.ini", "[lyrics]\nx=old\n");
  TProfileSection profile(file, "LYRICS");
  // The existing line keeps its lower-case x and only its value changes; Q has no line yet, so it
  // takes the caller's spelling.
  EXPECT_TRUE(profile.WriteString("X", "2"));
  EXPECT_TRUE(profile.WriteString("Q", "1"));
  EXPECT_EQ(LinesOf(ReadWholeFile(file)), (std::vector<std::string>{"[lyrics]", "x=2", "Q=1"}));
}

TEST(Profile, writing_creates_the_file_and_the_section) {
  TTempDir dir;
  TProfileSection fresh(dir.File("new.ini"), "Lyrics");
  EXPECT_TRUE(fresh.WriteString("X", "1"));
  EXPECT_EQ(ReadWholeFile(dir.File("new.ini")), "[Lyrics]\r\nX=1\r\n");

  // Without a line break put in first, the new header would be glued to the last line as
  // "A=1[Lyrics]", which would spoil the value of A and leave the section unfound.
  std::string file = dir.Write("other.ini", "[Other]\nA=1");  // no line break at the end
  TProfileSection profile(file, "Lyrics");
  EXPECT_TRUE(profile.WriteString("X", "1"));
  EXPECT_EQ(LinesOf(ReadWholeFile(file)), (std::vector<std::string>{"[Other]", "A=1", "[Lyrics]", "X=1"}));
}

TEST(Profile, a_key_without_a_value_gets_one_when_written) {
  TTempDir dir;
  std::string file = dir.Write("p.ini", "[Lyrics]\rX\r[Third]\rB=2");
  TProfileSection profile(file, "Lyrics");
  // X stands without "=", and writing turns that line into a full one in place. Blanks and tabs at
  // the ends of the value are dropped and the inner blank stays. An empty value is written as
  // "Y=", which a later read can tell from a missing key.
  EXPECT_TRUE(profile.WriteString("X", "\t v w \t"));
  EXPECT_TRUE(profile.WriteString("Y", ""));
  EXPECT_EQ(LinesOf(ReadWholeFile(file)),
            (std::vector<std::string>{"[Lyrics]", "X=v w", "Y=", "[Third]", "B=2"}));
}

// The value ends at its first line break, CRLF or a bare LF, and the rest is dropped. Otherwise
// "a\r\nW=injected" would add a key W, and "b\n[Other]" would open a new section in the middle of
// this one.
TEST(Profile, a_written_value_never_becomes_a_line_of_its_own) {
  TTempDir dir;
  std::string file = dir.File("p.ini");
  TProfileSection profile(file, "Lyrics");
  EXPECT_TRUE(profile.WriteString("Z", "a\r\nW=injected"));
  EXPECT_TRUE(profile.WriteString("V", "b\n[Other]"));
  EXPECT_EQ(profile.ReadString("Z", "", 255), "a");
  EXPECT_EQ(profile.ReadString("W", "none", 255), "none");
  EXPECT_EQ(LinesOf(ReadWholeFile(file)), (std::vector<std::string>{"[Lyrics]", "Z=a", "V=b"}));
}

TEST(Profile, a_file_that_cannot_be_written_is_reported) {
  TTempDir dir;
  TProfileSection profile(dir.File("no-such-folder") + "/p.ini", "Lyrics");
  // Writing creates a missing file but not a missing folder, so this write reports false.
  EXPECT_FALSE(profile.WriteString("X", "1"));
  // A folder where the file should be is neither read nor replaced.
  std::string folder = dir.Folder("plugin.ini");
  folder.pop_back();
  TProfileSection onFolder(folder, "Lyrics");
  EXPECT_FALSE(onFolder.WriteString("X", "1"));
  EXPECT_EQ(onFolder.ReadInt("X", 3), 3);
}

}  // namespace
