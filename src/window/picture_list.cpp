/*
 * Derives both lists from the same entries, one after the other.
 */
#include "window/picture_list.h"

#include "util/string_list.h"
#include "window/slide_show.h"

namespace cantava {

void BuildPictureList(const TStringList& imageEntries, TStringList& chooserItems, TStringList& pictureTimes) {
  chooserItems.Clear();
  // No entry is skipped, so an item's index in the chooser also serves as its index in
  // imageEntries.
  for (std::size_t i = 0; i < imageEntries.Count(); ++i)
    chooserItems.Add(PictureChooserText(SplitPictureEntry(imageEntries.Strings(i))).view());
  BuildPictureTimes(imageEntries, pictureTimes);
}

}  // namespace cantava
