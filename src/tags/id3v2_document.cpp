// The document's side of an ID3v2 tag: read from the open file, and its
// title-line fields taken into the ID3 properties in memory (never written).
#include <optional>
#include <string>
#include <vector>

#include "tags/id3v2_lyrics.h"
#include "tags/read_scope.h"
#include "tags/tag_text.h"
#include "tags/tags.h"
#include "util/text.h"

namespace cantava {

unsigned TMP3TagFile::ID3v2CodePage(const TID3v2Tag& tag) const {
  const std::vector<std::string_view> texts = ID3v2EightBitTexts(tag);
  return EightBitCodePage(texts);
}

std::optional<TID3v2Tag> TMP3TagFile::ReadID3v2() {
  TReadScope scope(*this);
  if (!scope.Ok()) return std::nullopt;
  return ReadID3v2Tag(file_);
}

bool TMP3TagFile::FillFromID3v2(const TID3v2Tag& tag) {
  const unsigned codePage = ID3v2CodePage(tag);
  bool filled = false;
  auto fill = [&](const std::optional<TID3v2Text>& frame, void (TMP3TagFile::*setter)(std::string_view)) {
    if (!frame) return;
    std::string text = ID3v2FieldText(*frame, codePage);
    if (text.empty()) return;
    (this->*setter)(text);
    filled = true;
  };
  fill(tag.title, &TMP3TagFile::SetID3Title);
  fill(tag.artist, &TMP3TagFile::SetID3Artist);
  fill(tag.album, &TMP3TagFile::SetID3Album);
  fill(tag.year, &TMP3TagFile::SetID3Year);
  fill(tag.comment, &TMP3TagFile::SetID3Comments);
  if (tag.genre) {
    const std::string text = ID3v2FieldText(*tag.genre, codePage);
    std::optional<std::uint8_t> genre = ID3v2GenreNumber(text);
    // A genre given by its name ("Rock") is found in the table as well.
    const ShortString name = UpperCased(text);
    for (std::size_t i = 0; !genre && i < kGenreCount; ++i)
      if (!text.empty() && UpperCased(GenreName(i)).view() == name.view())
        genre = static_cast<std::uint8_t>(i);
    if (!text.empty()) {
      // A record begun by the other fields starts with genre 0: one named by
      // no number of the table is none.
      SetID3Genre(genre && *genre < kGenreCount ? *genre : 255);
      filled = true;
    }
  } else if (filled) {
    SetID3Genre(255);
  }
  return filled;
}

}  // namespace cantava
