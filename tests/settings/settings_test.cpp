// Reading and writing the settings file. These run natively against our own
// reader and under Wine against the system's private-profile functions.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "settings/globals.h"
#include "support/settings_file.h"
#include "support/test_paths.h"
#include "util/file_io.h"

using namespace cantava;
using cantava::test::ReadWholeFile;
using cantava::test::Shown;
using cantava::test::TTempDir;

namespace {

constexpr TScreenSize kScreen{1024, 768};

class SettingsFile : public cantava::test::TSettingsFileTest {
 protected:
  // Each line in lines has to bring its own CRLF. The section is the whole file, so a key that is
  // not listed is missing for the reader.
  void LoadSection(const std::string& lines) {
    WriteIni("[Lyrics]\r\n" + lines);
    LoadSettings(kScreen);
  }
};

// The place for 1024 x 768 in whole-number division: x is 1024 / 10 = 102, y is 768 / 20 = 38, and
// the height is 38 * 13 = 494. Multiplying before dividing would give a height of 499, so the
// order of the steps matters. The width of 510 is five times 102, not half of 1024.
TLyricsSettings DefaultsPlaced() {
  TLyricsSettings s;
  s.Screen_x = 102;
  s.Screen_y = 38;
  s.Screen_xs = 510;
  s.Screen_ys = 494;
  return s;
}

TEST_F(SettingsFile, a_file_without_the_section_gives_the_defaults_and_a_place_from_the_screen) {
  WriteIni("[Other]\r\nScreen_x=5\r\nAuto_Hide=1\r\nFont=10,0, B,Arial\r\n");
  LoadSettings(kScreen);
  EXPECT_EQ(Settings, DefaultsPlaced());
  EXPECT_EQ(Settings.Back_Color, static_cast<TColor>(0x80000005u));
  EXPECT_EQ(Settings.Sel_Color, 8388608);
  EXPECT_EQ(Settings.ID_Color, -2147483633);
  EXPECT_TRUE(Settings.Show_ID && Settings.TSEst && Settings.Center && Settings.CenterV);
  EXPECT_EQ(Settings.Use_TS, 1);
  EXPECT_EQ(Settings.SlideMode, 1);
  EXPECT_EQ(Settings.ImageText, 1);
  EXPECT_TRUE(Settings.Modern_Tags);
}

TEST_F(SettingsFile, a_missing_file_gives_the_defaults_too) {
  LoadSettings(kScreen);
  EXPECT_EQ(Settings, DefaultsPlaced());
}

TEST_F(SettingsFile, the_place_without_a_screen_size_comes_from_the_system_screen) {
  LoadSettings();
  TScreenSize screen = SystemScreenSize();
  EXPECT_GT(screen.Width, 0);
  EXPECT_GT(screen.Height, 0);
  EXPECT_EQ(Settings.Screen_x, screen.Width / 10);
  EXPECT_EQ(Settings.Screen_ys, screen.Height / 20 * 13);
}

TEST_F(SettingsFile, a_placed_window_keeps_its_bounds) {
  // A negative x is a valid place, not a sign that the window was never placed; that sign is a
  // width of 0.
  LoadSection("Screen_x=-20\r\nScreen_y=30\r\nScreen_xs=400\r\nScreen_ys=300\r\n");
  EXPECT_EQ(Settings.Screen_x, -20);
  EXPECT_EQ(Settings.Screen_y, 30);
  EXPECT_EQ(Settings.Screen_xs, 400);
  EXPECT_EQ(Settings.Screen_ys, 300);
}

// The width alone marks a window without a place, so x, y and the height of 300 are replaced as
// well, though the file gives values for them.
TEST_F(SettingsFile, a_width_of_0_replaces_all_four_bounds_by_the_default_place) {
  LoadSection("Screen_x=7\r\nScreen_y=8\r\nScreen_xs=0\r\nScreen_ys=300\r\n");
  EXPECT_EQ(Settings.Screen_x, 102);
  EXPECT_EQ(Settings.Screen_y, 38);
  EXPECT_EQ(Settings.Screen_xs, 510);
  EXPECT_EQ(Settings.Screen_ys, 494);
}

TEST_F(SettingsFile, missing_numbers_keep_the_values_in_memory_but_flags_and_texts_take_their_defaults) {
  // A number missing in the file keeps the value in Settings, while flags and texts have fixed
  // defaults. So SlideMode stays -9, but Auto_Hide goes from true to false and Show_ID from false
  // to true. The width has to be other than 0 here, or the default place would replace all four
  // bounds.
  Settings.Screen_x = 1;
  Settings.Screen_y = 2;
  Settings.Screen_xs = 3;
  Settings.Screen_ys = 4;
  Settings.SlideMode = -9;
  Settings.Img_Color = 255;
  Settings.Auto_Hide = true;
  Settings.Show_ID = false;
  Settings.Font = "10,0, B,Arial";
  Settings.Modern_Tags = false;
  LoadSection("WinMode=1\r\n");
  EXPECT_EQ(Settings.Screen_x, 1);
  EXPECT_EQ(Settings.Screen_ys, 4);
  EXPECT_EQ(Settings.SlideMode, -9);
  EXPECT_EQ(Settings.Img_Color, 255);
  EXPECT_EQ(Settings.WinMode, 1);
  EXPECT_FALSE(Settings.Auto_Hide);
  EXPECT_TRUE(Settings.Show_ID);
  EXPECT_EQ(Settings.Font, "");
  EXPECT_TRUE(Settings.Modern_Tags);
}

// A Boolean is on only when the file says exactly 1.
struct TFlagCase {
  const char* key;
  bool TLyricsSettings::*field;
  const char* text;
  bool expected;
};
void PrintTo(const TFlagCase& c, std::ostream* os) {
  *os << c.key << "=" << Shown(c.text);
}

// WithParamInterface adds the parameter to an existing fixture. TestWithParam would bring a second
// ::testing::Test base beside the one SettingsFile already has.
class SettingsFlag : public SettingsFile, public ::testing::WithParamInterface<TFlagCase> {};

TEST_P(SettingsFlag, is_on_only_for_exactly_1) {
  const TFlagCase& c = GetParam();
  LoadSection(std::string(c.key) + "=" + c.text + "\r\n");
  EXPECT_EQ(Settings.*c.field, c.expected) << c.key << "=" << c.text;
}

// The number is read in full before it is compared with 1: 257 is off, although its lowest byte is
// 1, and 1abc is on, because reading stops at the a. An empty value counts as missing and takes
// the flag's default, true for Show_ID and Modern_Tags, while "yes" reads as 0 and is off.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsFlag,
    ::testing::Values(TFlagCase{"Auto_Hide", &TLyricsSettings::Auto_Hide, "1", true},
                      TFlagCase{"Auto_Hide", &TLyricsSettings::Auto_Hide, "2", false},
                      TFlagCase{"Auto_Hide", &TLyricsSettings::Auto_Hide, "-1", false},
                      TFlagCase{"Auto_Hide", &TLyricsSettings::Auto_Hide, " 1 ", true},
                      TFlagCase{"Auto_Hide", &TLyricsSettings::Auto_Hide, "1abc", true},
                      TFlagCase{"Show_ID", &TLyricsSettings::Show_ID, "0", false},
                      TFlagCase{"Show_ID", &TLyricsSettings::Show_ID, "2", false},
                      TFlagCase{"Show_ID", &TLyricsSettings::Show_ID, "yes", false},
                      TFlagCase{"Show_ID", &TLyricsSettings::Show_ID, "", true},
                      TFlagCase{"CenterV", &TLyricsSettings::CenterV, "257", false},
                      TFlagCase{"HideSpl", &TLyricsSettings::HideSpl, "1", true},
                      TFlagCase{"Modern_Tags", &TLyricsSettings::Modern_Tags, "1", true},
                      TFlagCase{"Modern_Tags", &TLyricsSettings::Modern_Tags, "0", false},
                      TFlagCase{"Modern_Tags", &TLyricsSettings::Modern_Tags, "2", false},
                      TFlagCase{"Modern_Tags", &TLyricsSettings::Modern_Tags, "on", false},
                      TFlagCase{"Modern_Tags", &TLyricsSettings::Modern_Tags, "", true}));

struct TUseTsCase {
  const char* text;
  std::uint8_t expected;
  const char* written;
};
void PrintTo(const TUseTsCase& c, std::ostream* os) {
  *os << Shown(c.text);
}

class SettingsUseTs : public SettingsFile, public ::testing::WithParamInterface<TUseTsCase> {};

TEST_P(SettingsUseTs, keeps_the_lowest_byte_and_writes_it_back) {
  const TUseTsCase& c = GetParam();
  LoadSection(std::string("Use_TS=") + c.text + "\r\n");
  EXPECT_EQ(Settings.Use_TS, c.expected) << c.text;
  SaveSettings();
  EXPECT_EQ(ValueOf("Use_TS"), c.written);
}

// The byte is the value modulo 256: 257 - 256 = 1, and -1 becomes 255. A save writes the byte and
// not the old text, so 256 comes back as 0. An empty value takes the default 1, and abc reads as
// 0.
INSTANTIATE_TEST_SUITE_P(Values, SettingsUseTs,
                         ::testing::Values(TUseTsCase{"1", 1, "1"}, TUseTsCase{"0", 0, "0"},
                                           TUseTsCase{"2", 2, "2"}, TUseTsCase{"256", 0, "0"},
                                           TUseTsCase{"257", 1, "1"}, TUseTsCase{"-1", 255, "255"},
                                           TUseTsCase{"", 1, "1"}, TUseTsCase{"abc", 0, "0"}));

TEST_F(SettingsFile, a_system_colour_reads_and_writes_back_unchanged) {
  LoadSection("Back_Color=-2147483643\r\nSel_Color=-2147483640\r\nImg_Color=16777215\r\n");
  EXPECT_EQ(Settings.Back_Color, static_cast<TColor>(0x80000005u));
  EXPECT_EQ(Settings.Sel_Color, static_cast<TColor>(0x80000008u));
  EXPECT_EQ(Settings.Img_Color, 0xFFFFFF);
  // The save has to write signed decimals: 0x80000008 as an unsigned number would be 2147483656,
  // where the file held -2147483640.
  SaveSettings();
  EXPECT_EQ(ValueOf("Back_Color"), "-2147483643");
  EXPECT_EQ(ValueOf("Sel_Color"), "-2147483640");
  EXPECT_EQ(ValueOf("Img_Color"), "16777215");
  EXPECT_EQ(ValueOf("ID_Color"), "-2147483633");
}

struct TOddNumberCase {
  const char* text;
  std::int32_t expected;
};
void PrintTo(const TOddNumberCase& c, std::ostream* os) {
  *os << Shown(c.text);
}

class SettingsOddNumber : public SettingsFile, public ::testing::WithParamInterface<TOddNumberCase> {};

TEST_P(SettingsOddNumber, reads_the_number_the_value_begins_with) {
  // 99 is what a missing number keeps, so the case of blanks alone shows that they count as no
  // value, while "abc" is a value and reads as 0.
  Settings.ImgTextH = 99;
  LoadSection(std::string("ImgTextH=") + GetParam().text + "\r\n");
  EXPECT_EQ(Settings.ImgTextH, GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsOddNumber,
                         ::testing::Values(TOddNumberCase{"12abc", 12}, TOddNumberCase{"abc", 0},
                                           TOddNumberCase{"   15   ", 15}, TOddNumberCase{"-15", -15},
                                           TOddNumberCase{"   ", 99}, TOddNumberCase{"\"40\"", 40}));

TEST_F(SettingsFile, overlong_texts_in_the_file_are_cut_to_their_fields) {
  std::string longFont = "10,0, B," + std::string(300, 'F');
  std::string longPath = std::string(300, 'P');
  LoadSection("Font=" + longFont + "\r\nFont6=" + longFont + "\r\nLRCPath=" + longPath + "\r\n");
  // The limits are 83 characters for a font and 249 for the path. The prefix "10,0, B," takes 8 of
  // the 83, so 75 of the 300 F's remain.
  EXPECT_EQ(Settings.Font.str(), longFont.substr(0, 83));
  EXPECT_EQ(Settings.Font6.str(), longFont.substr(0, 83));
  EXPECT_EQ(Settings.LRCPath.str(), longPath.substr(0, 249));
  EXPECT_EQ(Settings.Font2, "");
}

TEST_F(SettingsFile, texts_keep_their_inner_blanks_and_commas) {
  // Blanks around the key and at the ends of the value go. The blank between the commas is part of
  // the font text and has to stay.
  LoadSection("Font3 =  12,-2147483640, ,MS Sans Serif  \r\nLRCPath=C:\\My Lyrics;D:\\a,b\r\n");
  EXPECT_EQ(Settings.Font3, "12,-2147483640, ,MS Sans Serif");
  EXPECT_EQ(Settings.LRCPath, "C:\\My Lyrics;D:\\a,b");
}

TEST_F(SettingsFile, saving_writes_every_key_in_order) {
  // Nothing is loaded before this save, so the four bounds are 0 and not a place worked out from a
  // screen. The whole list is compared, so a new key, or one that moves, has to be changed here
  // too.
  SaveSettings();
  std::vector<std::string> expected = {"[Lyrics]",
                                       "Screen_x=0",
                                       "Screen_y=0",
                                       "Screen_xs=0",
                                       "Screen_ys=0",
                                       "Auto_Hide=0",
                                       "Show_TS=0",
                                       "Show_ID=1",
                                       "TSEst=1",
                                       "Use_TS=1",
                                       "Auto_Width=0",
                                       "OnTop=0",
                                       "TabPos=0",
                                       "FullScreen=0",
                                       "HideSB=0",
                                       "HideSpl=0",
                                       "Center=1",
                                       "CenterV=1",
                                       "Font=",
                                       "Font2=",
                                       "Font3=",
                                       "Font4=",
                                       "Font5=",
                                       "Font6=",
                                       "LRCPath=",
                                       "Back_Color=-2147483643",
                                       "Sel_Color=8388608",
                                       "ID_Color=-2147483633",
                                       "Info_Color=-2147483643",
                                       "Img_Color=0",
                                       "ImgSL_Color=0",
                                       "WinMode=0",
                                       "SlideMode=1",
                                       "ImageText=1",
                                       "ImgTextH=0",
                                       "Modern_Tags=1",
                                       "FontCharset=1",
                                       "Font2Charset=1",
                                       "Font3Charset=1",
                                       "Font4Charset=1",
                                       "Font5Charset=1",
                                       "Font6Charset=1",
                                       "Lyrics_CodePage=0"};
  EXPECT_EQ(IniLines(), expected);
}

TEST_F(SettingsFile, the_code_page_of_older_files_takes_detect_the_systems_or_one_of_the_list) {
  struct TCase {
    const char* text;  // absent: no key at all
    std::int32_t expected;
  };
  // Being a real code page is not enough: 437 and 65001 are not on the list and give 0, and so
  // does 1259.
  const TCase cases[] = {
      {nullptr, 0}, {"0", 0},   {"1255", 1255}, {"932", 932}, {"874", 874}, {"1252", 1252},
      {"950", 950}, {"437", 0}, {"65001", 0},   {"-1255", 0}, {"abc", 0},   {"1259", 0},
  };
  for (const TCase& c : cases) {
    WriteIni(std::string("[Lyrics]\r\n") + (c.text ? std::string("Lyrics_CodePage=") + c.text + "\r\n" : ""));
    Settings = TLyricsSettings{};
    // Unlike the numbers that keep their value in memory, a missing or refused code page becomes
    // 0. Starting from 936 shows this, because a value left in place would differ from every
    // expected one.
    Settings.Lyrics_CodePage = 936;  // whatever was there before
    LoadSettings();
    EXPECT_EQ(Settings.Lyrics_CodePage, c.expected) << (c.text ? c.text : "(none)");
  }
  Settings.Lyrics_CodePage = 1251;
  SaveSettings();
  EXPECT_EQ(ValueOf("Lyrics_CodePage"), "1251");
}

TEST_F(SettingsFile, saving_replaces_the_section_s_values_and_keeps_the_rest_of_the_file) {
  // Extra is a key that the settings do not have. It has to survive the save, and so do the
  // sections on either side.
  WriteIni("[Winamp]\r\nvisplugin_name=x.dll\r\n[Lyrics]\r\nOnTop=0\r\nExtra=kept\r\n[Other]\r\nA=1\r\n");
  Settings.OnTop = true;
  Settings.Font = "10,0, BI,Arial";
  Settings.SlideMode = -15;
  SaveSettings();
  EXPECT_EQ(ValueOf("OnTop"), "1");
  EXPECT_EQ(ValueOf("Font"), "10,0, BI,Arial");
  EXPECT_EQ(ValueOf("SlideMode"), "-15");
  EXPECT_EQ(TProfileSection(IniFileName, "Winamp").ReadString("visplugin_name", "", 255), "x.dll");
  EXPECT_EQ(TProfileSection(IniFileName, "Lyrics").ReadString("Extra", "", 255), "kept");
  EXPECT_EQ(TProfileSection(IniFileName, "Other").ReadInt("A", 0), 1);
  EXPECT_EQ(TProfileSection(IniFileName, "Other").ReadInt("OnTop", 7), 7);
}

TEST_F(SettingsFile, every_setting_survives_a_save_and_a_load) {
  // A key that save or load left out would come back as its default, so the loss shows only where
  // the value differs from the default. That is why Modern_Tags and Center are false here. A new
  // field needs such a value in this test.
  TLyricsSettings s;
  s.Screen_x = -1200;
  s.Screen_y = 5;
  s.Screen_xs = 640;
  s.Screen_ys = 480;
  s.Auto_Hide = s.Show_TS = s.Auto_Width = s.OnTop = s.TabPos = s.FullScreen = s.HideSB = s.HideSpl = true;
  s.Show_ID = s.TSEst = s.Center = s.CenterV = false;
  s.Use_TS = 2;
  s.Font = "10,0, BI,Arial";
  s.Font2 = "12,-2147483640, ,MS Sans Serif";
  s.Font3 = "9,255, U,Times, New, Roman";
  s.Font4 = "8,0, S,Tahoma";
  s.Font5 = "14,16777215, ,MS Sans Serif";
  s.Font6 = "14,255, BIUS,MS Sans Serif";
  s.FontCharset = 204;   // Cyrillic
  s.Font2Charset = 161;  // Greek
  s.Font3Charset = 0;    // ANSI
  s.Font4Charset = 238;  // Central European
  s.Font5Charset = 177;  // Hebrew
  s.Font6Charset = 255;  // OEM
  s.LRCPath = "C:\\Lyrics;D:\\More Lyrics";
  s.Back_Color = static_cast<TColor>(0x80000005u);
  s.Sel_Color = 0;
  s.ID_Color = 0x123456;
  s.Info_Color = static_cast<TColor>(0x8000000Fu);
  s.Img_Color = 1;
  s.ImgSL_Color = INT32_MIN;
  s.WinMode = 1;
  s.SlideMode = -15;
  s.ImageText = 2;
  s.ImgTextH = 120;
  s.Modern_Tags = false;
  Settings = s;
  SaveSettings();
  // Without this reset a number that was never saved would pass, because a load keeps the number
  // in memory when the key is missing.
  Settings = TLyricsSettings();
  LoadSettings(kScreen);
  EXPECT_EQ(Settings, s);
}

// A file saved before the modern reading existed has every other key and not
// this one: it reads as it always did, with modern reading on, and the next
// save adds the key after the others without changing them.
TEST_F(SettingsFile, a_file_from_before_modern_tags_reads_every_key_as_before_and_reads_modern) {
  TLyricsSettings older;
  older.Screen_x = 300;
  older.Screen_y = 20;
  older.Screen_xs = 700;
  older.Screen_ys = 650;
  older.Auto_Hide = older.Show_TS = older.Auto_Width = older.OnTop = true;
  older.Show_ID = older.Center = false;
  older.Use_TS = 2;
  older.Font = "10,0, BI,Arial";
  older.Font6 = "14,255, B,Tahoma";
  older.LRCPath = "C:\\Lyrics";
  older.Sel_Color = 0x123456;
  older.WinMode = 1;
  older.SlideMode = -15;
  older.ImageText = 2;
  older.ImgTextH = 90;
  older.Modern_Tags = false;
  Settings = older;
  SaveSettings();
  std::string file;
  for (const std::string& line : IniLines())
    if (line.rfind("Modern_Tags=", 0) != 0) file += line + "\r\n";
  // These two checks make sure that the file really lacks the one key and still holds its
  // neighbour, or the rest would prove nothing.
  ASSERT_EQ(file.find("Modern_Tags"), std::string::npos);
  ASSERT_NE(file.find("ImgTextH=90"), std::string::npos);
  WriteIni(file);

  Settings = TLyricsSettings();
  LoadSettings(kScreen);
  TLyricsSettings expected = older;
  expected.Modern_Tags = true;
  EXPECT_EQ(Settings, expected);

  SaveSettings();
  std::vector<std::string> lines = IniLines();
  ASSERT_FALSE(lines.empty());
  // A new key goes behind the last one of its section. Modern_Tags therefore ends up last here,
  // although a save into a new file places it before FontCharset.
  EXPECT_EQ(lines.back(), "Modern_Tags=1");
  lines.pop_back();
  std::string resaved;
  for (const std::string& line : lines) resaved += line + "\r\n";
  EXPECT_EQ(resaved, file);
}

TEST_F(SettingsFile, a_fonts_script_has_a_key_of_its_own_that_the_font_keys_do_not_show) {
  Settings.Font = "10,0, B,Arial";
  Settings.FontCharset = 204;
  Settings.Font5 = "14,255, ,Tahoma";
  Settings.Font5Charset = 177;
  SaveSettings();
  // 204 appears under FontCharset and nowhere in the Font text. Font2 was given no charset and
  // still gets a key, with the default 1.
  EXPECT_EQ(ValueOf("Font"), "10,0, B,Arial") << "a reader of the font key sees the text it always did";
  EXPECT_EQ(ValueOf("FontCharset"), "204");
  EXPECT_EQ(ValueOf("Font5Charset"), "177");
  EXPECT_EQ(ValueOf("Font2Charset"), "1");
}

TEST_F(SettingsFile, a_file_without_scripts_or_with_impossible_ones_gives_the_systems_own) {
  // A charset has to fit in 0 to 255. 300 and -1 are replaced by the default and not cut to a
  // byte, which would give 44 and 255, while 238 is taken as it stands. Font and Font5 have no
  // charset key at all.
  LoadSection("Font=10,0, B,Arial\r\nFont2Charset=300\r\nFont3Charset=-1\r\nFont4Charset=238\r\n");
  EXPECT_EQ(Settings.Font, "10,0, B,Arial");
  EXPECT_EQ(Settings.FontCharset, kDefaultCharset) << "a file from before scripts were kept";
  EXPECT_EQ(Settings.Font2Charset, kDefaultCharset);
  EXPECT_EQ(Settings.Font3Charset, kDefaultCharset);
  EXPECT_EQ(Settings.Font4Charset, 238);
  EXPECT_EQ(Settings.Font5Charset, kDefaultCharset);
}

TEST_F(SettingsFile, an_unwritable_file_loses_the_change_and_says_so) {
  // The path of the file is a global, so pointing it at a missing folder is enough to make the
  // save fail. Back on the usual path the same save succeeds, which shows that only the path was
  // at fault.
  IniFileName = dir_.File("no-such-folder") + "/plugin.ini";
  Settings.OnTop = true;
  EXPECT_FALSE(SaveSettings());
  IniFileName = dir_.File("plugin.ini");
  EXPECT_TRUE(SaveSettings());
  IniFileName = dir_.File("no-such-folder") + "/plugin.ini";
  Settings = TLyricsSettings();
  // The load finds no file and gives the defaults, so the OnTop that could not be saved there is
  // gone.
  LoadSettings(kScreen);
  EXPECT_FALSE(Settings.OnTop);
}

TEST(FileAge, is_the_packed_time_of_the_file_or_minus_1) {
  TTempDir dir;
  std::string file = dir.Write("song.mp3", "data");
  // -1 stands for a file that is not there, so an existing file must give something else, and that
  // is the value FileDosDateTime gives.
  EXPECT_EQ(FileAgeOf(dir.File("missing.mp3")), -1);
  EXPECT_NE(FileAgeOf(file), -1);
  EXPECT_EQ(FileAgeOf(file), FileDosDateTime(file));
}

}  // namespace
