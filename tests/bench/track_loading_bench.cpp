// The loading sequence of a track as the window runs it, and the time-stamp
// index on its own; each loading case also against a naive reader of the
// same file that this file holds. The paired cases run ours and the naive
// reader in turns within one loop, so a busy machine slows both alike, and
// the end of the run prints each ratio with its target: the whole loading,
// and its reading part alone (the loading without the time-stamp index, the
// title lines and the caption).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// --- ours ---

// One document and the window's lists, reused from track to track.
struct TWindowLists {
  TMP3TagFile doc{nullptr};
  TStringList lyrics, info, images;
  TStampIndex lineTimes;
  TTrackLoad Load(const std::string& path) {
    return LoadTrackData(doc, path, {lyrics, info, images, lineTimes}, TTrackLoadOptions{});
  }
};

bool LoadTagSong(TWindowLists& w, const std::string& song) {
  TTrackLoad load = w.Load(song);
  benchmark::DoNotOptimize(load);
  return load.hasTimeStamps && w.lineTimes.size() == 100 && w.images.Count() == 4;
}

bool LoadLrcSong(TWindowLists& w, const std::string& song) {
  TTrackLoad load = w.Load(song);
  benchmark::DoNotOptimize(load);
  return load.lyricFileRead && w.lyrics.Count() == kLrcLines && w.lineTimes.size() == kLrcLines;
}

// The tag's part of the loading alone: the document's ID3v1 and Lyrics3
// reads into the window's lists, as the loading runs them.
bool ReadTagOnly(TWindowLists& w, const std::string& song) {
  w.doc.SetFileName(song);
  bool read =
      w.doc.OpenFile(true) && w.doc.ReadID3Tag() && w.doc.ReadLyrics3Tag(&w.lyrics, &w.info, &w.images);
  w.doc.CloseFile();
  return read && w.lyrics.Count() == 100 && w.images.Count() == 4;
}

// The lyric file's part of the loading alone: found beside the song, read,
// split into lines and sorted into lyric, header and information lines.
bool ReadLrcOnly(TWindowLists& w) {
  bool read = w.doc.ReadLyricFile("", w.lyrics, &w.info);
  return read && w.lyrics.Count() == kLrcLines && w.info.Count() == 1;
}

// --- the naive readers ---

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
    for (int v; (v = NaiveStamp(line, p)) >= 0; p += 7)
      stamps.emplace_back(v, static_cast<int>(lines.size()));
    lines.emplace_back(line.substr(p));
  }
  void Split(std::string_view text) {
    for (std::size_t start = 0; start < text.size();) AddLine(NaiveNextLine(text, start));
  }
};

// fopen; the last 128 bytes; the 15-byte Lyrics3 footer; the block; its
// fields; then the lyrics split into lines and their stamps parsed.
bool NaiveTagSong(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char id3[128], footer[15];
  bool ok = std::fseek(f, -128, SEEK_END) == 0 && std::fread(id3, 1, 128, f) == 128 &&
            std::fseek(f, -143, SEEK_END) == 0 && std::fread(footer, 1, 15, f) == 15 &&
            std::string_view(footer + 6, 9) == "LYRICS200";
  long size = ok ? std::strtol(std::string(footer, 6).c_str(), nullptr, 10) : 0;
  std::string block(static_cast<std::size_t>(std::max(size, 0L)), '\0');
  ok = ok && size > 11 && std::fseek(f, -143 - size, SEEK_END) == 0 &&
       std::fread(block.data(), 1, block.size(), f) == block.size();
  std::fclose(f);
  std::map<std::string, std::string> fields;
  for (std::size_t at = 11; ok && at + 8 <= block.size();) {
    std::size_t length = std::strtoul(block.substr(at + 3, 5).c_str(), nullptr, 10);
    fields[block.substr(at, 3)] = block.substr(at + 8, length);
    at += 8 + length;
  }
  TNaiveLyrics lyrics;
  lyrics.Split(fields["LYR"]);
  benchmark::DoNotOptimize(lyrics);
  return ok && lyrics.stamps.size() == 100 && fields.size() == 6;
}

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

// One read of the file, then in memory: the lines, the header and
// information lines set aside, and, with the index, the stamps parsed off
// the lyric lines and ordered by time.
bool NaiveLrc(const std::string& path, bool index) {
  std::string text = NaiveReadFile(path);
  TNaiveLyrics lyrics;
  std::vector<std::string> plain, headers, info;
  for (std::size_t start = 0; start < text.size();) {
    std::string_view line = NaiveNextLine(text, start);
    if (line.empty()) continue;
    if (NaiveStamp(line, 0) >= 0) {
      if (index)
        lyrics.AddLine(line);
      else
        plain.emplace_back(line);
    } else if (line[0] == '[') {
      headers.emplace_back(line);
    } else {
      info.emplace_back(line);
    }
  }
  std::sort(lyrics.stamps.begin(), lyrics.stamps.end());
  benchmark::DoNotOptimize(lyrics);
  benchmark::DoNotOptimize(plain);
  std::size_t lines = index ? lyrics.stamps.size() : plain.size();
  return lines == kLrcLines && headers.size() == 2 && info.size() == 1;
}

// --- the files ---

struct TTagSong {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", test::BenchmarkMp3());
};

struct TLrcSong {
  test::TTempDir dir;
  std::string song = dir.Write("song.mp3", test::FakeAudio(4170));
  std::string lrc = dir.Write("song.LRC", LongLrcFile());
};

// --- each on its own ---

void BM_LoadTrack_Lyrics3v2Tag_100StampedLines_4Pictures(benchmark::State& state) {
  TTagSong f;
  TWindowLists w;
  for (auto _ : state)
    if (!LoadTagSong(w, f.song)) state.SkipWithError("the benchmark song did not load as expected");
  state.counters["tag_bytes"] = static_cast<double>(test::BenchmarkMp3().size() - 4170 - 128);
}
BENCHMARK(BM_LoadTrack_Lyrics3v2Tag_100StampedLines_4Pictures)->Unit(benchmark::kMicrosecond);

void BM_Naive_Lyrics3v2Tag_100StampedLines_4Pictures(benchmark::State& state) {
  TTagSong f;
  for (auto _ : state)
    if (!NaiveTagSong(f.song)) state.SkipWithError("the naive reader missed the tag");
}
BENCHMARK(BM_Naive_Lyrics3v2Tag_100StampedLines_4Pictures)->Unit(benchmark::kMicrosecond);

void BM_LoadTrack_NoTag_10000LineLrcFile(benchmark::State& state) {
  TLrcSong f;
  TWindowLists w;
  for (auto _ : state)
    if (!LoadLrcSong(w, f.song)) state.SkipWithError("the lyric file did not load as expected");
}
BENCHMARK(BM_LoadTrack_NoTag_10000LineLrcFile)->Unit(benchmark::kMillisecond);

void BM_Naive_10000LineLrcFile(benchmark::State& state) {
  TLrcSong f;
  for (auto _ : state)
    if (!NaiveLrc(f.lrc, true)) state.SkipWithError("the naive parse missed lines");
}
BENCHMARK(BM_Naive_10000LineLrcFile)->Unit(benchmark::kMillisecond);

void BM_ReadLyricFile_10000Lines(benchmark::State& state) {
  TLrcSong f;
  TWindowLists w;
  w.doc.SetFileName(f.song);
  for (auto _ : state)
    if (!ReadLrcOnly(w)) state.SkipWithError("the lyric file was not read");
}
BENCHMARK(BM_ReadLyricFile_10000Lines)->Unit(benchmark::kMillisecond);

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

// --- ours against the naive reader, in turns ---

// Runs ours and then the naive reader in every iteration, each timed on its
// own; the counters give both means and their ratio.
template <class Ours, class Naive>
void RunPaired(benchmark::State& state, Ours ours, Naive naive) {
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, naiveTime{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    bool a = ours();
    Clock::time_point t1 = Clock::now();
    bool b = naive();
    Clock::time_point t2 = Clock::now();
    oursTime += t1 - t0;
    naiveTime += t2 - t1;
    if (!a || !b) state.SkipWithError("a reader did not read the file as expected");
  }
  auto us = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["ours_us"] = us(oursTime);
  state.counters["naive_us"] = us(naiveTime);
  state.counters["ratio"] = naiveTime.count() > 0 ? us(oursTime) / us(naiveTime) : 0;
}

void BM_Ratio_Lyrics3v2Tag(benchmark::State& state) {
  TTagSong f;
  TWindowLists w;
  RunPaired(
      state, [&] { return LoadTagSong(w, f.song); }, [&] { return NaiveTagSong(f.song); });
}
BENCHMARK(BM_Ratio_Lyrics3v2Tag)->Unit(benchmark::kMicrosecond);

void BM_Ratio_Lyrics3v2Tag_ReadingOnly(benchmark::State& state) {
  TTagSong f;
  TWindowLists w;
  RunPaired(
      state, [&] { return ReadTagOnly(w, f.song); }, [&] { return NaiveTagSong(f.song); });
}
BENCHMARK(BM_Ratio_Lyrics3v2Tag_ReadingOnly)->Unit(benchmark::kMicrosecond);

void BM_Ratio_10000LineLrcFile(benchmark::State& state) {
  TLrcSong f;
  TWindowLists w;
  RunPaired(
      state, [&] { return LoadLrcSong(w, f.song); }, [&] { return NaiveLrc(f.lrc, true); });
}
BENCHMARK(BM_Ratio_10000LineLrcFile)->Unit(benchmark::kMillisecond);

void BM_Ratio_10000LineLrcFile_ReadingOnly(benchmark::State& state) {
  TLrcSong f;
  TWindowLists w;
  w.doc.SetFileName(f.song);
  RunPaired(
      state, [&] { return ReadLrcOnly(w); }, [&] { return NaiveLrc(f.lrc, false); });
}
BENCHMARK(BM_Ratio_10000LineLrcFile_ReadingOnly)->Unit(benchmark::kMillisecond);

// Prints the paired cases' ratios with their targets after the table.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto ratio = run.counters.find("ratio");
      if (!run.error_occurred && ratio != run.counters.end()) ratios_[run.benchmark_name()] = ratio->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    const std::pair<const char*, double> targets[] = {
        {"BM_Ratio_Lyrics3v2Tag", 1.5},
        {"BM_Ratio_Lyrics3v2Tag_ReadingOnly", 1.5},
        {"BM_Ratio_10000LineLrcFile", 1.2},
        {"BM_Ratio_10000LineLrcFile_ReadingOnly", 1.2},
    };
    for (const auto& [name, target] : targets) {
      auto found = ratios_.find(name);
      if (found == ratios_.end()) continue;
      std::printf("%s: ours / naive = %.2fx (target %.1fx: %s)\n", name, found->second, target,
                  found->second <= target ? "met" : "MISSED");
    }
  }

 private:
  std::map<std::string, double> ratios_;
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
