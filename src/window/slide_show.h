#pragma once
// The pictures of a track without a window: the columns of a picture entry,
// the list of stamped pictures in time order, where a picture's file is looked
// for and which decoder reads it, where the decoder library may be loaded
// from, the slide show's steps and the height of the full-screen lyrics band.
// Pure logic, so it runs and is tested natively.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "util/bounded_string.h"
#include "window/stamp_follower.h"

namespace cantava {

class TStringList;

// --- picture entries: file name, tab, description, tab, time stamp ---
struct TPictureEntry {
  ShortString name;
  ShortString descr;  // without blanks at either end
  ShortString stamp;
};
TPictureEntry SplitPictureEntry(std::string_view entry);

// What the chooser lists for the entry: "description (name)", or the name alone.
ShortString PictureChooserText(const TPictureEntry& entry);

// The second at which a stamp column puts its picture, or -1 when it does not
// put it into time: the stamp must begin with a time stamp and have more than
// six characters; a stamp worth 0 seconds counts only as exactly "[00:00]".
std::int32_t PictureStampSeconds(std::string_view stamp);

// One item per stamped picture: its second as five zero-padded digits, the
// object its index among the entries; sorted, so in time order.
void BuildPictureTimes(const TStringList& entries, TStringList& pictureTimes);

// --- picture files ---
// A name that would make the plug-in reach another machine or a device: a
// network or device path ("\\server\share", "\\?\", "\\.\", "\??\", with
// either slash), or a reserved device name (CON, NUL, COM1, ...). Such a name
// from a file's tag is never opened.
bool IsNetworkOrDeviceName(std::string_view name);

// The path a picture entry's name is opened from: a name that begins with "\"
// or has a drive ("D:...") stands as it is; any other lies beside the track.
// Empty when the name is empty or must not be opened.
ShortString PicturePath(std::string_view name, std::string_view trackFileName);

// The name's whole extension after its last ".", upper-cased; empty without one.
ShortString PictureExtension(std::string_view name);

enum class TPictureFormat : std::uint8_t { Jpeg, Gif, Other };
// JPG and JPEG go to the decoder's JPEG export, GIF to its GIF export; every
// other name (without extension too) is read as a Windows bitmap.
TPictureFormat PictureFormatOf(std::string_view name);

// --- the decoder library JPGBMP.DLL ---
struct TDecoderPlace {
  // A full path, or the bare file name for the system's own search.
  ShortString path;
  // Searched among the system's folders (never the current folder).
  bool systemSearch = false;
  bool operator==(const TDecoderPlace&) const = default;
};
inline constexpr std::string_view kDecoderFileName = "JPGBMP.DLL";
// The places tried in order: beside the host program, the system's search,
// in Winamp's folder, in its PLUGINS folder. A place whose folder is not a
// full path ("X:\..." or "\\...") is left out, since it would resolve against
// the current folder.
std::vector<TDecoderPlace> DecoderPlaces(std::string_view hostProgramPath, std::string_view winampDir);
// "X:\" or "\\" at the start.
bool IsFullPath(std::string_view path);

// --- the slide show ---
// NextSlide when the slide show has finished for this track.
inline constexpr std::int32_t kSlideShowDone = 65535;

// The start of the slide show in a track load: at the first stamped picture,
// or at once when the pictures are spread over the song or change every N
// seconds. Otherwise the state stays as it is.
void StartSlideShow(TStampFollower& f, const TStringList& pictureTimes, std::int32_t slideMode);

// One step at pos (whole seconds) of a song of len seconds, over count
// pictures. Answers the picture to show: an index below count, or -1 to clear
// the choice (the picture on view stays); nothing when no picture changes. An
// index the step computes outside the pictures (the position at or past the
// reported length) shows nothing.
std::optional<int> SlideStep(TStampFollower& f, const TStringList& pictureTimes, int count,
                             std::int32_t slideMode, int pos, int len);

// --- the full-screen lyrics band ---
// The band's height on entering: room for the highlighted row between two
// others when none is known yet, else at least the highlighted row.
std::int32_t EnteringBandHeight(std::int32_t imgTextH, int itemHeight, int selItemHeight);
// The band limited so the picture keeps minPicture pixels beside the splitter.
std::int32_t LimitedBandHeight(std::int32_t bandHeight, int clientHeight, int splitterHeight,
                               int minPicture = 30);
// The top panel's height that gives the band bandHeight: for lyrics at the
// bottom (imageText 1) the picture takes what the band leaves of both panels;
// for lyrics at the top (2) the top panel is the band.
int TopPanelHeightFor(std::int32_t imageText, std::int32_t bandHeight, int topHeight, int bottomHeight);

}  // namespace cantava
