// The lyric-file line splitter and the time-stamp index on arbitrary bytes,
// taken as a whole lyric file. Nothing may crash, hang or read out of bounds;
// every line is a piece of the bytes without a line end or NUL, the lines
// and their ends account for the bytes, and the index keeps its form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tags/tag_text.h"
#include "tags/tags.h"

using namespace cantava;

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
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool txtMode = flags & 1;
  const bool strip = flags & 2;
  const bool noStamps = flags & 4;

  // TXT mode takes every line; LRC mode keeps the lines that begin with a stamp.
  // Lists kept from input to input, as the window keeps its own: each run
  // reuses the room the last one took. They are emptied when the run ends,
  // so that its lines are freed within it: a run that ends holding memory
  // makes libFuzzer run it again to look for a leak.
  static TStringList lines, stamps;
  struct TEmptyAtEnd {
    ~TEmptyAtEnd() {
      lines.Clear();
      stamps.Clear();
    }
  } emptyAtEnd;
  TLyricLineSplitter splitter(bytes);
  std::string_view line;
  std::size_t allLines = 0, totalBefore = 0;
  const char* after = bytes.data();  // lines come in order, each after the one before
  while (splitter.Next(line)) {
    ++allLines;
    Check(allLines <= bytes.size());  // every line takes at least one byte
    Check(line.data() >= after && line.data() + line.size() <= bytes.data() + bytes.size());
    after = line.data() + line.size();
    for (char end : {'\r', '\n', '\0'}) Check(line.find(end) == std::string_view::npos);
    if (txtMode || IsTimeStamp(line, 1)) {
      lines.Add(line);
      totalBefore += line.size();
    }
  }
  // No line end, no line: and a file without one is one line.
  if (bytes.find('\r') == std::string_view::npos && bytes.find('\n') == std::string_view::npos)
    Check(allLines == (bytes.empty() ? 0 : 1));

  static TMP3TagFile doc(nullptr);
  bool any = doc.ExtractTimeStamps(lines, noStamps ? nullptr : &stamps, strip);
  if (!noStamps) {
    Check(any == (stamps.Count() > 0));
    for (std::size_t i = 0; i < stamps.Count(); ++i) {
      const std::string& stamp = stamps[i];
      Check(stamp.size() == 4 && IsDigits(stamp) && stamp <= "6039");
      Check(stamps.Objects(i) >= 0 && static_cast<std::size_t>(stamps.Objects(i)) < lines.Count());
      if (i > 0) Check(stamps[i - 1] <= stamps[i]);
    }
    // Stripping takes exactly the seven characters of every stamp found.
    if (strip) {
      std::size_t totalAfter = 0;
      for (std::size_t i = 0; i < lines.Count(); ++i) totalAfter += lines[i].size();
      Check(totalBefore - totalAfter == 7 * stamps.Count());
    }
    if (!txtMode && !lines.Empty()) Check(any);
  }
  return 0;
}
