// The playlist reader's line splitter on arbitrary bytes: Winamp writes the
// file, but anything may stand in it. The bytes come in two pieces, split
// where the first byte says, as a file comes in reads of its own. Every line
// stays within 255 characters, no line holds a line end, and nothing reads or
// writes out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "player/playlist_file.h"

using namespace cantava;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
  TStringList lines;
  TPlaylistLineSplitter splitter(&lines);
  splitter.Feed(bytes.substr(0, split));
  splitter.Feed(bytes.substr(split));
  splitter.Finish();
  std::size_t total = 0;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    if (line.size() > 255) __builtin_trap();
    if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    total += line.size();
  }
  if (total > bytes.size()) __builtin_trap();
  return 0;
}
