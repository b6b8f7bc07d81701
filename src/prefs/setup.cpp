#include "prefs/setup.h"

namespace cantava {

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
  return count > 0 ? -count : 0;
}

std::int32_t ImageTextChoiceFor(std::int32_t image_text) {
  return image_text == 1 || image_text == 2 ? image_text : 0;
}

bool IsSecondsKey(char key) {
  const auto code = static_cast<unsigned char>(key);
  return (key >= '0' && key <= '9') || (code >= 1 && code <= 31);
}

}  // namespace cantava
