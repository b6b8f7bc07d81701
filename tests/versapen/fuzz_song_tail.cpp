// The end of an arbitrary file as the editor reads it before it writes the
// words into the song's Lyrics3 tag, and the new tail it builds from words of
// arbitrary bytes. Nothing may crash, hang or read out of bounds; what is
// kept lies inside the file; a tail built reads back as a v2.00 tag behind
// the same bytes, with the fields it kept; saved text is never ill-formed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/text_encoding.h"
#include "versapen/code_page_text.h"
#include "versapen/lyrics3_writer.h"

using namespace cantava;

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

TSongTail ReadTail(std::string_view file) {
  const auto length = static_cast<std::int64_t>(file.size());
  const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(length, kRewriteTailSize));
  return ReadSongTail(file.substr(file.size() - n), length);
}

// Words from the same bytes: lines split at '\n', a stamp for every other one.
TLyricDocument DocumentOf(std::string_view bytes) {
  TLyricDocument doc;
  std::vector<TLyricLine> lines;
  std::int32_t ms = 0;
  for (std::size_t start = 0; start <= bytes.size() && lines.size() < 64;) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    TLyricLine line{std::string(bytes.substr(start, std::min<std::size_t>(end - start, 200))), {}, {}};
    if (lines.size() % 2 == 0) line.ms = ms += 1500;
    lines.push_back(std::move(line));
    start = end + 1;
  }
  doc.SetLines(std::move(lines));
  doc.title = std::string(bytes.substr(0, std::min<std::size_t>(bytes.size(), 40)));
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const TSongTail old = ReadTail(file);
  Check(old.keepLength >= 0 && old.keepLength <= static_cast<std::int64_t>(size));
  Check(old.oldLyrics3 >= 0 && old.oldLyrics3 <= 2);
  Check(!old.id3v1 || (old.id3v1->size() == 128 && old.id3v1->starts_with("TAG")));
  for (const TKeptField& f : old.keptFields) Check(file.find(f.data) != std::string_view::npos);

  const std::string_view words = file.substr(static_cast<std::size_t>(old.keepLength) / 2);
  for (unsigned codePage : {1252u, 932u, kUtf8CodePage}) {
    const TSavedTexts saved = EncodeForSaving({std::string(words)}, codePage, false);
    Check(saved.bytes.size() == 1);
    Check(!saved.utf8 || IsValidUtf8(saved.bytes[0]));

    const TNewTail built = BuildNewTail(DocumentOf(words), old, {codePage});
    if (!built.error.empty()) {
      Check(built.bytes.empty());
      continue;
    }
    const std::string rewritten =
        std::string(file.substr(0, static_cast<std::size_t>(old.keepLength))) + built.bytes;
    const TSongTail back = ReadTail(rewritten);
    Check(back.oldLyrics3 == 2);
    Check(back.keepLength == old.keepLength);
    Check(back.id3v1.has_value());
    for (const TKeptField& f : old.keptFields) {
      bool found = false;
      for (const TKeptField& g : back.keptFields) found = found || g == f;
      Check(found);
    }
  }
  return 0;
}
