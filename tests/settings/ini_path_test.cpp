/*
 * Checks how the path of the settings file is derived, once from the library's own path and once
 * from the launcher's folder. SettingsFileBeside swaps what follows the last backslash for
 * plugin.ini and gives no value when the result would be too long. LauncherPlace looks for
 * winamp.exe through a callback, so these tests answer from a set of names and need no files on
 * disk.
 */
#include "settings/ini_path.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace cantava {
namespace {

TEST(SettingsFileBeside, puts_plugin_ini_into_the_folder_of_the_library) {
  struct Case {
    const char* library;
    const char* settings;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Winamp\\Plugins\\vis_cantava.dll",
       "C:\\Program Files\\Winamp\\Plugins\\plugin.ini"},
      {"vis_cantava.dll", "plugin.ini"},  // no backslash: the whole name goes
      {"", "plugin.ini"},
      {"C:\\vis_cantava.dll", "C:\\plugin.ini"},
      {"\\\\server\\share\\Plugins\\x.dll", "\\\\server\\share\\Plugins\\plugin.ini"},
      {"D:\\odd/slashes\\x.dll", "D:\\odd/slashes\\plugin.ini"},  // only backslashes count
  };
  for (const Case& c : cases) {
    auto got = SettingsFileBeside(c.library);
    // Ends the test before an empty optional could be dereferenced.
    ASSERT_TRUE(got.has_value()) << c.library;
    EXPECT_EQ(got->view(), c.settings) << c.library;
  }
}

TEST(SettingsFileBeside, refuses_a_path_that_would_not_fit_rather_than_cutting_it) {
  std::string folder = "C:\\" + std::string(240, 'a') + "\\";  // 244 characters
  // 244 + 10 = 254 and 255 fit; 256 does not.
  EXPECT_EQ(SettingsFileBeside(folder + "x.dll")->size(), 254u);
  std::string longer = "C:\\" + std::string(241, 'a') + "\\";
  EXPECT_EQ(SettingsFileBeside(longer + "x.dll")->size(), 255u);
  std::string too_long = "C:\\" + std::string(242, 'a') + "\\";
  EXPECT_FALSE(SettingsFileBeside(too_long + "x.dll").has_value());
}

class LauncherPlaceTest : public ::testing::Test {
 protected:
  std::set<std::string> files;
  // The callback reads the set when it is called, so a test fills files before calling Place.
  // Names match exactly, upper and lower case included.
  TLauncherPlace Place(const std::string& folder) {
    return LauncherPlace(folder, [this](std::string_view p) { return files.count(std::string(p)) > 0; });
  }
};

TEST_F(LauncherPlaceTest, uses_its_own_folder_when_winamp_is_there) {
  files = {"C:\\Winamp\\winamp.exe"};
  TLauncherPlace p = Place("C:\\Winamp\\");
  EXPECT_TRUE(p.WinampFound);
  EXPECT_EQ(p.WinampDir.view(), "C:\\Winamp\\");
  EXPECT_EQ(p.IniFileName.view(), "C:\\Winamp\\Plugins\\PLUGIN.INI");
}

TEST_F(LauncherPlaceTest, finds_winamp_one_level_up_from_the_plugins_folder) {
  files = {"C:\\Winamp\\winamp.exe"};
  TLauncherPlace p = Place("C:\\Winamp\\Plugins\\");
  EXPECT_TRUE(p.WinampFound);
  EXPECT_EQ(p.WinampDir.view(), "C:\\Winamp\\");
  EXPECT_EQ(p.IniFileName.view(), "C:\\Winamp\\Plugins\\PLUGIN.INI");
}

TEST_F(LauncherPlaceTest, reports_winamp_missing_anywhere_else_and_looks_no_higher) {
  files = {"C:\\winamp.exe"};  // two levels up does not count
  TLauncherPlace p = Place("C:\\Winamp\\Plugins\\");
  EXPECT_FALSE(p.WinampFound);
  // The folder one level up is reported even though nothing was found in it.
  EXPECT_EQ(p.WinampDir.view(), "C:\\Winamp\\");
  files.clear();
  // A drive root and an empty folder have no level above to try.
  EXPECT_FALSE(Place("C:\\").WinampFound);
  EXPECT_FALSE(Place("").WinampFound);
}

TEST_F(LauncherPlaceTest, refuses_a_folder_whose_settings_path_would_not_fit) {
  std::string dir = "C:\\" + std::string(240, 'w') + "\\";  // 244 + 18 > 255
  // winamp.exe is present and its own path has only 254 characters, so the refusal comes from the
  // settings path: 244 + 18 = 262.
  files = {dir + "winamp.exe"};
  EXPECT_FALSE(Place(dir).WinampFound);
}

}  // namespace
}  // namespace cantava
