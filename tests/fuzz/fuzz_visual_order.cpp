// Visual-order Hebrew on arbitrary text: the decision and the turn to reading
// order never read or write out of bounds, a turned line keeps every byte it
// had (brackets swap with partners of the same length), well-formed text
// stays well-formed, and a file judged visual is turned line for line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/string_list.h"
#include "util/text_encoding.h"
#include "util/visual_order.h"

using namespace cantava;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> lines;
  TStringList list;
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    list.Add(lines.back());
    start = end + 1;
  }
  for (std::string_view line : lines) {
    const std::string turned = VisualToLogical(line);
    if (turned.size() != line.size()) __builtin_trap();
    if (IsValidUtf8(line) != IsValidUtf8(turned)) __builtin_trap();
  }
  const bool visual = IsVisualOrder(lines);
  if (TurnVisualOrderToLogical(list, nullptr) != visual) __builtin_trap();
  if (list.Count() != lines.size()) __builtin_trap();
  return 0;
}
