/*
 * Takes Windows paths apart and puts them together as plain text: folder, file name, extension,
 * trailing backslash and parent. Two parameterised fixtures run one test body for each row of
 * their tables, and the remaining tests call the functions directly.
 */
#include "util/paths.h"

#include <gtest/gtest.h>

#include <string>

using namespace cantava;

namespace {

struct PathCase {
  const char* path;
  const char* folder;
  const char* folderPath;
  const char* fileName;
};
class PathPartsTable : public ::testing::TestWithParam<PathCase> {};
TEST_P(PathPartsTable, splits_folder_and_name_at_colon_and_backslash) {
  const PathCase& c = GetParam();
  EXPECT_EQ(FolderOf(c.path).str(), c.folder);
  EXPECT_EQ(FolderPathOf(c.path).str(), c.folderPath);
  EXPECT_EQ(FileNameOf(c.path).str(), c.fileName);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, PathPartsTable,
    ::testing::Values(PathCase{"C:\\Music\\a.mp3", "C:\\Music", "C:\\Music\\", "a.mp3"},
                      PathCase{"C:\\a.mp3", "C:\\", "C:\\", "a.mp3"},
                      PathCase{"C:a.mp3", "C:", "C:", "a.mp3"}, PathCase{"a.mp3", "", "", "a.mp3"},
                      PathCase{"\\a.mp3", "\\", "\\", "a.mp3"},
                      PathCase{"\\\\srv\\share\\x", "\\\\srv\\share", "\\\\srv\\share\\", "x"},
                      PathCase{"", "", "", ""}));

struct ExtCase {
  const char* path;
  // Three characters of it are used at most, so LRCX turns a.b.c into a.b.LRC. An empty path stays
  // empty and gets no extension.
  const char* ext;
  const char* replaced;
  bool has;
  // One-based place of the last dot, 0 without one. It is set even where has is false: in
  // C:\M.v2\song the last dot is character 5, inside a folder's name.
  unsigned dot;
};
class ExtensionTable : public ::testing::TestWithParam<ExtCase> {};
TEST_P(ExtensionTable, replaces_or_adds_the_extension) {
  const ExtCase& c = GetParam();
  EXPECT_EQ(ReplaceExtension(c.path, c.ext).str(), c.replaced);
  // No row expects 999, so a row with dot 0 shows that HasExtension writes it on a false answer
  // too.
  std::uint16_t dot = 999;
  EXPECT_EQ(HasExtension(c.path, dot), c.has);
  EXPECT_EQ(dot, c.dot);
}
INSTANTIATE_TEST_SUITE_P(Cases, ExtensionTable,
                         ::testing::Values(ExtCase{"C:\\M\\song.mp3", "LRC", "C:\\M\\song.LRC", true, 10},
                                           ExtCase{"C:\\M\\song", "LRC", "C:\\M\\song.LRC", false, 0},
                                           ExtCase{"C:\\M.v2\\song", "TXT", "C:\\M.v2\\song.TXT", false, 5},
                                           ExtCase{"", "LRC", "", false, 0},
                                           ExtCase{"a.b.c", "LRCX", "a.b.LRC", true, 4},
                                           ExtCase{"name.", "TXT", "name.TXT", true, 5}));

TEST(WithTrailingBackslash, adds_one_only_where_none_is) {
  EXPECT_EQ(WithTrailingBackslash("").str(), "");
  // C: means the current folder of that drive; a backslash would turn it into the root.
  EXPECT_EQ(WithTrailingBackslash("C:").str(), "C:");
  EXPECT_EQ(WithTrailingBackslash("C:\\x\\").str(), "C:\\x\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\x").str(), "C:\\x\\");
}

TEST(ParentFolder, cuts_after_the_backslash_before_the_last_character) {
  EXPECT_EQ(ParentFolder("C:\\A\\B\\").str(), "C:\\A\\");
  EXPECT_EQ(ParentFolder("C:\\A\\B").str(), "C:\\A\\");
  EXPECT_EQ(ParentFolder("").str(), "");
  EXPECT_EQ(ParentFolder("abc").str(), "");
  EXPECT_EQ(ParentFolder("\\").str(), "");
}

TEST(Paths, long_input_is_cut_to_255_characters_before_it_is_taken_apart) {
  std::string longName = "C:\\" + std::string(300, 'x') + ".mp3";
  EXPECT_EQ(FileNameOf(longName).size(), 252u);
  EXPECT_LE(ReplaceExtension(longName, "LRC").size(), 255u);
}

}  // namespace
