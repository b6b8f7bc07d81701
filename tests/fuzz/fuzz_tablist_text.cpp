// Right-to-left reordering, escape splitting and column slicing of arbitrary
// lines: the reordered text is the same characters (round brackets mirrored)
// in another order, and the pieces and slices stay inside the line.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tablist/hebrew_text.h"
#include "tablist/tablist_rules.h"
#include "tablist/tablist_strings.h"
#include "util/text_direction.h"

namespace {
std::array<int, 256> Histogram(std::string_view s) {
  std::array<int, 256> h{};
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c == ')' ? '(' : c);
    ++h[u];
  }
  return h;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cantava;
  if (size == 0) return 0;
  ColorEscapeChar = (data[0] & 1) ? '~' : '\0';
  std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string_view cut = LeadingCharacters(line, 255);
  std::string visual = HebrewReverse(cut);
  if (visual.size() != cut.size() || Histogram(visual) != Histogram(cut)) std::abort();
  std::size_t total = 0;
  for (const TEscapePiece& p : SplitAtEscapes(line)) {
    if (p.Colour < -1 || p.Colour > 20) std::abort();
    total += p.Text.size();
  }
  int pairs = 0;
  if (total != WithoutEscapes(line, pairs).size() && ColorEscapeChar == '\0') std::abort();
  TColumnSlices slices = SliceColumns(line, 1 + data[0] % kMaxColumns);
  for (const TSlice& s : slices)
    if (s.Start < 0 || (s.Start > 0 && static_cast<std::size_t>(s.Start - 1 + s.Length) > line.size()))
      std::abort();
  if (ColumnText(line, data[0] % 4).size() > 255) std::abort();
  // The lines of the input, one item each: every one has a direction.
  TTabLBStrings items;
  for (std::size_t from = 0; from <= line.size();) {
    std::size_t end = std::min(line.find('\n', from), line.size());
    items.Add(line.substr(from, end - from));
    from = end + 1;
  }
  // Cached directions agree with each line's own, after a change too.
  auto agree = [&items] {
    TTextDirection previous = TTextDirection::LeftToRight;
    for (std::size_t i = 0; i < items.Count(); ++i) {
      previous = FirstStrongDirection(items.Strings(i)).value_or(previous);
      if (items.Direction(i) != previous) std::abort();
    }
  };
  agree();
  items.Delete(0);
  if (items.Count() > 1) items.Exchange(0, items.Count() - 1);
  agree();
  return 0;
}
