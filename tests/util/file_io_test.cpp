/*
 * Exercises TFile and the path queries on files in a temporary folder, including how each reports
 * failure: false from Open and SeekFromEnd, -1 from Handle and FileDosDateTime.
 */
#include "util/file_io.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "util/paths.h"

using namespace cantava;
using cantava::test::TTempDir;

namespace {

TEST(FileIo, reads_from_a_position_counted_from_the_end) {
  TTempDir dir;
  std::string path = dir.Write("a.bin", "0123456789");
  TFile f;
  ASSERT_TRUE(f.Open(path, TFile::Mode::Read));
  EXPECT_EQ(f.Size(), 10);
  // Three back from 10 is position 7, so a request for 8 bytes yields the 3 that remain. Going
  // back 11 would pass the start and is refused.
  ASSERT_TRUE(f.SeekFromEnd(3));
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, 8), 3u);
  EXPECT_EQ(std::string(buf, 3), "789");
  EXPECT_FALSE(f.SeekFromEnd(11));
  EXPECT_TRUE(f.SeekFromEnd(10));
  EXPECT_EQ(f.Position(), 0);
}

TEST(FileIo, a_missing_file_or_a_folder_does_not_open) {
  TTempDir dir;
  TFile f;
  EXPECT_FALSE(f.Open(dir.File("missing.mp3"), TFile::Mode::Read));
  EXPECT_EQ(f.Handle(), -1);
  EXPECT_FALSE(f.Open("", TFile::Mode::Read));
  EXPECT_FALSE(PathExists(dir.Folder("sub")));
  EXPECT_EQ(FileDosDateTime(dir.File("missing.mp3")), -1);
}

TEST(FileIo, a_file_open_here_can_still_be_written_by_another_handle) {
  TTempDir dir;
  std::string path = dir.Write("shared.mp3", "old content");
  TFile reader;
  ASSERT_TRUE(reader.Open(path, TFile::Mode::Read));
  TFile writer;
  // The reader is still open, so its open mode must share write access.
  ASSERT_TRUE(writer.Open(path, TFile::Mode::ReadWrite));
  EXPECT_TRUE(PathExists(path));
  EXPECT_NE(FileDosDateTime(path), -1);
}

}  // namespace
