// The title lines above the lyrics, composed from the tag's fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/title_lines.h"

namespace cantava {
namespace {

std::vector<std::string> Texts(const std::vector<ShortString>& lines) {
  std::vector<std::string> out;
  for (const ShortString& l : lines) out.push_back(l.str());
  return out;
}

struct TTitleCase {
  const char* what;
  TTitleFields fields;
  bool lyricsFound;
  std::vector<std::string> expected;
};

TEST(TitleLines, compose_each_combination_of_fields_as_the_window_shows_them) {
  const TTitleCase cases[] = {
      {"a full tag gives three lines",
       {"Song", "Band", "Record", "1999", "Poet"},
       true,
       {"\"Song\" by Band", "from \"Record\", 1999.", "Words & music by Poet."}},
      {"no author line without lyrics",
       {"Song", "Band", "Record", "1999", "Poet"},
       false,
       {"\"Song\" by Band", "from \"Record\", 1999."}},
      {"an empty title leaves the line beginning with by", {"", "Band", "", "", ""}, true, {" by Band"}},
      {"the year alone when album, title and artist are empty", {"", "", "", "1999", ""}, true, {"1999"}},
      {"the year follows the title when there is no album",
       {"Song", "", "", "1999", ""},
       true,
       {"\"Song\", 1999"}},
      {"an album without a year", {"Song", "", "Record", "", ""}, true, {"\"Song\"", "from \"Record\"."}},
      {"an album alone", {"", "", "Record", "", ""}, true, {"from \"Record\"."}},
      {"the author alone", {"", "", "", "", "Poet"}, true, {"Words & music by Poet."}},
      {"nothing at all", {"", "", "", "", ""}, true, {}},
  };
  for (const TTitleCase& c : cases)
    EXPECT_EQ(Texts(ComposeTitleLines(c.fields, c.lyricsFound)), c.expected) << c.what;
}

TEST(TitleLines, long_values_are_cut_to255_characters_and_the_year_to20) {
  std::string title(250, 't');
  std::string artist(250, 'a');
  std::string year = "1999-2000-2001-2002-2003";
  auto lines = ComposeTitleLines({title, artist, "", year, std::string(250, 'p')}, true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].str(), ("\"" + title + "\" by " + artist).substr(0, 255));
  EXPECT_EQ(lines[1].str(), ("Words & music by " + std::string(250, 'p')).substr(0, 255));

  lines = ComposeTitleLines({"", "", "", year, ""}, true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].str(), year.substr(0, 20));

  lines = ComposeTitleLines({"", "", std::string(253, 'r'), "1999", ""}, true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].str(), ("from \"" + std::string(253, 'r')).substr(0, 255));
}

}  // namespace
}  // namespace cantava
