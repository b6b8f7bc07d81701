// Reading a long UTF-8 lyric file as the window shows it: detecting the encoding
// and converting the text to Western European Windows.
#include <benchmark/benchmark.h>

#include <string>

#include "util/text_encoding.h"

namespace cantava {
namespace {

constexpr std::size_t kFileBytes = 300 * 1024;

// A stamped LRC of accented French words, about kFileBytes long.
std::string Utf8LrcText() {
  std::string text =
      "\xEF\xBB\xBF[ti:Chanson d\xE2\x80\x99\xC3\xA9t\xC3\xA9]\r\n[ar:Les Cr\xC3\xA9"
      "ateurs]\r\n";
  for (int i = 0; text.size() < kFileBytes; ++i) {
    text += "[" + std::to_string(10 + i / 6000) + ":" + std::to_string(10 + i / 100 % 50) + "." +
            std::to_string(10 + i % 90) + "]";
    text +=
        "Caf\xC3\xA9 cr\xC3\xA8me, d\xC3\xA9j\xC3\xA0 vu \xE2\x80\x94 ligne " + std::to_string(i) + "\r\n";
  }
  return text;
}

void BM_DecodeUtf8Lrc300KB(benchmark::State& state) {
  const std::string text = Utf8LrcText();
  for (auto _ : state) {
    TTextEncoding e = DetectTextEncoding(text);
    std::string shown = DecodeToUtf8(text, e, 1252);
    if (e != TTextEncoding::Utf8Bom || shown.size() >= text.size())
      state.SkipWithError("the text did not decode as UTF-8");
    benchmark::DoNotOptimize(shown);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeUtf8Lrc300KB)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cantava

BENCHMARK_MAIN();
