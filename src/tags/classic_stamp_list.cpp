// The classic stamp list: a lyric file's stamps as four digits of whole
// seconds, each with its line. Callers that work in the list's old form use
// it; the window follows the index in milliseconds instead, and so does not
// carry this.
#include "tags/stamp_index.h"
#include "tags/tags.h"
#include "util/text.h"

namespace cantava {

bool TMP3TagFile::ExtractTimeStamps(TStringList& lines, TStringList* stamps, bool strip) {
  if (stamps) stamps->Clear();
  TStampIndex index;
  const bool found = BuildStampIndex(lines, stamps ? &index : nullptr, strip, StampRules());
  if (stamps) {
    // The index is in time order already, equal times in line order: the
    // list is sorted as it is filled.
    for (const TStampEntry& e : index)
      stamps->Add(ZeroPadded(e.ms / 1000, 4).view(), static_cast<TStringList::TObject>(e.line));
  }
  return found;
}

}  // namespace cantava
