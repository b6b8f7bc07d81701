// Windows file rules: the document never locks the song against the player,
// never needs write access, and holds no handle between loads.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tags.h"

namespace cantava {
namespace {

using test::TTempDir;

struct TOwnedHandle {
  HANDLE h;
  ~TOwnedHandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

TEST(TrackDocumentOnWindows, another_program_may_rewrite_the_song_while_it_is_open_here) {
  TTempDir dir;
  std::string path = dir.Write("song.mp3", test::FakeAudio(600) + test::ID3v1Bytes({"Before"}));
  TMP3TagFile doc(nullptr);
  doc.SetFileName(path);
  ASSERT_TRUE(doc.OpenFile(true));
  ASSERT_TRUE(doc.ReadID3Tag());
  EXPECT_EQ(doc.ID3Title(), "Before");

  // The player opens the same file for writing and replaces the tag meanwhile.
  TOwnedHandle writer{CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  ASSERT_NE(writer.h, INVALID_HANDLE_VALUE) << GetLastError();
  std::string tag = test::ID3v1Bytes({"After"});
  ASSERT_NE(SetFilePointer(writer.h, 600, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(writer.h, tag.data(), static_cast<DWORD>(tag.size()), &written, nullptr));
  ASSERT_EQ(written, tag.size());

  // The next read on the still open handle sees the new tag.
  ASSERT_TRUE(doc.ReadID3Tag());
  EXPECT_EQ(doc.ID3Title(), "After");
}

TEST(TrackDocumentOnWindows, holds_no_handle_after_its_reads) {
  TTempDir dir;
  std::string path = dir.Write("song.mp3", test::FakeAudio(600) + test::ID3v1Bytes({"T"}));
  TMP3TagFile doc(nullptr);
  doc.SetFileName(path);
  TStringList lines;
  ASSERT_TRUE(doc.ReadID3Tag());
  doc.ReadLyrics3Tag(&lines, nullptr, nullptr);
  // Nobody else holds the file: an open that shares nothing succeeds.
  TOwnedHandle exclusive{CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr)};
  EXPECT_NE(exclusive.h, INVALID_HANDLE_VALUE) << GetLastError();
}

TEST(TrackDocumentOnWindows,
     a_song_another_program_keeps_from_writers_is_still_read_by_reads_that_open_it_themselves) {
  TTempDir dir;
  std::string path = dir.Write("song.mp3", test::Mp3Bytes(600, test::Lyrics3v1Tag("one\r\ntwo"), {"Locked"}));
  // A player reading the song and denying writers meanwhile.
  TOwnedHandle player{CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
  ASSERT_NE(player.h, INVALID_HANDLE_VALUE) << GetLastError();
  TMP3TagFile doc(nullptr);
  doc.SetFileName(path);
  EXPECT_FALSE(doc.OpenFile(false));  // writing is refused, as the system says
  EXPECT_TRUE(doc.ReadID3Tag());
  EXPECT_EQ(doc.ID3Title(), "Locked");
  TStringList lines;
  EXPECT_TRUE(doc.ReadLyrics3Tag(&lines, nullptr, nullptr));
  EXPECT_EQ(lines.Count(), 2u);
  EXPECT_EQ(doc.FileHandle(), -1);
}

}  // namespace
}  // namespace cantava
