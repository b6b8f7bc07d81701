#include "settings/settings.h"

#include "settings/first_place.h"
#include "settings/globals.h"
#include "settings/settings_exchange.h"
#include "util/file_io.h"
#include "util/text.h"

namespace cantava {

TLyricsSettings Settings;

namespace {

// A Boolean is on only when the file says exactly 1.
bool ReadFlag(const TProfileSection& profile, std::string_view key, bool def) {
  return profile.ReadInt(key, def ? 1 : 0) == 1;
}

template <std::size_t N>
void ReadText(const TProfileSection& profile, std::string_view key, TBoundedString<N>& field,
              std::size_t maxLength) {
  field.assign(profile.ReadString(key, "", maxLength).view());
}

void ReadNumber(const TProfileSection& profile, std::string_view key, std::int32_t& field) {
  field = profile.ReadInt(key, field);
}

// A script number, 0 to 255; anything else is the system's own.
void ReadCharset(const TProfileSection& profile, std::string_view key, TFontCharset& field) {
  const std::int32_t value = profile.ReadInt(key, kDefaultCharset);
  field = value >= 0 && value <= 255 ? static_cast<TFontCharset>(value) : kDefaultCharset;
}

// Writes key after key; every key is tried, so that a refused write loses no
// more than itself, and Written tells whether any was refused.
class TKeyWriter {
 public:
  explicit TKeyWriter(TProfileSection& profile) : profile_(profile) {}
  void Text(std::string_view key, std::string_view value) { ok_ = profile_.WriteString(key, value) && ok_; }
  void Number(std::string_view key, std::int64_t value) { Text(key, IntText(value)); }
  void Flag(std::string_view key, bool value) { Text(key, value ? "1" : "0"); }
  bool Written() const { return ok_; }

 private:
  TProfileSection& profile_;
  bool ok_ = true;
};

}  // namespace

void ReadSettings(TLyricsSettings& s, const TProfileSection& profile, TScreenSize screen) {
  const TLyricsSettings defaults;
  ReadNumber(profile, "Screen_x", s.Screen_x);
  ReadNumber(profile, "Screen_y", s.Screen_y);
  ReadNumber(profile, "Screen_xs", s.Screen_xs);
  ReadNumber(profile, "Screen_ys", s.Screen_ys);
  s.Auto_Hide = ReadFlag(profile, "Auto_Hide", defaults.Auto_Hide);
  s.Show_TS = ReadFlag(profile, "Show_TS", defaults.Show_TS);
  s.Show_ID = ReadFlag(profile, "Show_ID", defaults.Show_ID);
  s.TSEst = ReadFlag(profile, "TSEst", defaults.TSEst);
  s.Use_TS = static_cast<std::uint8_t>(profile.ReadInt("Use_TS", defaults.Use_TS) & 0xFF);
  s.Auto_Width = ReadFlag(profile, "Auto_Width", defaults.Auto_Width);
  s.OnTop = ReadFlag(profile, "OnTop", defaults.OnTop);
  s.TabPos = ReadFlag(profile, "TabPos", defaults.TabPos);
  s.FullScreen = ReadFlag(profile, "FullScreen", defaults.FullScreen);
  s.HideSB = ReadFlag(profile, "HideSB", defaults.HideSB);
  s.HideSpl = ReadFlag(profile, "HideSpl", defaults.HideSpl);
  s.Center = ReadFlag(profile, "Center", defaults.Center);
  s.CenterV = ReadFlag(profile, "CenterV", defaults.CenterV);
  ReadText(profile, "Font", s.Font, TFontText::capacity());
  ReadText(profile, "Font2", s.Font2, TFontText::capacity());
  ReadText(profile, "Font3", s.Font3, TFontText::capacity());
  ReadText(profile, "Font4", s.Font4, TFontText::capacity());
  ReadText(profile, "Font5", s.Font5, TFontText::capacity());
  ReadText(profile, "Font6", s.Font6, TFontText::capacity());
  ReadText(profile, "LRCPath", s.LRCPath, kLRCPathReadLength);
  ReadNumber(profile, "Back_Color", s.Back_Color);
  ReadNumber(profile, "Sel_Color", s.Sel_Color);
  ReadNumber(profile, "ID_Color", s.ID_Color);
  ReadNumber(profile, "Info_Color", s.Info_Color);
  ReadNumber(profile, "Img_Color", s.Img_Color);
  ReadNumber(profile, "ImgSL_Color", s.ImgSL_Color);
  ReadNumber(profile, "WinMode", s.WinMode);
  ReadNumber(profile, "SlideMode", s.SlideMode);
  ReadNumber(profile, "ImageText", s.ImageText);
  ReadNumber(profile, "ImgTextH", s.ImgTextH);
  s.Modern_Tags = ReadFlag(profile, "Modern_Tags", defaults.Modern_Tags);
  // The fonts' scripts come after every other key: a file read by an older
  // version, or by anything that knows only the keys above, is unchanged to it.
  ReadCharset(profile, "FontCharset", s.FontCharset);
  ReadCharset(profile, "Font2Charset", s.Font2Charset);
  ReadCharset(profile, "Font3Charset", s.Font3Charset);
  ReadCharset(profile, "Font4Charset", s.Font4Charset);
  ReadCharset(profile, "Font5Charset", s.Font5Charset);
  ReadCharset(profile, "Font6Charset", s.Font6Charset);

  if (s.Screen_xs == 0) {
    const TWindowPlace first = FirstWindowPlace(screen);
    s.Screen_x = first.Left;
    s.Screen_y = first.Top;
    s.Screen_xs = first.Width;
    s.Screen_ys = first.Height;
  }
}

bool WriteSettings(const TLyricsSettings& s, TProfileSection& profile) {
  TKeyWriter w(profile);
  w.Number("Screen_x", s.Screen_x);
  w.Number("Screen_y", s.Screen_y);
  w.Number("Screen_xs", s.Screen_xs);
  w.Number("Screen_ys", s.Screen_ys);
  w.Flag("Auto_Hide", s.Auto_Hide);
  w.Flag("Show_TS", s.Show_TS);
  w.Flag("Show_ID", s.Show_ID);
  w.Flag("TSEst", s.TSEst);
  w.Number("Use_TS", s.Use_TS);
  w.Flag("Auto_Width", s.Auto_Width);
  w.Flag("OnTop", s.OnTop);
  w.Flag("TabPos", s.TabPos);
  w.Flag("FullScreen", s.FullScreen);
  w.Flag("HideSB", s.HideSB);
  w.Flag("HideSpl", s.HideSpl);
  w.Flag("Center", s.Center);
  w.Flag("CenterV", s.CenterV);
  w.Text("Font", s.Font);
  w.Text("Font2", s.Font2);
  w.Text("Font3", s.Font3);
  w.Text("Font4", s.Font4);
  w.Text("Font5", s.Font5);
  w.Text("Font6", s.Font6);
  w.Text("LRCPath", s.LRCPath);
  w.Number("Back_Color", s.Back_Color);
  w.Number("Sel_Color", s.Sel_Color);
  w.Number("ID_Color", s.ID_Color);
  w.Number("Info_Color", s.Info_Color);
  w.Number("Img_Color", s.Img_Color);
  w.Number("ImgSL_Color", s.ImgSL_Color);
  w.Number("WinMode", s.WinMode);
  w.Number("SlideMode", s.SlideMode);
  w.Number("ImageText", s.ImageText);
  w.Number("ImgTextH", s.ImgTextH);
  w.Flag("Modern_Tags", s.Modern_Tags);
  w.Number("FontCharset", s.FontCharset);
  w.Number("Font2Charset", s.Font2Charset);
  w.Number("Font3Charset", s.Font3Charset);
  w.Number("Font4Charset", s.Font4Charset);
  w.Number("Font5Charset", s.Font5Charset);
  w.Number("Font6Charset", s.Font6Charset);
  return w.Written();
}

void LoadSettings(TScreenSize screen) {
  auto lock = LockSettings();
  const TProfileSection profile(IniFileName, kSettingsSection);
  ReadSettings(Settings, profile, screen);
}

void LoadSettings() {
  LoadSettings(SystemScreenSize());
}

bool SaveSettings() {
  // Edits another thread's dialog left go into the file too.
  TakeHandedSettings();
  return SaveSettings(Settings);
}

bool SaveSettings(const TLyricsSettings& settings) {
  auto lock = LockSettings();
  TProfileSection profile(IniFileName, kSettingsSection);
  return WriteSettings(settings, profile);
}

std::int32_t FileAgeOf(std::string_view path) {
  return FileDosDateTime(path);
}

}  // namespace cantava
