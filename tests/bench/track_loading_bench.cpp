// The loading sequence of a track as the window runs it, and the time-stamp
// index on its own.
#include <benchmark/benchmark.h>

#include <string>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"
#include "util/string_list.h"
#include "window/track_loading.h"

namespace cantava {
namespace {

constexpr int kLrcLines = 10000;
constexpr int kLastSecond = 6039;  // [99:99]

// Line i of a long song, its stamp spread over the whole range of stamps.
std::string LongSongLine(int i) {
  return test::StampText(i * kLastSecond / (kLrcLines - 1)) + "Words of line " + std::to_string(i + 1) +
         ", long enough to be a real one";
}

std::string LongLrcFile() {
  std::string text = "[ar:The band]\r\n[ti:The long song]\r\nAn information line\r\n";
  for (int i = 0; i < kLrcLines; ++i) text += LongSongLine(i) + "\r\n";
  return text;
}

// One document and the window's lists, reused from track to track.
struct TWindowLists {
  TMP3TagFile doc{nullptr};
  TStringList lyrics, info, images;
  TStampIndex lineTimes;
  TTrackLoad Load(const std::string& path) {
    return LoadTrackData(doc, path, {lyrics, info, images, lineTimes}, TTrackLoadOptions{});
  }
};

void BM_LoadTrack_Lyrics3v2Tag_100StampedLines_4Pictures(benchmark::State& state) {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", test::BenchmarkMp3());
  TWindowLists w;
  for (auto _ : state) {
    TTrackLoad load = w.Load(song);
    if (!load.hasTimeStamps || w.lineTimes.size() != 100 || w.images.Count() != 4)
      state.SkipWithError("the benchmark song did not load as expected");
    benchmark::DoNotOptimize(load);
  }
  state.counters["tag_bytes"] = static_cast<double>(test::BenchmarkMp3().size() - 4170 - 128);
}
BENCHMARK(BM_LoadTrack_Lyrics3v2Tag_100StampedLines_4Pictures)->Unit(benchmark::kMicrosecond);

void BM_LoadTrack_NoTag_10000LineLrcFile(benchmark::State& state) {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", test::FakeAudio(4170));
  dir.Write("song.LRC", LongLrcFile());
  TWindowLists w;
  for (auto _ : state) {
    TTrackLoad load = w.Load(song);
    if (!load.lyricFileRead || w.lyrics.Count() != kLrcLines || w.lineTimes.size() != kLrcLines)
      state.SkipWithError("the lyric file did not load as expected");
    benchmark::DoNotOptimize(load);
  }
}
BENCHMARK(BM_LoadTrack_NoTag_10000LineLrcFile)->Unit(benchmark::kMillisecond);

void BM_ExtractTimeStamps_10000Lines(benchmark::State& state) {
  const bool strip = state.range(0) != 0;
  TStringList lines;
  for (int i = 0; i < kLrcLines; ++i) lines.Add(LongSongLine(i));
  TMP3TagFile doc(nullptr);
  TStringList stamps;
  TStringList work;
  for (auto _ : state) {
    if (strip) {
      // Stripping rewrites the lines: every round starts from the lines as read.
      state.PauseTiming();
      work.Assign(lines);
      state.ResumeTiming();
    }
    bool found = doc.ExtractTimeStamps(strip ? work : lines, &stamps, strip);
    if (!found || stamps.Count() != kLrcLines) state.SkipWithError("stamps were not found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ExtractTimeStamps_10000Lines)->ArgName("strip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cantava

BENCHMARK_MAIN();
