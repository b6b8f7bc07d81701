#include "settings/settings.h"

#include "settings/first_place.h"
#include "settings/globals.h"
#include "settings/settings_exchange.h"
#include "util/code_page_detect.h"
#include "util/file_io.h"
#include "util/text.h"
#include "util/text_encoding.h"

namespace cantava {

TLyricsSettings Settings;

namespace {

// How a key's value is read into its field and written back.
enum class TKeyKind : std::uint8_t {
  Number,    // kept when the key is missing
  Flag,      // on only when the file says exactly 1
  LowByte,   // the lowest byte of the number
  Charset,   // a script number, 0 to 255; anything else is the system's own
  Font,      // a font's text form
  Folders,   // the lyric folders, read up to kLRCPathReadLength characters
  CodePage,  // 0 or a code page an older file may be in; anything else is 0
};

// One key of the section and the field of the record it fills.
struct TSettingKey {
  constexpr TSettingKey(const char* key, std::int32_t TLyricsSettings::*field,
                        TKeyKind numberKind = TKeyKind::Number)
      : name(key), kind(numberKind), number(field) {}
  constexpr TSettingKey(const char* key, bool TLyricsSettings::*field)
      : name(key), kind(TKeyKind::Flag), flag(field) {}
  constexpr TSettingKey(const char* key, std::uint8_t TLyricsSettings::*field, TKeyKind byteKind)
      : name(key), kind(byteKind), byte(field) {}
  constexpr TSettingKey(const char* key, TFontText TLyricsSettings::*field)
      : name(key), kind(TKeyKind::Font), font(field) {}
  constexpr TSettingKey(const char* key, ShortString TLyricsSettings::*field)
      : name(key), kind(TKeyKind::Folders), folders(field) {}

  const char* name;
  TKeyKind kind;
  union {  // the member that kind names
    std::int32_t TLyricsSettings::*number;
    bool TLyricsSettings::*flag;
    std::uint8_t TLyricsSettings::*byte;
    TFontText TLyricsSettings::*font;
    ShortString TLyricsSettings::*folders;
  };
};

using S = TLyricsSettings;

// Every key in the order it is read and written. The fonts' scripts come after
// every other key: a file read by an older version, or by anything that knows
// only the keys before them, is unchanged to it.
constexpr TSettingKey kSettingKeys[] = {
    {"Screen_x", &S::Screen_x},
    {"Screen_y", &S::Screen_y},
    {"Screen_xs", &S::Screen_xs},
    {"Screen_ys", &S::Screen_ys},
    {"Auto_Hide", &S::Auto_Hide},
    {"Show_TS", &S::Show_TS},
    {"Show_ID", &S::Show_ID},
    {"TSEst", &S::TSEst},
    {"Use_TS", &S::Use_TS, TKeyKind::LowByte},
    {"Auto_Width", &S::Auto_Width},
    {"OnTop", &S::OnTop},
    {"TabPos", &S::TabPos},
    {"FullScreen", &S::FullScreen},
    {"HideSB", &S::HideSB},
    {"HideSpl", &S::HideSpl},
    {"Center", &S::Center},
    {"CenterV", &S::CenterV},
    {"Font", &S::Font},
    {"Font2", &S::Font2},
    {"Font3", &S::Font3},
    {"Font4", &S::Font4},
    {"Font5", &S::Font5},
    {"Font6", &S::Font6},
    {"LRCPath", &S::LRCPath},
    {"Back_Color", &S::Back_Color},
    {"Sel_Color", &S::Sel_Color},
    {"ID_Color", &S::ID_Color},
    {"Info_Color", &S::Info_Color},
    {"Img_Color", &S::Img_Color},
    {"ImgSL_Color", &S::ImgSL_Color},
    {"WinMode", &S::WinMode},
    {"SlideMode", &S::SlideMode},
    {"ImageText", &S::ImageText},
    {"ImgTextH", &S::ImgTextH},
    {"Modern_Tags", &S::Modern_Tags},
    {"FontCharset", &S::FontCharset, TKeyKind::Charset},
    {"Font2Charset", &S::Font2Charset, TKeyKind::Charset},
    {"Font3Charset", &S::Font3Charset, TKeyKind::Charset},
    {"Font4Charset", &S::Font4Charset, TKeyKind::Charset},
    {"Font5Charset", &S::Font5Charset, TKeyKind::Charset},
    {"Font6Charset", &S::Font6Charset, TKeyKind::Charset},
    {"Lyrics_CodePage", &S::Lyrics_CodePage, TKeyKind::CodePage},
};

bool IsCodePageSetting(std::int32_t value) {
  if (value == 0) return true;
  if (value < 0) return false;
  const auto codePage = static_cast<unsigned>(value);
  return codePage == UserAnsiCodePage() || IsOlderFileCodePage(codePage);
}

// Flags and the low byte take the value of `defaults` when the key is missing.
void ReadKey(TLyricsSettings& s, const TProfileSection& profile, const TSettingKey& key,
             const TLyricsSettings& defaults) {
  switch (key.kind) {
    case TKeyKind::Number:
      s.*key.number = profile.ReadInt(key.name, s.*key.number);
      break;
    case TKeyKind::Flag:
      s.*key.flag = profile.ReadInt(key.name, defaults.*key.flag ? 1 : 0) == 1;
      break;
    case TKeyKind::LowByte:
      s.*key.byte = static_cast<std::uint8_t>(profile.ReadInt(key.name, defaults.*key.byte) & 0xFF);
      break;
    case TKeyKind::Charset: {
      const std::int32_t value = profile.ReadInt(key.name, kDefaultCharset);
      s.*key.byte = value >= 0 && value <= 255 ? static_cast<TFontCharset>(value) : kDefaultCharset;
      break;
    }
    case TKeyKind::CodePage: {
      const std::int32_t value = profile.ReadInt(key.name, defaults.*key.number);
      s.*key.number = IsCodePageSetting(value) ? value : 0;
      break;
    }
    case TKeyKind::Font:
      (s.*key.font).assign(profile.ReadString(key.name, "", TFontText::capacity()).view());
      break;
    case TKeyKind::Folders:
      (s.*key.folders).assign(profile.ReadString(key.name, "", kLRCPathReadLength).view());
      break;
  }
}

bool WriteKey(const TLyricsSettings& s, TProfileSection& profile, const TSettingKey& key) {
  switch (key.kind) {
    case TKeyKind::Number:
    case TKeyKind::CodePage:
      return profile.WriteString(key.name, IntText(s.*key.number));
    case TKeyKind::Flag:
      return profile.WriteString(key.name, s.*key.flag ? "1" : "0");
    case TKeyKind::LowByte:
    case TKeyKind::Charset:
      return profile.WriteString(key.name, IntText(s.*key.byte));
    case TKeyKind::Font:
      return profile.WriteString(key.name, s.*key.font);
    case TKeyKind::Folders:
      return profile.WriteString(key.name, s.*key.folders);
  }
  return false;
}

}  // namespace

void ReadSettings(TLyricsSettings& s, const TProfileSection& profile, TScreenSize screen) {
  const TLyricsSettings defaults;
  for (const TSettingKey& key : kSettingKeys) ReadKey(s, profile, key, defaults);
  if (s.Screen_xs == 0) {
    const TWindowPlace first = FirstWindowPlace(screen);
    s.Screen_x = first.Left;
    s.Screen_y = first.Top;
    s.Screen_xs = first.Width;
    s.Screen_ys = first.Height;
  }
}

bool WriteSettings(const TLyricsSettings& s, TProfileSection& profile) {
  // Every key is tried, so that a refused write loses no more than itself.
  bool written = true;
  for (const TSettingKey& key : kSettingKeys) written = WriteKey(s, profile, key) && written;
  return written;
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
