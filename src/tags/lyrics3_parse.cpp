// The parsers of the Lyrics3 tag: the footer in front of the ID3v1 tag, the
// version 1 block and the fields of a v2.00 block, each on bytes a reader
// fetched.
#include <string>

#include "tags/tag_parsers.h"
#include "tags/tag_text.h"
#include "util/text.h"

namespace cantava {

namespace {
constexpr std::string_view kBegin = "LYRICSBEGIN";
constexpr std::size_t kFieldHeaderSize = 8;  // 3-letter id, 5-digit length

// A field's data length: five digits as every writer puts them, read at
// once; any other text as TextToInt reads it.
std::int32_t FieldLength(std::string_view text) {
  std::int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return TextToInt(text);
    value = value * 10 + (c - '0');
  }
  return text.empty() ? 0 : value;
}

// The id's place in the table, its letters compared without regard to case.
int FieldId(std::string_view id) {
  char upper[3];
  for (std::size_t i = 0; i < 3; ++i) {
    char c = i < id.size() ? id[i] : '\0';
    upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return Lyrics3FieldIndex(std::string_view(upper, id.size() < 3 ? id.size() : 3));
}
}  // namespace

TLyrics3Footer ParseLyrics3Footer(TByteView beforeID3v1) {
  TLyrics3Footer footer;
  std::optional<TByteView> marker = beforeID3v1.Last(kLyrics3MarkerSize);
  if (!marker) return footer;
  if (marker->view() == "LYRICSEND") {
    footer.version = 1;
  } else if (marker->view() == "LYRICS200") {
    footer.version = 2;
    if (std::optional<TByteView> field = beforeID3v1.Last(kLyrics3FooterSize))
      footer.size = TextToInt(field->Slice(0, kLyrics3SizeFieldSize).view());
  }
  return footer;
}

std::int64_t Lyrics3v1BlockSize(std::int64_t fileLength) {
  std::int64_t n = fileLength - static_cast<std::int64_t>(kID3v1Size);
  if (n >= kLyrics3v1BlockLimit + static_cast<std::int64_t>(kLyrics3BeginSize)) n = kLyrics3v1BlockLimit;
  return n;
}

std::optional<std::string_view> ParseLyrics3v1(TByteView block) {
  std::ptrdiff_t begin = FindLyricsBegin(block.view());
  if (begin < 0) return std::nullopt;
  // The text ends where the end marker begins.
  std::size_t textEnd = block.size() >= kLyrics3MarkerSize ? block.size() - kLyrics3MarkerSize : 0;
  std::size_t textBegin = static_cast<std::size_t>(begin) + kBegin.size();
  if (textBegin > textEnd) textBegin = textEnd;
  return block.Slice(textBegin, textEnd - textBegin).view();
}

bool ParseLyrics3v2(TByteView block, const TLyrics3FieldHandler& onField) {
  std::optional<TByteView> begin = block.Exact(0, kBegin.size());
  if (!begin || UpperCased(begin->view()) != kBegin) return false;
  std::size_t at = kBegin.size();
  while (at < block.size()) {
    // A header or data running past the block would take the size field, the
    // end marker and the ID3v1 tag for field bytes: the tag ends there.
    if (!block.Has(at, kFieldHeaderSize)) return false;
    std::string_view header = block.view().substr(at, kFieldHeaderSize);
    at += kFieldHeaderSize;
    std::int32_t length = FieldLength(header.substr(3));
    if (length <= 0) continue;  // no data: the next header follows at once
    if (!block.Has(at, static_cast<std::size_t>(length))) return false;
    std::string_view data = block.view().substr(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
    onField(FieldId(header.substr(0, 3)), data);
  }
  return true;
}

}  // namespace cantava
