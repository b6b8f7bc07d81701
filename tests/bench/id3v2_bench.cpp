// Reading the ID3v2 tag at the head of a song, against the least any reader
// must do: one plain read of the same bytes, and, for a tag with a big cover
// picture, a plain reader that seeks over every frame it does not use.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "tags/id3v2.h"
#include "tags/tag_fixture.h"
#include "util/file_io.h"

namespace cantava {
namespace {

constexpr std::size_t kTagBytes = 50 * 1024;  // header included

std::string BigEndian4(std::size_t v) {
  return {static_cast<char>((v >> 24) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}
std::string Syncsafe4(std::size_t v) {
  return {static_cast<char>((v >> 21) & 0x7F), static_cast<char>((v >> 14) & 0x7F),
          static_cast<char>((v >> 7) & 0x7F), static_cast<char>(v & 0x7F)};
}
std::string Frame23(const std::string& id, const std::string& data) {
  return id + BigEndian4(data.size()) + std::string(2, '\0') + data;
}

// ASCII text in the frame's encoding: UTF-8 as it is, or UTF-16LE.
std::string Encoded(std::uint8_t encoding, const std::string& ascii) {
  if (encoding != 1) return ascii;
  std::string out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// A 2.3 tag of exactly kTagBytes (title, artist, album, then a USLT frame
// whose words fill the rest) in front of 200 KB of audio and an ID3v1 tag.
std::string SongWithLyricsTag(std::uint8_t encoding) {
  const std::string nul = encoding == 1 ? std::string(2, '\0') : std::string(1, '\0');
  const std::string bom = encoding == 1 ? "\xFF\xFE" : "";
  std::string frames = Frame23("TIT2", std::string(1, '\0') + "The long song") +
                       Frame23("TPE1", std::string(1, '\0') + "The band") +
                       Frame23("TALB", std::string(1, '\0') + "The album");
  const std::size_t usltData = kTagBytes - 10 - frames.size() - 10;
  std::string words = static_cast<char>(encoding) + std::string("eng") + nul + bom;
  for (int line = 1; words.size() < usltData; ++line)
    words += Encoded(encoding, "Line " + std::to_string(line) + " of the words, as long as a sung line\r\n");
  words.resize(usltData);
  frames += Frame23("USLT", words);
  return std::string("ID3\x03\x00\x00", 6) + Syncsafe4(frames.size()) + frames + test::FakeAudio(200000) +
         test::ID3v1Bytes({"The long song", "The band"});
}

// What each round must find, so that neither side is measured doing less.
constexpr std::size_t kMinWords = kTagBytes - 200;

void BM_ReadID3v2Tag_50KBTagWithUslt(benchmark::State& state) {
  const auto encoding = static_cast<std::uint8_t>(state.range(0));
  test::TTempDir dir;
  const std::string song = dir.Write("song.mp3", SongWithLyricsTag(encoding));
  for (auto _ : state) {
    TFile file;
    if (!file.Open(song, TFile::Mode::Read)) state.SkipWithError("the song did not open");
    const auto tag = ReadID3v2Tag(file);
    file.Close();
    if (!tag || !tag->uslt || tag->uslt->bytes.size() < kMinWords || !tag->title)
      state.SkipWithError("the tag did not read as expected");
    benchmark::DoNotOptimize(tag);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTagBytes));
}
BENCHMARK(BM_ReadID3v2Tag_50KBTagWithUslt)
    ->ArgName("encoding")
    ->Arg(3)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The naive side: open, one read of the tag's bytes from the head, close.
void BM_NaiveHeadRead_50KB(benchmark::State& state) {
  test::TTempDir dir;
  const std::string song = dir.Write("song.mp3", SongWithLyricsTag(3));
  std::vector<char> buffer(kTagBytes);
  for (auto _ : state) {
    std::FILE* f = std::fopen(song.c_str(), "rb");
    if (!f) {
      state.SkipWithError("the song did not open");
      break;
    }
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
    if (got != kTagBytes) state.SkipWithError("the head did not read whole");
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTagBytes));
}
BENCHMARK(BM_NaiveHeadRead_50KB)->Unit(benchmark::kMicrosecond);

// --- a song whose tag holds a 2 MB cover picture ---

constexpr std::size_t kPictureBytes = 2 * 1024 * 1024;

// Title, artist, the 2 MB APIC, then 5 KB of words in a USLT frame and padding:
// what a track load uses is some 5 KB of the tag.
std::string SongWithBigPicture() {
  std::string words = std::string(1, '\0') + "eng" + std::string(1, '\0');
  for (int line = 1; words.size() < 5000; ++line)
    words += "Line " + std::to_string(line) + " of the words\r\n";
  std::string frames =
      Frame23("TIT2", std::string(1, '\0') + "The song") +
      Frame23("TPE1", std::string(1, '\0') + "The band") +
      Frame23("APIC", std::string("\0image/jpeg\0\x03\0", 13) + std::string(kPictureBytes, '\xD8')) +
      Frame23("USLT", words) + std::string(2048, '\0');
  return std::string("ID3\x03\x00\x00", 6) + Syncsafe4(frames.size()) + frames + test::FakeAudio(200000) +
         test::ID3v1Bytes({"The song", "The band"});
}

// Bytes this process has read from files so far, as the kernel counts them.
std::uint64_t BytesReadSoFar() {
  std::FILE* f = std::fopen("/proc/self/io", "r");
  if (!f) return 0;
  char text[512] = {};
  const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  text[n] = '\0';
  const char* at = std::strstr(text, "rchar: ");
  return at ? std::strtoull(at + 7, nullptr, 10) : 0;
}

// The plain seeking reader: the header, then each frame's header; the data of
// the frames a load uses is read, every other frame is seeked over. Answers
// the size of the USLT frame's data (0 when it found none).
std::size_t SeekingReader(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  unsigned char head[10];
  std::size_t uslt = 0;
  if (std::fread(head, 1, 10, f) == 10 && std::memcmp(head, "ID3", 3) == 0) {
    const std::size_t size =
        (std::size_t{head[6]} << 21) | (std::size_t{head[7]} << 14) | (std::size_t{head[8]} << 7) | head[9];
    std::size_t pos = 0;
    std::vector<char> data;
    while (pos + 10 <= size && std::fread(head, 1, 10, f) == 10 && head[0] != 0) {
      const std::size_t frame =
          (std::size_t{head[4]} << 24) | (std::size_t{head[5]} << 16) | (std::size_t{head[6]} << 8) | head[7];
      pos += 10 + frame;
      const bool used = head[0] == 'T' || std::memcmp(head, "USLT", 4) == 0 ||
                        std::memcmp(head, "SYLT", 4) == 0 || std::memcmp(head, "COMM", 4) == 0;
      if (!used) {
        if (std::fseek(f, static_cast<long>(frame), SEEK_CUR) != 0) break;
        continue;
      }
      data.resize(frame);
      if (std::fread(data.data(), 1, frame, f) != frame) break;
      if (std::memcmp(head, "USLT", 4) == 0) uslt = frame;
    }
  }
  std::fclose(f);
  return uslt;
}

bool OursReads(const std::string& path) {
  TFile file;
  if (!file.Open(path, TFile::Mode::Read)) return false;
  const auto tag = ReadID3v2Tag(file);
  return tag && tag->uslt && tag->uslt->bytes.size() >= 4900 && tag->title;
}

// Ours and the seeking reader in turns, each timed and its bytes read counted
// on its own. Ours may read a little more than the seeking reader (it never
// reads ahead), and take at most twice its time: more is an error, so a
// reader that reads the picture again shows at once.
void BM_Ratio_ReadID3v2Tag_2MBPicture(benchmark::State& state) {
  test::TTempDir dir;
  const std::string song = dir.Write("song.mp3", SongWithBigPicture());
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, seekingTime{};
  std::uint64_t oursBytes = 0, seekingBytes = 0;
  for (auto _ : state) {
    const std::uint64_t b0 = BytesReadSoFar();
    const Clock::time_point t0 = Clock::now();
    const bool a = OursReads(song);
    const Clock::time_point t1 = Clock::now();
    const std::uint64_t b1 = BytesReadSoFar();
    const bool b = SeekingReader(song) > 4900;
    const Clock::time_point t2 = Clock::now();
    const std::uint64_t b2 = BytesReadSoFar();
    oursTime += t1 - t0;
    seekingTime += t2 - t1;
    oursBytes += b1 - b0;
    seekingBytes += b2 - b1;
    if (!a || !b) state.SkipWithError("a reader did not read the tag as expected");
  }
  const auto n = static_cast<double>(state.iterations());
  auto us = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
  // Each side's count includes one read of /proc/self/io, the same for both.
  state.counters["ours_bytes"] = static_cast<double>(oursBytes) / n;
  state.counters["seeking_bytes"] = static_cast<double>(seekingBytes) / n;
  state.counters["ours_us"] = us(oursTime);
  state.counters["seeking_us"] = us(seekingTime);
  const double bytesRatio =
      seekingBytes ? static_cast<double>(oursBytes) / static_cast<double>(seekingBytes) : 0;
  const double timeRatio = seekingTime.count() > 0 ? us(oursTime) / us(seekingTime) : 0;
  state.counters["bytes_ratio"] = bytesRatio;
  state.counters["ratio"] = timeRatio;
  if (bytesRatio > 1.5) state.SkipWithError("ours read far more bytes than the seeking reader");
  if (timeRatio > 2.0) state.SkipWithError("ours took more than twice the seeking reader's time");
}
BENCHMARK(BM_Ratio_ReadID3v2Tag_2MBPicture)->Unit(benchmark::kMicrosecond);

// Any benchmark that ended in an error fails the run, so `make bench` says so.
class TErrorCountingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) ++errors;
    ConsoleReporter::ReportRuns(runs);
  }
  int errors = 0;
};

}  // namespace
}  // namespace cantava

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cantava::TErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.errors == 0 ? 0 : 1;
}
