// The playlist reader on arbitrary file bytes: Winamp writes the file, but
// anything may stand in it. Every line stays within 255 characters, no line
// holds a line end, and nothing reads or writes out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "player/playlist_file.h"
#include "scratch_file.h"

using namespace cantava;
using namespace cantava::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!WriteScratch(bytes)) return 0;
  TStringList lines;
  if (!ReadPlaylistLines(ScratchPath(), &lines)) __builtin_trap();
  std::size_t total = 0;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    if (line.size() > 255) __builtin_trap();
    if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    total += line.size();
  }
  if (total > size) __builtin_trap();
  return 0;
}
