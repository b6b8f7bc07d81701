// The ID3v1 and Lyrics3 readers on arbitrary file bytes, run as the lyrics
// window runs them. Nothing may crash, hang or read or write out of bounds;
// every value stays within its field and the file is never changed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tags/tag_text.h"
#include "tags/tags.h"
#include "scratch_file.h"

using namespace cantava;
using namespace cantava::fuzz;

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!WriteScratch(bytes)) return 0;
  const char* path = ScratchPath();

  static TMP3TagFile doc(nullptr);  // reused: SetFileName starts every input afresh
  doc.SetFileName(path);
  TStringList lines, info, images;
  if (doc.OpenFile(true)) {
    if (doc.ReadID3Tag()) doc.ReadLyrics3Tag(&lines, &info, &images);
    // Also behind no ID3v1 tag, and with the lists absent.
    else
      doc.ReadLyrics3Tag(&lines, nullptr, &images);
    doc.CloseFile();
  }
  Check(doc.FileHandle() == -1);
  Check(doc.Lyrics3Ver() <= 2);
  Check(doc.ID3Title().size() <= 250 && doc.ID3Artist().size() <= 250 && doc.ID3Album().size() <= 250);
  Check(doc.ID3Year().size() <= 4 && doc.ID3Comments().size() <= 30 && doc.ID3GenreText().size() <= 30);
  Check(doc.LyricsAuthor().size() <= 250 && doc.ExtTitle().size() <= 250);
  // An extended value is either empty or longer than the ID3v1 field.
  Check(doc.ExtTitle().empty() || doc.ExtTitle().size() > 30);
  for (std::size_t i = 0; i < images.Count(); ++i) Check(images[i].size() <= 255);
  // Every line but the last is cut to 501 characters.
  for (std::size_t i = 0; i + 1 < lines.Count(); ++i) Check(lines[i].size() <= 501);
  Check(ReadScratch() == bytes);

  // The text rules on their own, on the same bytes.
  std::string_view text = bytes;
  TStringList split;
  SplitTagText(text, split);
  NormalizeImageEntries(split);
  for (std::size_t i = 0; i < split.Count(); ++i) Check(split[i].size() <= 255);
  std::ptrdiff_t begin = FindLyricsBegin(text);
  Check(begin < 0 || static_cast<std::size_t>(begin) + 11 <= size);
  return 0;
}
