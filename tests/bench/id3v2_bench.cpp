// Reading the ID3v2 tag at the head of a song, against the least any reader
// must do: one plain read of the same bytes.
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace cantava

BENCHMARK_MAIN();
