// The settings file through the system's wide profile calls: in a folder of
// a name the ANSI code page cannot hold, with values it cannot hold either.
// A file that only ever holds ANSI text stays an ANSI file, as Winamp's own
// plugin.ini is; the first value that needs more turns it into UTF-16.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "settings/profile.h"
#include "support/test_paths.h"

using namespace cantava;
using cantava::test::ReadWholeFile;
using cantava::test::TTempDir;

namespace {

bool StartsWithUtf16Mark(const std::string& bytes) {
  return bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
}

TEST(ProfileNames, a_file_in_such_a_folder_is_read_and_written_and_stays_ansi_while_it_can) {
  ASSERT_EQ(GetACP(), 1252u);
  TTempDir dir;
  const std::string ini = dir.Folder("הגדרות 設定") + "plugin.ini";
  dir.Write("הגדרות 設定\\plugin.ini", "[Other]\r\nkey=caf\xE9\r\n[Lyrics]\r\nScreen_x=12\r\n");
  TProfileSection lyrics(ini, "Lyrics");
  EXPECT_EQ(lyrics.ReadInt("Screen_x", -1), 12);
  EXPECT_TRUE(lyrics.HasKeys());
  ASSERT_TRUE(lyrics.WriteString("Screen_y", "34"));
  ASSERT_TRUE(lyrics.WriteString("Face", "café"));  // é has its 1252 code
  const std::string bytes = ReadWholeFile(ini);
  EXPECT_FALSE(StartsWithUtf16Mark(bytes));
  EXPECT_NE(bytes.find("Face=caf\xE9"), std::string::npos);
  EXPECT_EQ(lyrics.ReadString("Face", "", 255).str(), "café");
  EXPECT_EQ(TProfileSection(ini, "Other").ReadString("key", "", 255).str(), "café");
}

TEST(ProfileNames, a_value_of_no_ansi_code_turns_the_file_into_utf16_keeping_all_it_held) {
  TTempDir dir;
  const std::string ini = dir.Write("plugin.ini", "[Other]\r\nkey=caf\xE9\r\n[Lyrics]\r\nScreen_x=12\r\n");
  TProfileSection lyrics(ini, "Lyrics");
  const std::string folder = "D:\\מילים 歌詞;E:\\Lyrics";
  ASSERT_TRUE(lyrics.WriteString("LRCPath", folder));
  EXPECT_TRUE(StartsWithUtf16Mark(ReadWholeFile(ini)));
  EXPECT_EQ(lyrics.ReadString("LRCPath", "", 255).str(), folder);
  EXPECT_EQ(lyrics.ReadInt("Screen_x", -1), 12);
  EXPECT_EQ(TProfileSection(ini, "Other").ReadString("key", "", 255).str(), "café");
  // Later writes keep the form.
  ASSERT_TRUE(lyrics.WriteString("Screen_x", "56"));
  EXPECT_EQ(lyrics.ReadInt("Screen_x", -1), 56);
  EXPECT_EQ(lyrics.ReadString("LRCPath", "", 255).str(), folder);
}

TEST(ProfileNames, a_missing_file_is_made_in_the_form_its_first_value_needs) {
  TTempDir dir;
  TProfileSection plain(dir.File("plain.ini"), "Lyrics");
  ASSERT_TRUE(plain.WriteString("Screen_x", "1"));
  EXPECT_EQ(ReadWholeFile(dir.File("plain.ini")).rfind("[Lyrics]", 0), 0u);
  TProfileSection wide(dir.File("wide.ini"), "Lyrics");
  ASSERT_TRUE(wide.WriteString("Face", "דוד"));
  EXPECT_TRUE(StartsWithUtf16Mark(ReadWholeFile(dir.File("wide.ini"))));
  EXPECT_EQ(wide.ReadString("Face", "", 255).str(), "דוד");
}

TEST(ProfileNames, a_value_is_cut_between_characters_never_inside_one) {
  TTempDir dir;
  TProfileSection lyrics(dir.File("plugin.ini"), "Lyrics");
  ASSERT_TRUE(lyrics.WriteString("Face", "אבגד"));  // two bytes each
  for (std::size_t limit : {1u, 2u, 3u, 7u, 8u}) {
    const std::string got = lyrics.ReadString("Face", "", limit).str();
    EXPECT_EQ(got, std::string("אבגד").substr(0, limit / 2 * 2)) << limit;
  }
}

}  // namespace
