/*
 * Tests how the player's folders are worked out from the text of its paths.ini.
 * ParseWinampPathsIni picks two raw folder values out of the text, ExpandWinampFolder turns one
 * such value into a full path, and WinampUserFolders makes the ordered list of folders to search
 * from a parsed record. Shell folders are looked up through a function passed in. KnownShellFolder
 * takes that place with two fixed answers, so the results do not depend on the machine.
 */
#include "player/winamp_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cantava;

namespace {

std::string KnownShellFolder(int csidl) {
  if (csidl == 26) return "C:\\Users\\Ann\\AppData\\Roaming";
  // This answer ends in a backslash and the other does not, so the cases with {5} and {26} show
  // that exactly one separator is put in.
  if (csidl == 5) return "C:\\Users\\Ann\\Documents\\";
  return {};
}

TEST(WinampPathsIni, the_folder_keys_of_the_winamp_section_are_read_in_any_case) {
  TWinampPathsIni p = ParseWinampPathsIni(
      "; written by the installer\r\n"
      "[Other]\r\ninidir=C:\\Wrong\r\n"
      "  [ winamp ]  \r\n"
      "  IniDir = {26}\\Winamp  \r\n"
      "M3UDIR=\"D:\\Lists With Blanks\"\n"
      "inidir=C:\\Second\r\n"
      "[Later]\r\nm3udir=C:\\AlsoWrong\r\n");
  // The first inidir of the section wins over C:\Second, and the blanks around the value are gone.
  EXPECT_EQ(p.IniDir, "{26}\\Winamp");
  EXPECT_EQ(p.M3uDir, "D:\\Lists With Blanks");
}

TEST(WinampPathsIni, text_without_the_section_or_the_keys_names_no_folder) {
  // An unclosed bracket opens no section, and a key without an equals sign gives no value.
  for (const char* text : {"", "inidir=C:\\NoSection\r\n", "[Winamp]\r\nplugindir=C:\\P\r\n",
                           "[Winamp\r\ninidir=C:\\Unclosed\r\n", "[Winamp]\r\ninidir\r\n"}) {
    TWinampPathsIni p = ParseWinampPathsIni(text);
    EXPECT_EQ(p.IniDir, "") << text;
    EXPECT_EQ(p.M3uDir, "") << text;
  }
}

struct TExpandCase {
  const char* value;
  const char* expected;
};

TEST(WinampPathsIni,
     a_folder_value_expands_its_shell_folder_number_and_lies_in_winamps_folder_when_relative) {
  const TExpandCase cases[] = {
      {"{26}\\Winamp", "C:\\Users\\Ann\\AppData\\Roaming\\Winamp"},
      {"{26}Winamp", "C:\\Users\\Ann\\AppData\\Roaming\\Winamp"},
      {"{26}", "C:\\Users\\Ann\\AppData\\Roaming"},
      {"{5}\\Winamp\\Lists", "C:\\Users\\Ann\\Documents\\Winamp\\Lists"},
      {"{0026}\\Winamp", "C:\\Users\\Ann\\AppData\\Roaming\\Winamp"},
      {"D:\\Winamp Data", "D:\\Winamp Data"},
      {"\\\\server\\share\\Winamp", "\\\\server\\share\\Winamp"},
      {"\\Data", "\\Data"},
      {"Settings", "C:\\Program Files\\Winamp\\Settings"},
      {"  Settings  ", "C:\\Program Files\\Winamp\\Settings"},
      // No folder: nothing, not Winamp's own folder by accident.
      {"", ""},
      {"   ", ""},
      {"{99}\\Winamp", ""},
      {"{}\\Winamp", ""},
      {"{2x}\\Winamp", ""},
      {"{26\\Winamp", ""},
      {"{1234567}\\Winamp", ""},
  };
  for (const TExpandCase& c : cases)
    EXPECT_EQ(ExpandWinampFolder(c.value, "C:\\Program Files\\Winamp\\", KnownShellFolder), c.expected)
        << c.value;
}

TEST(WinampPathsIni, the_playlist_is_looked_for_in_the_m3u_folder_then_the_ini_folder_then_appdata) {
  TWinampPathsIni p;
  p.M3uDir = "{26}\\Winamp\\Lists";
  p.IniDir = "{26}\\Winamp";
  // Two of the three folders are the same here, and both stay in the list: duplicates are not
  // removed. The folders come back with a closing backslash.
  EXPECT_EQ(WinampUserFolders(p, "C:\\Winamp\\", KnownShellFolder, "C:\\Users\\Ann\\AppData\\Roaming"),
            (std::vector<std::string>{"C:\\Users\\Ann\\AppData\\Roaming\\Winamp\\Lists\\",
                                      "C:\\Users\\Ann\\AppData\\Roaming\\Winamp\\",
                                      "C:\\Users\\Ann\\AppData\\Roaming\\Winamp\\"}));
  // Without paths.ini and without APPDATA there is nowhere else to look.
  EXPECT_EQ(WinampUserFolders({}, "C:\\Winamp\\", KnownShellFolder, "E:\\Profile\\"),
            (std::vector<std::string>{"E:\\Profile\\Winamp\\"}));
  EXPECT_TRUE(WinampUserFolders({}, "C:\\Winamp\\", KnownShellFolder, "").empty());
  // With no lookup function neither {77} nor the {26} still in IniDir can be expanded, so both are
  // left out.
  p.M3uDir = "{77}\\Unknown";
  EXPECT_EQ(WinampUserFolders(p, "C:\\Winamp\\", nullptr, ""), std::vector<std::string>{});
}

}  // namespace
