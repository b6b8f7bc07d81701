#pragma once
// The picture chooser's items and the pictures' time stamps, built from the
// track's picture entries (file name, tab, description, tab, time stamp).
namespace cantava {

class TStringList;

// chooserItems gets "description (name)", or the name alone, per entry;
// pictureTimes the stamped entries as five-digit seconds with the entry's
// index as object, sorted. A stamp worth 0 seconds counts only as exactly
// "[00:00]". Both lists are emptied first.
void BuildPictureList(const TStringList& imageEntries, TStringList& chooserItems, TStringList& pictureTimes);

}  // namespace cantava
