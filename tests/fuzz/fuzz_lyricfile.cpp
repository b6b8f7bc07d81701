// The lyric-file reader and the time-stamp index on arbitrary file bytes.
// Nothing may crash, hang or read or write out of bounds; the lines, the
// header fields and the index keep their forms.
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

bool IsDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool txtMode = flags & 1;
  const bool strip = flags & 2;
  if (!WriteScratch(bytes)) return 0;

  static TMP3TagFile doc(nullptr);  // reused: SetFileName starts every input afresh
  doc.SetFileName("");
  TStringList lines, info;
  if (txtMode) {
    // TXT mode takes every line as it comes from the line reader.
    TFile file;
    Check(file.Open(ScratchPath(), TFile::Mode::Read));
    TLyricLineReader reader(file);
    std::string line;
    while (reader.ReadLyricLine(line)) lines.Add(line);
  } else {
    Check(doc.ReadLyricFile(ScratchPath(), lines, &info));
  }
  std::size_t totalBefore = 0;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::string& l = lines[i];
    Check(l.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    if (!txtMode) Check(IsTimeStamp(l, 1));
    totalBefore += l.size();
  }
  for (std::size_t i = 0; i < info.Count(); ++i) Check(!info[i].empty() && info[i][0] != '[');
  Check(doc.ID3Title().size() <= 250 && doc.ID3Artist().size() <= 250);

  TStringList stamps;
  bool any = doc.ExtractTimeStamps(lines, (flags & 4) ? nullptr : &stamps, strip);
  if (!(flags & 4)) {
    Check(any == (stamps.Count() > 0));
    for (std::size_t i = 0; i < stamps.Count(); ++i) {
      Check(stamps[i].size() == 4 && IsDigits(stamps[i]) && std::stoi(stamps[i]) <= 6039);
      Check(stamps.Objects(i) >= 0 && static_cast<std::size_t>(stamps.Objects(i)) < lines.Count());
      if (i > 0) Check(stamps[i - 1] <= stamps[i]);
    }
    // Stripping takes exactly the seven characters of every stamp found.
    if (strip) {
      std::size_t totalAfter = 0;
      for (std::size_t i = 0; i < lines.Count(); ++i) totalAfter += lines[i].size();
      Check(totalBefore - totalAfter == 7 * stamps.Count());
    }
  }
  if (!txtMode && !lines.Empty() && !(flags & 4)) Check(any);
  return 0;
}
