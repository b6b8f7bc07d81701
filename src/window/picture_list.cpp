#include "window/picture_list.h"

#include "tags/tag_text.h"
#include "util/string_list.h"
#include "util/text.h"
#include "util/words.h"

namespace cantava {

void BuildPictureList(const TStringList& imageEntries, TStringList& chooserItems, TStringList& pictureTimes) {
  chooserItems.Clear();
  pictureTimes.Clear();
  for (std::size_t i = 0; i < imageEntries.Count(); ++i) {
    const std::string& entry = imageEntries.Strings(i);
    const ShortString name = NthWord(1, entry, TabDelims);
    const ShortString descr = TrimBlanks(NthWord(2, entry, TabDelims).view());
    const ShortString stamp = NthWord(3, entry, TabDelims);
    if (stamp.size() > 6 && IsTimeStamp(stamp.view(), 1)) {
      const std::string_view s = stamp.view();
      const int secs = TextToInt(s.substr(1, 2)) * 60 + TextToInt(s.substr(4, 2));
      if (secs > 0 || s == "[00:00]")
        pictureTimes.Add(ZeroPadded(secs, 5).view(), static_cast<TStringList::TObject>(i));
    }
    if (!descr.empty())
      chooserItems.Add(descr.str() + " (" + name.str() + ")");
    else
      chooserItems.Add(name.view());
  }
  pictureTimes.Sort();
}

}  // namespace cantava
