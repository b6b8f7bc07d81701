// Detecting the code page of a 10,000-line 8-bit lyric file, as a track
// change does for an older file read with today's files on: at most 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "util/code_page_detect.h"
#include "util/text_encoding.h"

namespace cantava {
namespace {

// 10,000 stamped lines of the given lyrics, in their code page.
std::string TenThousandLines(const char* utf8Lines, unsigned codePage) {
  const std::string lines = Utf8ToCodePage(utf8Lines, codePage);
  std::string file;
  // The lyrics repeat from their first line until 10,000 are written, so three lines go round
  // 3,333 times and one more follows. Only the inner loop advances i, so the converted text must
  // not be empty.
  for (int i = 0; file.size() < 1 || i < 10000;) {
    std::size_t start = 0;
    while (start < lines.size() && i < 10000) {
      std::size_t end = lines.find('\n', start);
      // The samples end without a newline: end becomes the size, start then passes it and the
      // inner loop stops.
      if (end == std::string::npos) end = lines.size();
      // i % 50 keeps the seconds at two digits, 10 to 59.
      file += "[00:" + std::to_string(10 + i % 50) + ".25]" + lines.substr(start, end - start) + "\r\n";
      start = end + 1;
      ++i;
    }
  }
  return file;
}

void Detect(benchmark::State& state, const char* utf8Lines, unsigned codePage) {
  const std::string file = TenThousandLines(utf8Lines, codePage);
  unsigned detected = 0;
  for (auto _ : state) {
    // Each sample gets the same second argument, so the three that expect another page pass only
    // if the answer differs from it.
    detected = DetectCodePage(file, 1252);
    benchmark::DoNotOptimize(detected);
  }
  // Checked once, after the timing; a wrong answer marks the run as an error.
  if (detected != codePage) state.SkipWithError("detected another code page");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void BM_DetectCodePage10000LinesHebrew1255(benchmark::State& state) {
  Detect(state, "אני אוהב אותך\nכל הלילה ועד הבוקר\nשלום לך ילדה", 1255);
}
void BM_DetectCodePage10000LinesWestern1252(benchmark::State& state) {
  Detect(state, "Où es-tu? Je t'aime, ma chérie.\nDer Bär läuft über die Straße.\n¿Dónde está el niño?",
         1252);
}
void BM_DetectCodePage10000LinesChineseGBK(benchmark::State& state) {
  Detect(state, "月亮代表我的心\n你问我爱你有多深\n我爱你有几分", 936);
}
void BM_DetectCodePage10000LinesRussian1251(benchmark::State& state) {
  Detect(state, "Я помню чудное мгновенье:\nПередо мной явилась ты,\nКак мимолетное виденье", 1251);
}

// In this unit the 2 ms limit reads as 2,000.
BENCHMARK(BM_DetectCodePage10000LinesHebrew1255)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetectCodePage10000LinesWestern1252)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetectCodePage10000LinesChineseGBK)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetectCodePage10000LinesRussian1251)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cantava

BENCHMARK_MAIN();
