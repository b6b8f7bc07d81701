#pragma once
// Every user-visible choice of the lyrics window, kept in section "Lyrics" of
// the settings file named by IniFileName. Each field bears its key's name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/font_text.h"
#include "settings/profile.h"
#include "settings/screen_size.h"
#include "util/bounded_string.h"
#include "util/font_value.h"

namespace cantava {

// The colours the settings start with (system colours have the highest bit set).
namespace settings_colors {
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clBlack = 0;
}  // namespace settings_colors

struct TLyricsSettings {
  // The window's bounds; Screen_xs 0 means the window has not been placed yet.
  std::int32_t Screen_x = 0;
  std::int32_t Screen_y = 0;
  std::int32_t Screen_xs = 0;
  std::int32_t Screen_ys = 0;
  bool Auto_Hide = false;
  bool Show_TS = false;
  bool Show_ID = true;
  bool TSEst = true;
  // On when non-zero; kept as the byte the file gave, so 2 is written back as 2.
  std::uint8_t Use_TS = 1;
  bool Auto_Width = false;
  bool OnTop = false;
  bool TabPos = false;
  bool FullScreen = false;
  bool HideSB = false;
  bool HideSpl = false;
  bool Center = true;
  bool CenterV = true;
  TFontText Font;
  TFontText Font2;
  TFontText Font3;
  TFontText Font4;
  TFontText Font5;
  TFontText Font6;
  // The script (character set) of each font above, which its text form has no
  // field for: kept in keys of their own (FontCharset .. Font6Charset), which
  // readers of the font keys never see.
  TFontCharset FontCharset = kDefaultCharset;
  TFontCharset Font2Charset = kDefaultCharset;
  TFontCharset Font3Charset = kDefaultCharset;
  TFontCharset Font4Charset = kDefaultCharset;
  TFontCharset Font5Charset = kDefaultCharset;
  TFontCharset Font6Charset = kDefaultCharset;
  // ';'-separated folders searched for lyric files.
  ShortString LRCPath;
  TColor Back_Color = settings_colors::clWindow;
  TColor Sel_Color = settings_colors::clNavy;
  TColor ID_Color = settings_colors::clBtnFace;
  TColor Info_Color = settings_colors::clWindow;
  TColor Img_Color = settings_colors::clBlack;
  TColor ImgSL_Color = settings_colors::clBlack;
  std::int32_t WinMode = 0;    // 0 normal, 1 compact
  std::int32_t SlideMode = 1;  // 1 none, 2 spread over the song, -N every N seconds
  std::int32_t ImageText = 1;  // full-screen lyrics: 0 hidden, 1 bottom, 2 top
  std::int32_t ImgTextH = 0;   // height of the full-screen lyrics strip, 0 computed
  // Read today's lyric files too: stamps with fractions, [offset:], UTF-8 and
  // UTF-16 text, ID3v2 tags; off reads only the classic forms. Written after
  // every older key, so a file saved before it existed keeps its keys as they
  // were and gains this one at the end.
  bool Modern_Tags = true;
  // "Code page of older files": with Modern_Tags on, the Windows code page
  // 8-bit lyric files and tags are read in; 0 detects it per file and per tag.
  // Only 0, the system's ANSI code page and kOlderFileCodePages are taken; any
  // other value reads as 0.
  std::int32_t Lyrics_CodePage = 0;

  friend bool operator==(const TLyricsSettings&, const TLyricsSettings&) = default;
};

// The one settings record, holding the defaults until LoadSettings runs.
extern TLyricsSettings Settings;

inline constexpr std::string_view kSettingsSection = "Lyrics";
// The most characters read into LRCPath from the file.
inline constexpr std::size_t kLRCPathReadLength = 249;

// Fills the record from one section of a settings file. Where the file, the
// section or a key is missing, a flag or text takes its default and a number
// keeps the value it has. When Screen_xs comes out 0 the window gets a place
// from the screen size.
void ReadSettings(TLyricsSettings& settings, const TProfileSection& profile, TScreenSize screen);
// Writes every key, in the record's order, replacing what the section held;
// false when a key could not be written.
bool WriteSettings(const TLyricsSettings& settings, TProfileSection& profile);

// Settings from IniFileName, placed on the system's screen or the one given.
void LoadSettings();
void LoadSettings(TScreenSize screen);
// Settings into IniFileName; false when the file could not be written (the
// window's own saves go on without a word; the preferences dialog says so).
bool SaveSettings();
// A record into IniFileName (a dialog's result, from any thread).
bool SaveSettings(const TLyricsSettings& settings);

// The file's last-write time as the packed DOS date-time a directory search
// reports, -1 when no file matches the path.
std::int32_t FileAgeOf(std::string_view path);

}  // namespace cantava
