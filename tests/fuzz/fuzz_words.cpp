// The word and number utilities on arbitrary text: nothing may read or write
// out of bounds, and every result stays within its capacity.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/paths.h"
#include "util/text.h"
#include "util/words.h"

using namespace cantava;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t n = data[0];
  std::string_view s(reinterpret_cast<const char*>(data + 1), size - 1);
  TCharSet delims = (data[0] & 1) ? TabDelims : CommaDelims;
  ShortString w = NthWord(n, s, delims);
  ShortString t = TailFromWord(n, s, delims);
  std::size_t start = NthWordStart(n, s, delims);
  if (start != 0 && (start > s.size() || w.empty())) __builtin_trap();
  if (w.size() > 255 || t.size() > 255) __builtin_trap();
  (void)TextToInt(s);
  (void)TrimBlanks(s);
  (void)UpperCased(s);
  (void)Reversed(s);
  std::uint16_t dot = 0;
  (void)HasExtension(s, dot);
  (void)ReplaceExtension(s, "LRC");
  (void)FolderPathOf(s);
  (void)FileNameOf(s);
  (void)ParentFolder(s);
  (void)ZeroPadded(static_cast<std::int64_t>(TextToInt(s)), static_cast<std::uint16_t>(n));
  return 0;
}
