#pragma once
// The preferences dialog's side that needs no window: how a setting is shown
// by the dialog's choices and how the choices become the setting again, the
// keys the seconds box accepts, and the product facts the Credits page shows.
// The dialog itself is in setup_win32.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "util/font_value.h"
#include "util/text.h"

namespace cantava {

inline constexpr std::string_view kProductName = "Cantava";
inline constexpr std::string_view kProductVersion = "1.0";
inline constexpr std::string_view kProductDescription = "Lyrics display plug-in for Winamp";
inline constexpr std::string_view kProductWebPage = "https://cantava.example.org/";

// The slide-show choices, numbered as the Tags of their radio buttons.
enum TSlideChoice : std::uint8_t {
  scImageStamps = 1,    // "Only use image timestamps"
  scFitSongLength = 2,  // "Slide to fit song length"
  scEvery = 3,          // "Slide every" N seconds
};

// How the dialog shows SlideMode: the choice, and the text of the seconds box
// when the setting gives one (otherwise the box keeps what it holds).
struct TSlideShown {
  TSlideChoice Choice = scFitSongLength;
  std::optional<TNumberText> Seconds;
};

// 0 or negative: every -SlideMode seconds; 1 and 2 their choices; any other
// value shows the dialog's first choice, fitting the song length.
TSlideShown SlideShownFor(std::int32_t slide_mode);
// The setting a choice stands for: 1, 2, or minus the seconds in the box. A
// box that does not hold a number of seconds (empty, not a number, negative)
// counts as 0 seconds.
std::int32_t SlideModeFor(TSlideChoice choice, std::string_view seconds);

// The full-screen lyrics choice (0 hidden, 1 bottom, 2 top) a setting selects;
// any other value selects "Don't show".
std::int32_t ImageTextChoiceFor(std::int32_t image_text);

// One entry of "Code page of older files": the Lyrics_CodePage value it
// stands for and its caption.
struct TCodePageChoice {
  std::int32_t CodePage;  // 0: detect
  std::string Caption;    // "Detect", "Hebrew (1255)", ...
};
// "Detect", the system's code page (marked as the system's), then the other
// code pages an older file may be in, by name and number.
std::vector<TCodePageChoice> CodePageChoices(unsigned systemCodePage);
// The entry that shows a setting; "Detect" (0) for a value none stands for.
std::size_t CodePageChoiceFor(const std::vector<TCodePageChoice>& choices, std::int32_t setting);

// The characters the seconds box lets through: digits and control
// characters such as Backspace.
bool IsSecondsKey(char key);

}  // namespace cantava
