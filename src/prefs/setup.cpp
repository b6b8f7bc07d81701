/*
 * Translates between stored setting values and what the preferences dialog shows, without touching
 * a window or keeping any state. Unknown values fall back to a valid choice instead of failing, so
 * a hand-edited file cannot leave the dialog without a selection.
 */
#include "prefs/setup.h"

#include <string>

#include "util/code_page_detect.h"

namespace cantava {

namespace {
// What each code page is called where its scripts are written.
std::string_view CodePageName(unsigned codePage) {
  switch (codePage) {
    case 1250:
      return "Central European";
    case 1251:
      return "Cyrillic";
    case 1252:
      return "Western European";
    case 1253:
      return "Greek";
    case 1254:
      return "Turkish";
    case 1255:
      return "Hebrew";
    case 1256:
      return "Arabic";
    case 1257:
      return "Baltic";
    case 1258:
      return "Vietnamese";
    case 874:
      return "Thai";
    case 932:
      return "Japanese, Shift-JIS";
    case 936:
      return "Chinese Simplified, GBK";
    case 949:
      return "Korean";
    case 950:
      return "Chinese Traditional, Big5";
    default:
      return "Code page";
  }
}

// A code page without a name above still gets a usable caption: 437 gives "Code page (437)".
std::string CodePageCaption(unsigned codePage) {
  return std::string(CodePageName(codePage)) + " (" + std::string(IntText(codePage).view()) + ")";
}
}  // namespace

// The order matters: the dialog fills its list from this vector and uses the selected index to
// look the code page up again. "Detect" must stay first, because CodePageChoiceFor falls back to
// index 0.
std::vector<TCodePageChoice> CodePageChoices(unsigned systemCodePage) {
  std::vector<TCodePageChoice> choices = {{0, "Detect"}};
  choices.push_back(
      {static_cast<std::int32_t>(systemCodePage), CodePageCaption(systemCodePage) + ", this system's"});
  // The system's code page already has its entry, so it is skipped here to avoid listing it twice.
  for (unsigned codePage : kOlderFileCodePages)
    if (codePage != systemCodePage)
      choices.push_back({static_cast<std::int32_t>(codePage), CodePageCaption(codePage)});
  return choices;
}

std::size_t CodePageChoiceFor(const std::vector<TCodePageChoice>& choices, std::int32_t setting) {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].CodePage == setting) return i;
  return 0;
}

// For example, -5 selects "Slide every" with "5" in the box, and 0 selects it with "0". A value
// such as 7 shows as fitting the song length, so confirming the dialog stores 2 in its place.
TSlideShown SlideShownFor(std::int32_t slide_mode) {
  TSlideShown shown;
  if (slide_mode <= 0) {
    shown.Choice = scEvery;
    // In 64 bits, so that the most negative value has a positive count too.
    shown.Seconds = IntText(-static_cast<std::int64_t>(slide_mode));
  } else if (slide_mode == 1) {
    shown.Choice = scImageStamps;
  } else {
    shown.Choice = scFitSongLength;
  }
  return shown;
}

std::int32_t SlideModeFor(TSlideChoice choice, std::string_view seconds) {
  switch (choice) {
    case scImageStamps:
      return 1;
    case scFitSongLength:
      return 2;
    case scEvery:
      break;
  }
  // A pasted "-5" must not turn into the positive mode 5, which means nothing.
  const std::int32_t count = TextToInt(seconds);
  // Only a positive count is negated, which cannot overflow: "5" becomes -5, and the largest
  // 32-bit count still has a negative counterpart.
  return count > 0 ? -count : 0;
}

// The dialog uses the result as an index into its three radio buttons, so it must stay within 0 to
// 2.
std::int32_t ImageTextChoiceFor(std::int32_t image_text) {
  return image_text == 1 || image_text == 2 ? image_text : 0;
}

bool IsSecondsKey(char key) {
  const auto code = static_cast<unsigned char>(key);
  // Control codes include Ctrl+V (22), so pasted text can bring in characters this check would
  // refuse when typed.
  return (key >= '0' && key <= '9') || (code >= 1 && code <= 31);
}

}  // namespace cantava
