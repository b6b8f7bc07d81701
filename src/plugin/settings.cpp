/*
 * Moves settings between the program's shared record and a section of an ini file. Loading and
 * saving take the settings lock, open the section in the file IniFileName names, and leave the
 * key-by-key work to ReadSettings and WriteSettings, which take no lock and touch only the record
 * and profile passed to them. IniFileName therefore has to be chosen before a load or a save. The
 * reader and the writer spell out the same keys separately, so a key changed in one must change in
 * the other.
 */
#include "plugin/settings.h"

#include "plugin/first_place.h"
#include "plugin/globals.h"
#include "plugin/settings_exchange.h"
#include "util/file_io.h"
#include "util/text.h"

namespace cantava {

// The one shared record. The load and save functions below hold the settings lock while they read
// or fill it, because a dialog on another thread may want it at the same moment.
TLyricsSettings Settings;

namespace {

// A Boolean is on only when the file says exactly 1.
bool ReadFlag(const TProfileSection& profile, std::string_view key, bool def) {
  // The default goes in as 1 or 0, so a missing key gives def back. A key that holds 2 gives
  // false, even where def is true.
  return profile.ReadInt(key, def ? 1 : 0) == 1;
}

// The fallback is empty text, so a missing key clears the field instead of keeping its old
// content. For a font that is a usable value: applying an empty font text leaves the font as it
// was.
template <std::size_t N>
void ReadText(const TProfileSection& profile, std::string_view key, TBoundedString<N>& field,
              std::size_t maxLength) {
  field.assign(profile.ReadString(key, "", maxLength).view());
}

// The field's present value is also the fallback, so a missing key leaves it untouched. The caller
// must pass a record that already holds sensible numbers.
void ReadNumber(const TProfileSection& profile, std::string_view key, std::int32_t& field) {
  field = profile.ReadInt(key, field);
}

// A script number, 0 to 255; anything else is the system's own.
void ReadCharset(const TProfileSection& profile, std::string_view key, TFontCharset& field) {
  const std::int32_t value = profile.ReadInt(key, kDefaultCharset);
  // The range is checked before the cast, so that 256 or -1 becomes the default script instead of
  // wrapping round to some other one.
  field = value >= 0 && value <= 255 ? static_cast<TFontCharset>(value) : kDefaultCharset;
}

// Takes 64 bits so that the record's byte and 32-bit fields all widen to it with their value and
// sign intact.
void WriteNumber(TProfileSection& profile, std::string_view key, std::int64_t value) {
  profile.WriteString(key, IntText(value));
}

void WriteFlag(TProfileSection& profile, std::string_view key, bool value) {
  profile.WriteString(key, value ? "1" : "0");
}

}  // namespace

// Fills s from the profile. A missing flag returns to its built-in default, while a missing number
// keeps what s held, so reading into a record already in use can mix the two. The caller holds the
// settings lock when s is the shared record.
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
  // Only the low byte is kept, to fit the field: 257 is read as 1, and 256 as 0, which turns the
  // option off.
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

  // A width of 0 means no place has been stored yet. All four bounds are then replaced together,
  // even if the file did give a left or top edge, so the window never gets a position from one
  // source and a size from another.
  if (s.Screen_xs == 0) {
    const TWindowPlace first = FirstWindowPlace(screen);
    s.Screen_x = first.Left;
    s.Screen_y = first.Top;
    s.Screen_xs = first.Width;
    s.Screen_ys = first.Height;
  }
}

void WriteSettings(const TLyricsSettings& s, TProfileSection& profile) {
  WriteNumber(profile, "Screen_x", s.Screen_x);
  WriteNumber(profile, "Screen_y", s.Screen_y);
  WriteNumber(profile, "Screen_xs", s.Screen_xs);
  WriteNumber(profile, "Screen_ys", s.Screen_ys);
  WriteFlag(profile, "Auto_Hide", s.Auto_Hide);
  WriteFlag(profile, "Show_TS", s.Show_TS);
  WriteFlag(profile, "Show_ID", s.Show_ID);
  WriteFlag(profile, "TSEst", s.TSEst);
  // Written as a number and not as a flag, so that a value above 1 survives a load and a save.
  WriteNumber(profile, "Use_TS", s.Use_TS);
  WriteFlag(profile, "Auto_Width", s.Auto_Width);
  WriteFlag(profile, "OnTop", s.OnTop);
  WriteFlag(profile, "TabPos", s.TabPos);
  WriteFlag(profile, "FullScreen", s.FullScreen);
  WriteFlag(profile, "HideSB", s.HideSB);
  WriteFlag(profile, "HideSpl", s.HideSpl);
  WriteFlag(profile, "Center", s.Center);
  WriteFlag(profile, "CenterV", s.CenterV);
  profile.WriteString("Font", s.Font);
  profile.WriteString("Font2", s.Font2);
  profile.WriteString("Font3", s.Font3);
  profile.WriteString("Font4", s.Font4);
  profile.WriteString("Font5", s.Font5);
  profile.WriteString("Font6", s.Font6);
  profile.WriteString("LRCPath", s.LRCPath);
  WriteNumber(profile, "Back_Color", s.Back_Color);
  WriteNumber(profile, "Sel_Color", s.Sel_Color);
  WriteNumber(profile, "ID_Color", s.ID_Color);
  WriteNumber(profile, "Info_Color", s.Info_Color);
  WriteNumber(profile, "Img_Color", s.Img_Color);
  WriteNumber(profile, "ImgSL_Color", s.ImgSL_Color);
  WriteNumber(profile, "WinMode", s.WinMode);
  WriteNumber(profile, "SlideMode", s.SlideMode);
  WriteNumber(profile, "ImageText", s.ImageText);
  WriteNumber(profile, "ImgTextH", s.ImgTextH);
  WriteFlag(profile, "Modern_Tags", s.Modern_Tags);
  WriteNumber(profile, "FontCharset", s.FontCharset);
  WriteNumber(profile, "Font2Charset", s.Font2Charset);
  WriteNumber(profile, "Font3Charset", s.Font3Charset);
  WriteNumber(profile, "Font4Charset", s.Font4Charset);
  WriteNumber(profile, "Font5Charset", s.Font5Charset);
  WriteNumber(profile, "Font6Charset", s.Font6Charset);
}

// Reads the file over whatever the shared record holds, so unsaved changes to keys present in the
// file are lost. The screen size matters only when no width is stored.
void LoadSettings(TScreenSize screen) {
  auto lock = LockSettings();
  const TProfileSection profile(IniFileName, kSettingsSection);
  ReadSettings(Settings, profile, screen);
}

void LoadSettings() {
  LoadSettings(SystemScreenSize());
}

// Saves the shared record. The overload it calls takes the lock itself, so none is held here while
// the handed edits are taken.
void SaveSettings() {
  // Edits another thread's dialog left go into the file too.
  TakeHandedSettings();
  SaveSettings(Settings);
}

void SaveSettings(const TLyricsSettings& settings) {
  // Declared before the profile, so the lock is released only after the profile has been
  // destroyed.
  auto lock = LockSettings();
  TProfileSection profile(IniFileName, kSettingsSection);
  WriteSettings(settings, profile);
}

std::int32_t FileAgeOf(std::string_view path) {
  return FileDosDateTime(path);
}

}  // namespace cantava
