/*
 * Checks how the settings file is chosen when the user may not be able to write beside the
 * library. One test covers how the per-user paths are built from two folder names, and left out
 * when a folder is blank or the path would be too long. The others run the choice against a file
 * system held in memory, where TFakeFiles answers from a map and logs each folder made and each
 * copy. A case sets the starting state of the files and then compares the file chosen and, in most
 * tests, that log, which pins the order of the steps too.
 */
#include "settings/settings_place.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace cantava {
namespace {

TEST(PerUserSettingsFiles, names_winamps_settings_folder_first_then_the_users_own_folder) {
  struct Case {
    const char* winamp;
    const char* appData;
    std::vector<std::string> places;
  };
  // "C:\" and the letters make 3 + 240 = 243 characters, and the 19 of "\Plugins\plugin.ini" bring
  // the path to 262. The string has to outlive the table below, which keeps only its c_str().
  const std::string tooLong = "C:\\" + std::string(240, 'a');  // + "\Plugins\plugin.ini" > 255
  const Case cases[] = {
      {"C:\\Users\\Ann\\AppData\\Roaming\\Winamp",
       "C:\\Users\\Ann\\AppData\\Roaming",
       {"C:\\Users\\Ann\\AppData\\Roaming\\Winamp\\Plugins\\plugin.ini",
        "C:\\Users\\Ann\\AppData\\Roaming\\Cantava\\plugin.ini"}},
      // A trailing separator, as either kind, is not doubled.
      {"D:\\Winamp\\", "E:\\Data/", {"D:\\Winamp\\Plugins\\plugin.ini", "E:\\Data/Cantava\\plugin.ini"}},
      {"", "C:\\Data", {"C:\\Data\\Cantava\\plugin.ini"}},    // no answer from Winamp
      {"  ", "C:\\Data", {"C:\\Data\\Cantava\\plugin.ini"}},  // blanks are no folder
      {"C:\\W", "", {"C:\\W\\Plugins\\plugin.ini"}},          // no application-data folder
      {"", "", {}},
      {tooLong.c_str(), "C:\\Data", {"C:\\Data\\Cantava\\plugin.ini"}},  // never a cut path
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const ShortString& p : PerUserSettingsFiles(c.winamp, c.appData)) got.push_back(p.str());
    EXPECT_EQ(got, c.places) << c.winamp << " | " << c.appData;
  }
}

// A file system of a few files, which records what was written to it.
struct TFakeFile {
  bool writable = true;
  bool exists = false;
  bool holds = false;  // section "Lyrics" holds keys
  std::int64_t time = 0;
};

// The expectations inside this fake check its caller as well: a whole copy goes to a file that is
// not there, a settings copy to one that is, and neither to one that cannot be written.
class TFakeFiles : public TSettingsFiles {
 public:
  std::map<std::string, TFakeFile> files;
  std::set<std::string> missingFolders;  // folders of these files are missing
  bool copiesFail = false;
  std::vector<std::string> written;  // "made FOLDER-OF file", "whole A>B", "settings A>B"

  // A file in a missing folder is not writable until MakeFolderOf has taken it off the list, so
  // the folder has to be made before the place can be used.
  bool CanWrite(std::string_view f) override {
    if (missingFolders.count(std::string(f))) return false;
    return At(f).writable;
  }
  bool MakeFolderOf(std::string_view f) override {
    if (!missingFolders.count(std::string(f))) return true;
    written.push_back("made folder of " + std::string(f));
    missingFolders.erase(std::string(f));
    return true;
  }
  bool Exists(std::string_view f) override { return At(f).exists; }
  bool HoldsSettings(std::string_view f) override { return At(f).holds; }
  std::int64_t WriteTime(std::string_view f) override { return At(f).time; }
  bool CopyWhole(std::string_view from, std::string_view to) override {
    EXPECT_FALSE(At(to).exists) << "a whole copy never replaces a file";
    return Copy("whole ", from, to);
  }
  bool CopySettings(std::string_view from, std::string_view to) override {
    EXPECT_TRUE(At(to).exists);
    return Copy("settings ", from, to);
  }

 private:
  // operator[] adds an unknown path as a writable file that does not exist, so asking about a path
  // that no case listed gives an answer and not an error.
  TFakeFile& At(std::string_view f) { return files[std::string(f)]; }
  bool Copy(const std::string& how, std::string_view from, std::string_view to) {
    EXPECT_TRUE(At(to).writable) << "copied into a file that cannot be written: " << to;
    if (copiesFail) return false;
    written.push_back(how + std::string(from) + ">" + std::string(to));
    TFakeFile& t = At(to);
    t.exists = t.holds = true;
    // 1000 is later than any time the cases use, so a fresh copy counts as the newest.
    t.time = 1000;
    return true;
  }
};

// B: beside the library; W: Winamp's settings folder; A: the user's own folder.
constexpr const char* B = "C:\\Program Files\\Winamp\\Plugins\\plugin.ini";
constexpr const char* W = "C:\\Users\\Ann\\AppData\\Roaming\\Winamp\\Plugins\\plugin.ini";
constexpr const char* A = "C:\\Users\\Ann\\AppData\\Roaming\\Cantava\\plugin.ini";

TFakeFile Missing(bool writable = true) {
  return {writable, false, false, 0};
}
TFakeFile Holding(std::int64_t time, bool writable = true) {
  return {writable, true, true, time};
}
TFakeFile Other(std::int64_t time, bool writable = true) {  // other plug-ins' settings only
  return {writable, true, false, time};
}

struct TPlaceCase {
  const char* what;
  TFakeFile b, w, a;
  std::set<std::string> missingFolders;
  const char* chosen;
  std::vector<std::string> written;
};

TEST(SettleSettingsFile, writes_beside_while_it_can_and_else_where_the_user_may_with_the_latest_settings) {
  using V = std::vector<std::string>;
  const std::string sB = B, sW = W, sA = A;
  // Two things decide a case: the first place that can be written, in the order B, W, A, and the
  // place with the latest settings. If they differ, the settings are copied over, as a whole file
  // where the target is missing and as settings alone where it exists. With B read-only at 9 and W
  // at 6, W is chosen and gets the settings of B; with both at 5, nothing is copied. If no place
  // can be written, the latest is only read: W at 4 against 1 and 3.
  const TPlaceCase cases[] = {
      {"beside writable, nothing elsewhere", Holding(5), Missing(), Missing(), {}, B, {}},
      {"beside writable and missing: today's first run", Missing(), Missing(), Missing(), {}, B, {}},
      {"beside writable, older copies elsewhere", Holding(9), Holding(3), Holding(4), {}, B, {}},
      {"beside writable again, the user's copy is newer",
       Holding(3),
       Missing(),
       Holding(7),
       {},
       B,
       V{"settings " + sA + ">" + sB}},
      {"beside writable but missing, the user's copy is there",
       Missing(),
       Holding(2),
       Missing(),
       {},
       B,
       V{"whole " + sW + ">" + sB}},
      {"beside read-only: first use of Winamp's folder copies the old file",
       Holding(5, false),
       Missing(),
       Missing(),
       {sW},
       W,
       V{"made folder of " + sW, "whole " + sB + ">" + sW}},
      {"beside read-only: Winamp's file of other plug-ins gets the settings",
       Holding(5, false),
       Other(8),
       Missing(),
       {},
       W,
       V{"settings " + sB + ">" + sW}},
      {"beside read-only: Winamp's folder already has the latest",
       Holding(5, false),
       Holding(6),
       Missing(),
       {},
       W,
       {}},
      {"beside read-only, changed later than Winamp's copy",
       Holding(9, false),
       Holding(6),
       Missing(),
       {},
       W,
       V{"settings " + sB + ">" + sW}},
      {"beside and Winamp's folder read-only: the user's own folder",
       Holding(5, false),
       Missing(false),
       Missing(),
       {sA},
       A,
       V{"made folder of " + sA, "whole " + sB + ">" + sA}},
      {"no settings anywhere yet", Missing(false), Missing(), Missing(), {}, W, {}},
      {"nothing writable: read the latest, write nothing",
       Holding(1, false),
       Holding(4, false),
       Holding(3, false),
       {},
       W,
       {}},
      {"nothing writable and no settings: the file beside",
       Missing(false),
       Missing(false),
       Missing(false),
       {},
       B,
       {}},
      {"a tie goes to the file written", Holding(5, false), Holding(5), Missing(), {}, W, {}},
  };
  for (const TPlaceCase& c : cases) {
    TFakeFiles fs;
    fs.files = {{B, c.b}, {W, c.w}, {A, c.a}};
    fs.missingFolders = c.missingFolders;
    ShortString chosen = SettleSettingsFile(B, {ShortString(W), ShortString(A)}, fs);
    EXPECT_EQ(chosen.view(), c.chosen) << c.what;
    EXPECT_EQ(fs.written, c.written) << c.what;
  }
}

TEST(SettleSettingsFile, a_winamp_that_reports_its_own_folder_sends_the_settings_to_the_users_folder) {
  TFakeFiles fs;
  // The same file in other letters: it is tried once.
  std::string same = "c:\\program files\\WINAMP\\Plugins\\PLUGIN.INI";
  // The fake's map tells letter case apart, so the one real file needs an entry under both
  // spellings to look read-only either way.
  fs.files = {{B, Holding(5, false)}, {same, Holding(5, false)}, {A, Missing()}};
  ShortString chosen = SettleSettingsFile(B, {ShortString(same), ShortString(A)}, fs);
  EXPECT_EQ(chosen.view(), A);
  EXPECT_EQ(fs.written, std::vector<std::string>{"whole " + std::string(B) + ">" + A});
}

TEST(SettleSettingsFile, settings_that_cannot_follow_are_read_where_they_are) {
  TFakeFiles fs;
  fs.copiesFail = true;
  // W could be written but the copy fails, so the choice falls back to B, which still holds the
  // settings.
  fs.files = {{B, Holding(5, false)}, {W, Other(1)}, {A, Missing()}};
  EXPECT_EQ(SettleSettingsFile(B, {ShortString(W), ShortString(A)}, fs).view(), B);
  // Here B can be written but A is newer, at 3 against 1; choosing B after the failed copy would
  // lose the later settings.
  fs.files = {{B, Holding(1)}, {W, Missing()}, {A, Holding(3)}};
  EXPECT_EQ(SettleSettingsFile(B, {ShortString(W), ShortString(A)}, fs).view(), A);
}

TEST(SettleSettingsFile, without_per_user_places_the_file_beside_is_all_there_is) {
  TFakeFiles fs;
  fs.files = {{B, Holding(5, false)}};
  // A file that cannot be written is still the answer when there is no other place, so its
  // settings can at least be read.
  EXPECT_EQ(SettleSettingsFile(B, {}, fs).view(), B);
  EXPECT_TRUE(fs.written.empty());
}

}  // namespace
}  // namespace cantava
