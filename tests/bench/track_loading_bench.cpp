// The loading sequence of a track as the window runs it, and the time-stamp
// index on its own; each loading case against a naive reader of the same
// file, whose ratio the end of the run prints with its target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  TStringList lyrics, info, images, lineTimes;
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
    if (!load.hasTimeStamps || w.lineTimes.Count() != 100 || w.images.Count() != 4)
      state.SkipWithError("the benchmark song did not load as expected");
    benchmark::DoNotOptimize(load);
  }
  state.counters["tag_bytes"] = static_cast<double>(test::BenchmarkMp3().size() - 4170 - 128);
}
BENCHMARK(BM_LoadTrack_Lyrics3v2Tag_100StampedLines_4Pictures)->Unit(benchmark::kMicrosecond);

// --- the naive readers the loading is measured against ---

// A stamp "[mm:ss]" at p, as seconds; -1 when there is none.
int NaiveStamp(std::string_view s, std::size_t p) {
  auto digit = [&](std::size_t k) { return s[k] >= '0' && s[k] <= '9'; };
  if (p + 7 > s.size() || s[p] != '[' || s[p + 3] != ':' || s[p + 6] != ']') return -1;
  if (!digit(p + 1) || !digit(p + 2) || !digit(p + 4) || !digit(p + 5)) return -1;
  return ((s[p + 1] - '0') * 10 + (s[p + 2] - '0')) * 60 + (s[p + 4] - '0') * 10 + (s[p + 5] - '0');
}

// The next line of text from start (ended by CR LF, LF or CR); start moves past its end.
std::string_view NaiveNextLine(std::string_view text, std::size_t& start) {
  std::size_t end = start;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  std::string_view line = text.substr(start, end - start);
  start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  return line;
}

// Lines with the stamps taken off their fronts, and the stamps.
struct TNaiveLyrics {
  std::vector<std::string> lines;
  std::vector<std::pair<int, int>> stamps;  // seconds, line

  void AddLine(std::string_view line) {
    std::size_t p = 0;
    for (int v; (v = NaiveStamp(line, p)) >= 0; p += 7) stamps.emplace_back(v, static_cast<int>(lines.size()));
    lines.emplace_back(line.substr(p));
  }
  void Split(std::string_view text) {
    for (std::size_t start = 0; start < text.size();) AddLine(NaiveNextLine(text, start));
  }
};

// fopen; the last 128 bytes; the 15-byte Lyrics3 footer; the block; its fields.
bool NaiveLyrics3Read(const std::string& path, std::map<std::string, std::string>& fields) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char id3[128], footer[15];
  bool ok = std::fseek(f, -128, SEEK_END) == 0 && std::fread(id3, 1, 128, f) == 128 &&
            std::fseek(f, -143, SEEK_END) == 0 && std::fread(footer, 1, 15, f) == 15 &&
            std::string(footer + 6, 9) == "LYRICS200";
  long size = ok ? std::strtol(std::string(footer, 6).c_str(), nullptr, 10) : 0;
  std::string block(static_cast<std::size_t>(std::max(size, 0L)), '\0');
  ok = ok && size > 11 && std::fseek(f, -143 - size, SEEK_END) == 0 &&
       std::fread(block.data(), 1, block.size(), f) == block.size();
  std::fclose(f);
  for (std::size_t at = 11; ok && at + 8 <= block.size();) {
    std::size_t length = std::strtoul(block.substr(at + 3, 5).c_str(), nullptr, 10);
    fields[block.substr(at, 3)] = block.substr(at + 8, length);
    at += 8 + length;
  }
  return ok;
}

void BM_Naive_Lyrics3v2Tag_100StampedLines_4Pictures(benchmark::State& state) {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", test::BenchmarkMp3());
  for (auto _ : state) {
    std::map<std::string, std::string> fields;
    TNaiveLyrics lyrics;
    if (NaiveLyrics3Read(song, fields)) lyrics.Split(fields["LYR"]);
    if (lyrics.stamps.size() != 100 || fields.size() != 6) state.SkipWithError("the naive reader missed the tag");
    benchmark::DoNotOptimize(lyrics);
  }
}
BENCHMARK(BM_Naive_Lyrics3v2Tag_100StampedLines_4Pictures)->Unit(benchmark::kMicrosecond);

void BM_LoadTrack_NoTag_10000LineLrcFile(benchmark::State& state) {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", test::FakeAudio(4170));
  dir.Write("song.LRC", LongLrcFile());
  TWindowLists w;
  for (auto _ : state) {
    TTrackLoad load = w.Load(song);
    if (!load.lyricFileRead || w.lyrics.Count() != kLrcLines || w.lineTimes.Count() != kLrcLines)
      state.SkipWithError("the lyric file did not load as expected");
    benchmark::DoNotOptimize(load);
  }
}
BENCHMARK(BM_LoadTrack_NoTag_10000LineLrcFile)->Unit(benchmark::kMillisecond);

// The whole file in one read.
std::string NaiveReadFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::fseek(f, 0, SEEK_END);
  std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
  std::fseek(f, 0, SEEK_SET);
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  return text;
}

// The lyric file's part of the loading alone: found beside the song, read,
// split into lines and sorted into lyric, header and information lines.
void BM_ReadLyricFile_10000Lines(benchmark::State& state) {
  test::TTempDir dir;
  std::string song = dir.File("song.mp3");
  dir.Write("song.LRC", LongLrcFile());
  TMP3TagFile doc(nullptr);
  doc.SetFileName(song);
  TStringList lyrics, info;
  for (auto _ : state) {
    bool read = doc.ReadLyricFile("", lyrics, &info);
    if (!read || lyrics.Count() != kLrcLines || info.Count() != 1) state.SkipWithError("the lyric file was not read");
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadLyricFile_10000Lines)->Unit(benchmark::kMillisecond);

void BM_Naive_ReadAndSplit_10000Lines(benchmark::State& state) {
  test::TTempDir dir;
  std::string lrc = dir.Write("song.LRC", LongLrcFile());
  for (auto _ : state) {
    std::string text = NaiveReadFile(lrc);
    std::vector<std::string> lyrics, headers, info;
    for (std::size_t start = 0; start < text.size();) {
      std::string_view line = NaiveNextLine(text, start);
      if (line.empty()) continue;
      if (NaiveStamp(line, 0) >= 0)
        lyrics.emplace_back(line);
      else if (line[0] == '[')
        headers.emplace_back(line);
      else
        info.emplace_back(line);
    }
    if (lyrics.size() != kLrcLines || headers.size() != 2 || info.size() != 1)
      state.SkipWithError("the naive parse missed lines");
    benchmark::DoNotOptimize(lyrics);
  }
}
BENCHMARK(BM_Naive_ReadAndSplit_10000Lines)->Unit(benchmark::kMillisecond);

// One read of the file, then in memory: the lines, the header and information
// lines set aside, the stamps parsed off the lyric lines and ordered by time.
void BM_Naive_10000LineLrcFile(benchmark::State& state) {
  test::TTempDir dir;
  std::string lrc = dir.Write("song.LRC", LongLrcFile());
  for (auto _ : state) {
    std::string text = NaiveReadFile(lrc);
    TNaiveLyrics lyrics;
    std::vector<std::string> headers, info;
    for (std::size_t start = 0; start < text.size();) {
      std::string_view line = NaiveNextLine(text, start);
      if (line.empty()) continue;
      if (NaiveStamp(line, 0) >= 0)
        lyrics.AddLine(line);
      else if (line[0] == '[')
        headers.emplace_back(line);
      else
        info.emplace_back(line);
    }
    std::sort(lyrics.stamps.begin(), lyrics.stamps.end());
    if (lyrics.stamps.size() != kLrcLines || headers.size() != 2 || info.size() != 1)
      state.SkipWithError("the naive parse missed lines");
    benchmark::DoNotOptimize(lyrics);
  }
}
BENCHMARK(BM_Naive_10000LineLrcFile)->Unit(benchmark::kMillisecond);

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

// Prints each loading case's time over its naive reader's after the table, in
// CPU time (the file reads are served from the system's cache, so they are
// CPU time too, and other work on the machine does not count).
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred && run.iterations > 0)
        seconds_[run.benchmark_name()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    struct Pair {
      const char* ours;
      const char* naive;
      double target;
    } pairs[] = {
        {"BM_LoadTrack_Lyrics3v2Tag_100StampedLines_4Pictures", "BM_Naive_Lyrics3v2Tag_100StampedLines_4Pictures",
         1.5},
        {"BM_LoadTrack_NoTag_10000LineLrcFile", "BM_Naive_10000LineLrcFile", 1.2},
        {"BM_ReadLyricFile_10000Lines", "BM_Naive_ReadAndSplit_10000Lines", 1.2},
    };
    for (const Pair& p : pairs) {
      auto ours = seconds_.find(p.ours), naive = seconds_.find(p.naive);
      if (ours == seconds_.end() || naive == seconds_.end() || naive->second <= 0) continue;
      double ratio = ours->second / naive->second;
      std::printf("%s / naive (CPU time): %.2fx (target %.1fx: %s)\n", p.ours, ratio, p.target,
                  ratio <= p.target ? "met" : "MISSED");
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace
}  // namespace cantava

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cantava::TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
