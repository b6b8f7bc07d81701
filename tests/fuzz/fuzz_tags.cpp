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

using namespace cantava;

namespace {

// One scratch file per process, rewritten for every input.
const std::string& ScratchPath() {
  static const std::string path = [] {
    // Memory-backed where there is such a folder: the file is rewritten per input.
    char name[] = "/dev/shm/fuzz_tags_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) {
      std::snprintf(name, sizeof name, "/tmp/fuzz_tags_XXXXXX");
      fd = mkstemp(name);
    }
    if (fd < 0) std::abort();
    close(fd);
    std::atexit([] { std::remove(ScratchPath().c_str()); });
    return std::string(name);
  }();
  return path;
}

bool WriteAll(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

std::string ReadAll(const std::string& path) {
  std::string out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  std::fclose(f);
  return out;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = ScratchPath();
  if (!WriteAll(path, data, size)) return 0;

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
  Check(ReadAll(path) == std::string_view(reinterpret_cast<const char*>(data), size));

  // The text rules on their own, on the same bytes.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TStringList split;
  SplitTagText(text, split);
  NormalizeImageEntries(split);
  for (std::size_t i = 0; i < split.Count(); ++i) Check(split[i].size() <= 255);
  std::ptrdiff_t begin = FindLyricsBegin(text);
  Check(begin < 0 || static_cast<std::size_t>(begin) + 11 <= size);
  return 0;
}
