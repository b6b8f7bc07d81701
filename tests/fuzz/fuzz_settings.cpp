// The settings reader on arbitrary file text: written to a scratch file and
// loaded as the plug-in loads its settings. Nothing may crash or hang, no text
// may outgrow its field, and what is saved must load back the same numbers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings/globals.h"
#include "settings/settings.h"

using namespace cantava;

namespace {

// One scratch file for the whole run, removed when the fuzzer ends; in memory
// where the system offers it, since every key written rewrites the file.
struct TScratch {
  std::string path;
  TScratch() {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    pattern += "/cantava-fuzz-settings-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) std::abort();
    close(fd);
    path = name.data();
  }
  ~TScratch() { std::remove(path.c_str()); }
};

void WriteAll(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

bool SameNumbers(const TLyricsSettings& a, const TLyricsSettings& b) {
  return a.Screen_x == b.Screen_x && a.Screen_y == b.Screen_y && a.Screen_xs == b.Screen_xs &&
         a.Screen_ys == b.Screen_ys && a.Auto_Hide == b.Auto_Hide && a.Show_TS == b.Show_TS &&
         a.Show_ID == b.Show_ID && a.TSEst == b.TSEst && a.Use_TS == b.Use_TS &&
         a.Auto_Width == b.Auto_Width && a.OnTop == b.OnTop && a.TabPos == b.TabPos &&
         a.FullScreen == b.FullScreen && a.HideSB == b.HideSB && a.HideSpl == b.HideSpl &&
         a.Center == b.Center && a.CenterV == b.CenterV && a.Back_Color == b.Back_Color &&
         a.Sel_Color == b.Sel_Color && a.ID_Color == b.ID_Color && a.Info_Color == b.Info_Color &&
         a.Img_Color == b.Img_Color && a.ImgSL_Color == b.ImgSL_Color && a.WinMode == b.WinMode &&
         a.SlideMode == b.SlideMode && a.ImageText == b.ImageText && a.ImgTextH == b.ImgTextH;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TScratch scratch;
  WriteAll(scratch.path, data, size);
  IniFileName = scratch.path;
  Settings = TLyricsSettings();
  LoadSettings(TScreenSize{1024, 768});

  const TLyricsSettings& s = Settings;
  for (const TFontText* font : {&s.Font, &s.Font2, &s.Font3, &s.Font4, &s.Font5, &s.Font6})
    if (font->size() > TFontText::capacity() || (*font)[font->size()] != '\0') __builtin_trap();
  if (s.LRCPath.size() > kLRCPathReadLength || s.LRCPath[s.LRCPath.size()] != '\0') __builtin_trap();
  if (s.Screen_xs == 0 && s.Screen_x != 102) __builtin_trap();

  // Saving into the same file and loading again must keep every number. Each
  // key saved rewrites the file, so this runs on every eighth input length only.
  if (size % 8 != 0) return 0;
  const TLyricsSettings loaded = Settings;
  SaveSettings();
  Settings = TLyricsSettings();
  LoadSettings(TScreenSize{1024, 768});
  if (!SameNumbers(loaded, Settings)) __builtin_trap();
  return 0;
}
