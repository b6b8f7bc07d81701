/*
 * Tests how the bytes of a playlist file become lines in a TStringList. Most tests write the bytes
 * to a temporary folder, read them back with ReadPlaylistLines and compare the list. The last one
 * feeds TPlaylistLineSplitter directly, because only then can it choose where one piece of the
 * text stops and the next begins. There Feed is called once for each piece and Finish after the
 * last, since the final line has no line end to close it.
 */
#include "player/playlist_file.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"

using namespace cantava;
using cantava::test::TTempDir;

namespace {

struct TLinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class PlaylistLinesTest : public ::testing::TestWithParam<TLinesCase> {};

TEST_P(PlaylistLinesTest, every_line_is_kept_in_file_order) {
  TTempDir dir;
  std::string path = dir.Write("WINAMP.M3U", GetParam().bytes);
  TStringList list;
  ASSERT_TRUE(ReadPlaylistLines(path, &list));
  std::vector<std::string> got;
  for (std::size_t i = 0; i < list.Count(); ++i) got.push_back(list[i]);
  EXPECT_EQ(got, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaylistLinesTest,
    ::testing::Values(TLinesCase{"crlf", "#EXTM3U\r\nC:\\a.mp3\r\n", {"#EXTM3U", "C:\\a.mp3"}},
                      TLinesCase{"lf_and_lone_cr", "a\nb\rc", {"a", "b", "c"}},
                      TLinesCase{"empty_lines_kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
                      TLinesCase{"empty_file", "", {}},
                      TLinesCase{"last_line_without_end", "a\r\nb", {"a", "b"}},
                      TLinesCase{"comments_unchanged",
                                 "#EXTINF:12,x\r\n  C:\\b.mp3  \r\n",
                                 {"#EXTINF:12,x", "  C:\\b.mp3  "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaylistLines, a_line_longer_than_255_characters_is_cut_and_the_next_line_stays_whole) {
  TTempDir dir;
  std::string longLine(300, 'p');
  // Marks the 255th character, the last one kept, so a cut made one place too early loses the E.
  longLine[254] = 'E';
  std::string path = dir.Write("WINAMP.M3U", "#EXTM3U\r\n" + longLine + "\r\nC:\\next.mp3\r\n");
  TStringList list;
  ASSERT_TRUE(ReadPlaylistLines(path, &list));
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[1], longLine.substr(0, 255));
  EXPECT_EQ(list[2], "C:\\next.mp3");
}

TEST(PlaylistLines, a_file_larger_than_one_read_keeps_lines_that_cross_reads) {
  TTempDir dir;
  std::string bytes;
  // The lines come to 70890 bytes and grow from 21 to 24 characters, so the borders between reads
  // fall at varying places within a line.
  for (int i = 0; i < 3000; ++i) bytes += "C:\\Music\\track" + std::to_string(i) + ".mp3\r\n";
  std::string path = dir.Write("big.m3u", bytes);
  TStringList list;
  ASSERT_TRUE(ReadPlaylistLines(path, &list));
  ASSERT_EQ(list.Count(), 3000u);
  EXPECT_EQ(list[1234], "C:\\Music\\track1234.mp3");
}

TEST(PlaylistLines, a_missing_file_answers_false_and_adds_nothing) {
  TTempDir dir;
  TStringList list;
  EXPECT_FALSE(ReadPlaylistLines(dir.File("missing.m3u"), &list));
  EXPECT_EQ(list.Count(), 0u);
  // A null list is allowed: the answer then only tells that the file could be read.
  EXPECT_TRUE(ReadPlaylistLines(dir.Write("x", "a"), nullptr));
}

}  // namespace

TEST(PlaylistLines, a_line_end_split_between_two_pieces_ends_one_line) {
  // CR in one read, LF in the next: one line end, not an empty line between.
  for (std::string_view end : {"\r|\n", "\r\n|", "|\r\n", "\r|", "|\n"}) {
    TStringList list;
    TPlaylistLineSplitter splitter(&list);
    const std::string bytes = "first" + std::string(end) + "second";
    const std::size_t bar = bytes.find('|');
    // The bar marks the split and goes into neither piece: "\r|\n" feeds "first\r" and then
    // "\nsecond".
    splitter.Feed(std::string_view(bytes).substr(0, bar));
    splitter.Feed(std::string_view(bytes).substr(bar + 1));
    splitter.Finish();
    ASSERT_EQ(list.Count(), 2u) << end;
    EXPECT_EQ(list[0], "first");
    EXPECT_EQ(list[1], "second");
  }
}
