// Today's lyric files on arbitrary bytes, read as the window reads them:
// the text encoding told and decoded, the lines split, the header lines
// taken out with their offset, and the stamp index built with fractions and
// word stamps. Nothing may crash, hang or read out of bounds, and the index
// keeps its form: every entry names a line there is, no time below 0, in
// order of time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tags/stamp_index.h"
#include "tags/tag_text.h"
#include "util/string_list.h"
#include "util/text_encoding.h"

using namespace cantava;

namespace {
void Check(bool condition) {
  if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const unsigned codePage = flags & 1 ? 1255 : 1252;
  const bool strip = flags & 2;

  const TTextEncoding encoding = DetectTextEncoding(bytes);
  const std::string decoded = DecodeToUtf8(bytes, encoding, codePage);
  bytes = decoded;
  // Kept from input to input for its room, and emptied when the run ends:
  // a run that ends holding memory makes libFuzzer run it again to look for
  // a leak.
  static TStringList lines;
  struct TEmptyAtEnd {
    ~TEmptyAtEnd() { lines.Clear(); }
  } emptyAtEnd;
  TLyricLineSplitter splitter(bytes);
  std::string_view line;
  while (splitter.Next(line)) lines.Add(line);

  TStampRules rules{true, 0};
  if (auto offset = TakeHeaderTagLines(lines)) rules.offsetMs = *offset;
  for (std::size_t i = 0; i < lines.Count(); ++i) Check(!IsHeaderTagLine(lines[i]));

  static TStampIndex index;
  static std::vector<TWordStamp> words;
  const bool found = BuildStampIndex(lines, &index, strip, rules, &words);
  Check(found == !index.empty());
  for (std::size_t i = 0; i < index.size(); ++i) {
    Check(index[i].ms >= 0);
    Check(index[i].line >= 0 && static_cast<std::size_t>(index[i].line) < lines.Count());
    if (i > 0) Check(index[i - 1].ms <= index[i].ms);
  }
  for (const TWordStamp& w : words) Check(w.line >= 0 && static_cast<std::size_t>(w.line) < lines.Count());
  return 0;
}
