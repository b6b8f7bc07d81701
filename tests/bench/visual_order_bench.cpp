// What the visual-order check costs a track change: a 1,000-line Hebrew LRC
// in reading order is looked at and left alone (every Hebrew file pays this),
// one stored in visual order is turned line by line, and a Western file is
// passed over.
#include <benchmark/benchmark.h>

#include <string>

#include "util/string_list.h"
#include "util/visual_order.h"

namespace cantava {
namespace {

constexpr int kLines = 1000;

// "שלום לכם חברים 1999 Tel Aviv" with a stamp, in reading order or reversed.
TStringList HebrewLines(bool visual) {
  const std::string logical =
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\x9C\xD7\x9B\xD7\x9D \xD7\x97\xD7\x91\xD7\xA8\xD7\x99\xD7\x9D "
      "1999 "
      "Tel Aviv";
  const std::string reversed =
      "Tel Aviv 1999 \xD7\x9D\xD7\x99\xD7\xA8\xD7\x91\xD7\x97 \xD7\x9D\xD7\x9B\xD7\x9C "
      "\xD7\x9D\xD7\x95\xD7\x9C"
      "\xD7\xA9";
  TStringList lines;
  for (int i = 0; i < kLines; ++i)
    lines.Add("[00:" + std::to_string(10 + i % 50) + ".00]" + (visual ? reversed : logical));
  return lines;
}

TStringList WesternLines() {
  TStringList lines;
  for (int i = 0; i < kLines; ++i)
    lines.Add("[00:" + std::to_string(10 + i % 50) + ".00]Caf\xC3\xA9 cr\xC3\xA8me, ligne " +
              std::to_string(i));
  return lines;
}

void BM_VisualOrder_Check1000HebrewLinesInReadingOrder(benchmark::State& state) {
  TStringList lines = HebrewLines(false);
  for (auto _ : state)
    if (TurnVisualOrderToLogical(lines, nullptr)) state.SkipWithError("a file in reading order was turned");
}
BENCHMARK(BM_VisualOrder_Check1000HebrewLinesInReadingOrder)->Unit(benchmark::kMicrosecond);

void BM_VisualOrder_Turn1000HebrewLinesInVisualOrder(benchmark::State& state) {
  const TStringList visual = HebrewLines(true);
  TStringList lines;
  for (auto _ : state) {
    state.PauseTiming();
    lines.Assign(visual);
    state.ResumeTiming();
    if (!TurnVisualOrderToLogical(lines, nullptr)) state.SkipWithError("a visual-order file was not turned");
  }
}
BENCHMARK(BM_VisualOrder_Turn1000HebrewLinesInVisualOrder)->Unit(benchmark::kMicrosecond);

void BM_VisualOrder_Check1000WesternLines(benchmark::State& state) {
  TStringList lines = WesternLines();
  for (auto _ : state)
    if (TurnVisualOrderToLogical(lines, nullptr)) state.SkipWithError("a Western file was turned");
}
BENCHMARK(BM_VisualOrder_Check1000WesternLines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cantava

BENCHMARK_MAIN();
