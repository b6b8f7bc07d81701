/*
 * Works out where a track's pictures and the decoder are looked for, and which picture is due at a
 * playing position. BuildPictureTimes turns the stamped entries into a list sorted by time,
 * StartSlideShow points the follower at the first, and SlideStep moves it on and answers with a
 * picture's index, or nothing when the view stays. NextSlide and NextSlideTime carry the state
 * between steps, and kSlideShowDone ends the show. The closing functions size the text band beside
 * the picture.
 */
#include "window/slide_show.h"

#include <algorithm>
#include <array>
#include <limits>

#include "tags/tag_text.h"
#include "util/paths.h"
#include "util/string_list.h"
#include "util/text.h"
#include "util/words.h"

namespace cantava {

namespace {

bool IsSlash(char c) {
  return c == '\\' || c == '/';
}

// The names Windows takes for devices in any folder and with any extension.
bool IsReservedDeviceName(std::string_view fileName) {
  // What follows the first dot or a colon is dropped, and then the blanks at the end, so "aux
  // .tar.gz" is compared as "aux".
  std::string_view base = fileName.substr(0, fileName.find('.'));
  const std::size_t colon = base.find(':');
  if (colon != std::string_view::npos) base = base.substr(0, colon);
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  static constexpr std::array<std::string_view, 6> kNames = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view n : kNames)
    if (SameIgnoringAsciiCase(base, n)) return true;
  if (base.size() == 4 &&
      (SameIgnoringAsciiCase(base.substr(0, 3), "COM") || SameIgnoringAsciiCase(base.substr(0, 3), "LPT")) &&
      base[3] >= '1' && base[3] <= '9')
    return true;
  return false;
}

}  // namespace

TPictureEntry SplitPictureEntry(std::string_view entry) {
  TPictureEntry e;
  e.name = NthWord(1, entry, TabDelims);
  e.descr = TrimBlanks(NthWord(2, entry, TabDelims).view());
  e.stamp = NthWord(3, entry, TabDelims);
  return e;
}

ShortString PictureChooserText(const TPictureEntry& entry) {
  if (entry.descr.empty()) return entry.name;
  return ShortString(entry.descr.str() + " (" + entry.name.str() + ")");
}

// Whole seconds of a stamp, or -1 for none: "[02:05]" gives 2 * 60 + 5 = 125. Zero counts only
// when written exactly "[00:00]".
std::int32_t PictureStampSeconds(std::string_view stamp) {
  if (stamp.size() <= 6 || !IsTimeStamp(stamp, 1)) return -1;
  const std::int32_t secs = TextToInt(stamp.substr(1, 2)) * 60 + TextToInt(stamp.substr(4, 2));
  if (secs > 0 || stamp == "[00:00]") return secs;
  return -1;
}

void BuildPictureTimes(const TStringList& entries, TStringList& pictureTimes) {
  pictureTimes.Clear();
  for (std::size_t i = 0; i < entries.Count(); ++i) {
    const std::int32_t secs = PictureStampSeconds(SplitPictureEntry(entries.Strings(i)).stamp.view());
    // Five digits make the text order the time order: "00065" comes before "00125", where "65"
    // would sort after "125". The entry's index goes along, since sorting loses its place.
    if (secs >= 0) pictureTimes.Add(ZeroPadded(secs, 5).view(), static_cast<TStringList::TObject>(i));
  }
  pictureTimes.Sort();
}

bool IsNetworkOrDeviceName(std::string_view name) {
  // Two leading slashes are a server's share or a device namespace ("\\?\",
  // "\\.\"); "\??\" hands the rest to the system's object namespace as it is.
  if (name.size() >= 2 && IsSlash(name[0]) && IsSlash(name[1])) return true;
  if (name.size() >= 4 && IsSlash(name[0]) && name[1] == '?' && name[2] == '?' && IsSlash(name[3]))
    return true;
  // The device check looks at the part after the last slash or the drive's colon: "C:NUL.jpg"
  // leaves "NUL.jpg", which is refused.
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (IsSlash(name[i]) || (i == 1 && name[i] == ':')) start = i + 1;
  return IsReservedDeviceName(name.substr(start));
}

ShortString PicturePath(std::string_view name, std::string_view trackFileName) {
  if (name.empty() || IsNetworkOrDeviceName(name)) return {};
  const bool standsAsItIs = name[0] == '\\' || (name.size() >= 2 && name[1] == ':');
  if (standsAsItIs) return ShortString(name);
  const ShortString path(FolderPathOf(trackFileName).str() + std::string(name));
  // A folder cut short could make another name out of it.
  if (path.size() != FolderPathOf(trackFileName).size() + name.size()) return {};
  return path;
}

ShortString PictureExtension(std::string_view name) {
  std::uint16_t dot = 0;
  if (!HasExtension(name, dot)) return {};
  return UpperCased(name.substr(dot));
}

TPictureFormat PictureFormatOf(std::string_view name) {
  const ShortString ext = PictureExtension(name);
  if (ext == "JPG" || ext == "JPEG") return TPictureFormat::Jpeg;
  if (ext == "GIF") return TPictureFormat::Gif;
  return TPictureFormat::Other;
}

bool IsFullPath(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && IsSlash(path[2])) return true;
  return path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1]);
}

// The host program's folder comes first, then the bare name, then Winamp's folder and its PLUGINS.
// A folder that is not a full path is left out, as its meaning would hang on the current folder.
std::vector<TDecoderPlace> DecoderPlaces(std::string_view hostProgramPath, std::string_view winampDir) {
  std::vector<TDecoderPlace> places;
  const ShortString hostFolder = FolderPathOf(hostProgramPath);
  if (IsFullPath(hostFolder.view()))
    places.push_back({ExpandPath(hostFolder.str() + std::string(kDecoderFileName)), false});
  places.push_back({ShortString(kDecoderFileName), true});
  if (IsFullPath(winampDir)) {
    places.push_back({ExpandPath(std::string(winampDir) + std::string(kDecoderFileName)), false});
    places.push_back(
        {ExpandPath(std::string(winampDir) + "PLUGINS\\" + std::string(kDecoderFileName)), false});
  }
  return places;
}

// Stamps take precedence over the mode, here and in SlideStep. With neither stamps nor a timed
// mode the follower stays as it is.
void StartSlideShow(TStampFollower& f, const TStringList& pictureTimes, std::int32_t slideMode) {
  if (pictureTimes.Count() > 0) {
    f.NextSlide = 0;
    f.NextSlideTime = TextToInt(pictureTimes.Strings(0));
  } else if (slideMode < 0 || slideMode == 2) {
    f.NextSlide = 0;
    f.NextSlideTime = 0;
  }
}

std::optional<int> SlideStep(TStampFollower& f, const TStringList& pictureTimes, int count,
                             std::int32_t slideMode, int pos, int len) {
  if (f.NextSlide == kSlideShowDone) return std::nullopt;
  if (pictureTimes.Count() == 0) {
    if (slideMode == 2) {
      if (len <= 0 || pos < 0) return std::nullopt;
      // Spreads the pictures evenly over the song: with 4 pictures, length 200 and position 110, k
      // is 2 and the next change is due at 3 * 200 / 4 = 150. With no pictures the show ends
      // before anything is divided by count.
      const auto k = static_cast<std::int64_t>(count) * pos / len;
      std::optional<int> show;
      // Winamp rounds the length down, so the position may reach it: past the
      // last picture the one on view stays.
      if (k < count) show = static_cast<int>(k);
      f.NextSlide = static_cast<std::int32_t>(std::min<std::int64_t>(k + 1, kSlideShowDone));
      if (f.NextSlide >= count)
        f.NextSlide = kSlideShowDone;
      else
        f.NextSlideTime = static_cast<std::int32_t>(static_cast<std::int64_t>(f.NextSlide) * len / count);
      return show;
    }
    if (slideMode < 0) {
      // A mode of -10 changes the picture every 10 seconds and starts over after the last. The
      // wider type keeps the negation and the sum from overflowing.
      const std::int64_t every = -static_cast<std::int64_t>(slideMode);
      std::optional<int> show;
      if (f.NextSlide >= -1 && f.NextSlide < count) show = f.NextSlide;
      f.NextSlideTime = static_cast<std::int32_t>(
          std::min<std::int64_t>(pos + every, std::numeric_limits<std::int32_t>::max()));
      ++f.NextSlide;
      if (f.NextSlide >= count) f.NextSlide = 0;
      return show;
    }
    f.NextSlide = kSlideShowDone;
    return std::nullopt;
  }

  const auto entries = static_cast<std::int32_t>(pictureTimes.Count());
  std::int32_t last = -1;
  // The slot at NextSlide is taken as due without a look at its time, so the caller waits for
  // NextSlideTime. The loop then passes slots skipped by a jump: with times 10, 20 and 40 and
  // position 25, the picture of 20 is shown and 40 comes next.
  if (f.NextSlide >= 0 && f.NextSlide < entries)
    last = static_cast<std::int32_t>(pictureTimes.Objects(static_cast<std::size_t>(f.NextSlide)));
  if (f.NextSlide < -1 || f.NextSlide >= entries) f.NextSlide = entries;  // nothing more is due
  ++f.NextSlide;
  while (f.NextSlide < entries) {
    const std::int32_t t = TextToInt(pictureTimes.Strings(static_cast<std::size_t>(f.NextSlide)));
    if (pos < t) {
      f.NextSlideTime = t;
      break;
    }
    last = static_cast<std::int32_t>(pictureTimes.Objects(static_cast<std::size_t>(f.NextSlide)));
    ++f.NextSlide;
  }
  if (f.NextSlide >= entries) f.NextSlide = kSlideShowDone;
  if (last >= 0 && last < count) return last;
  return std::nullopt;
}

std::int32_t EnteringBandHeight(std::int32_t imgTextH, int itemHeight, int selItemHeight) {
  // With no height given, the band holds two plain rows and a highlighted one: 20 and 24 give 64.
  // A given height is raised to one highlighted row if it is smaller.
  if (imgTextH == 0) return 2 * itemHeight + selItemHeight;
  return selItemHeight > imgTextH ? selItemHeight : imgTextH;
}

std::int32_t LimitedBandHeight(std::int32_t bandHeight, int clientHeight, int splitterHeight,
                               int minPicture) {
  // A client height of 600, a splitter of 4 and a least picture of 100 leave 496 at most; a window
  // too small for them makes the limit 0, not negative.
  const int most = std::max(0, clientHeight - splitterHeight - minPicture);
  return std::min<std::int32_t>(bandHeight, most);
}

int TopPanelHeightFor(std::int32_t imageText, std::int32_t bandHeight, int topHeight, int bottomHeight) {
  // Here the band is the lower panel and the top gets the rest: 300 + 100 with a band of 120 gives
  // 280.
  if (imageText == 1) return topHeight + bottomHeight - bandHeight;
  return bandHeight;
}

}  // namespace cantava
