// The parsers of the ID3v1 and Lyrics3 tags on arbitrary bytes, taken as a
// whole MP3 file and sliced as the document's reader slices what it reads
// from the end of a file, and again as a v2.00 block on their own. Nothing
// may crash, hang or read out of bounds; every field handed on lies inside
// its block, and the text rules keep their limits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tags/tag_parsers.h"
#include "tags/tag_text.h"
#include "util/bounded_string.h"

using namespace cantava;

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// What the document does with the fields, on its public text rules.
struct TFieldSink {
  std::string_view block;
  std::size_t fieldBytes = 0;
  // Kept from input to input, as the window keeps its lists.
  static inline TStringList lines, info, images;

  void operator()(int id, std::string_view data) {
    Check(id >= 0 && id <= 8);
    Check(!data.empty());
    Check(data.data() >= block.data() && data.data() + data.size() <= block.data() + block.size());
    fieldBytes += data.size();
    std::string_view text = data.substr(0, data.find('\0'));
    switch (id) {
      case 2:
        SplitTagText(text, lines);
        for (std::size_t i = 0; i + 1 < lines.Count(); ++i) Check(lines[i].size() <= 501);
        break;
      case 3:
        SplitTagText(text, info);
        break;
      case 8:
        SplitTagText(text, images);
        NormalizeImageEntries(images);
        for (std::size_t i = 0; i < images.Count(); ++i) Check(images[i].size() <= 255);
        break;
      case 4:
      case 5:
      case 6:
      case 7:
        Check(TDescString(text.substr(0, TDescString::kCapacity)).size() <= 250);
        break;
      default:
        break;
    }
  }
};

void WalkBlock(std::string_view block) {
  TFieldSink sink{block};
  bool walked = ParseLyrics3v2(block, [&sink](int id, std::string_view data) { sink(id, data); });
  // A walk to the end accounts for every byte: the marker, the headers and the data.
  if (walked) Check(block.size() >= 11 && sink.fieldBytes <= block.size() - 11);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const TByteView bytes(file);

  // The tail, as one read from the end gives it.
  std::size_t tailSize = size < kTagTailSize ? size : kTagTailSize;
  TByteView tail = bytes.Slice(size - tailSize);
  Check(tail.size() == tailSize);
  if (size >= kID3v1Size) {
    std::optional<TID3v1Record> record = ParseID3v1(*tail.Last(kID3v1Size));
    if (record) {
      Check(std::string_view(record->Tag, 3) == "TAG");
      Check(ReadID3Field(record->Title, sizeof record->Title).size() <= 30);
      Check(ReadID3Field(record->Year, sizeof record->Year).size() <= 4);
    }
    TLyrics3Footer footer = ParseLyrics3Footer(tail.Slice(0, tailSize - kID3v1Size));
    Check(footer.version >= 0 && footer.version <= 2);
    Check(footer.version == 2 || !footer.size);
    if (footer.version == 1) {
      std::int64_t n = Lyrics3v1BlockSize(static_cast<std::int64_t>(size));
      Check(n <= kLyrics3v1BlockLimit + 10);
      if (n >= 1) {
        TByteView block =
            bytes.Slice(size - kID3v1Size - static_cast<std::size_t>(n), static_cast<std::size_t>(n));
        Check(block.size() == static_cast<std::size_t>(n));
        if (std::optional<std::string_view> text = ParseLyrics3v1(block)) {
          Check(text->data() >= block.view().data() &&
                text->data() + text->size() <= block.view().data() + block.size());
          SplitTagText(*text, TFieldSink::lines);
        }
      }
    } else if (footer.version == 2 && footer.size && *footer.size >= 9 &&
               static_cast<std::uint64_t>(*footer.size) + kTagTailSize <= size) {
      auto blockSize = static_cast<std::size_t>(*footer.size);
      WalkBlock(file.substr(size - kTagTailSize - blockSize, blockSize));
    }
  }

  // The field walker and the text rules on the whole input, which need no footer.
  WalkBlock(file);
  std::ptrdiff_t begin = FindLyricsBegin(file);
  Check(begin < 0 || static_cast<std::size_t>(begin) + 11 <= size);
  return 0;
}
