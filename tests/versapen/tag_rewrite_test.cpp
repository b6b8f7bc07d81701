/*
 * Runs WriteLyrics3Tag on real files in a temporary folder and checks that the song ends up either
 * with its new tag or exactly as it was. The file calls go through TFaultyOps, which passes them
 * to the system's operations and spoils at most one chosen step on the way. The tests then read
 * the song from disk again instead of relying on the result alone, looking at the audio bytes, the
 * closing 128 bytes, the tag's lines or the .new file beside it. Words, kAudio and kOldTag are the
 * inputs they share.
 */
#include "versapen/tag_rewrite.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "versapen/sha256.h"

using namespace cantava;
using cantava::test::ReadWholeFile;
using cantava::test::TTempDir;

namespace {

constexpr unsigned kCp1252 = 1252;

// The system's files, with one step made to go wrong.
class TFaultyOps : public TSongFileOps {
 public:
  enum class Fault { None, FlipCopiedByte, FlipTagByte, FailWrite, FailMove, FailRead };
  explicit TFaultyOps(Fault fault) : fault_(fault) {}
  // Counts tries, since MoveReplacing adds to it before its fault can return. A value above 0
  // means the writer got as far as the swap, even if the swap then failed.
  int moves = 0;

  TFileError Length(const std::string& path, std::int64_t& length) override {
    return real_->Length(path, length);
  }
  TFileError ReadRange(const std::string& path, std::int64_t offset, std::size_t n,
                       std::string& bytes) override {
    // Only range reads fail; Length and ReadPieces still answer under this fault.
    if (fault_ == Fault::FailRead) return TFileError::InUse;
    return real_->ReadRange(path, offset, n, bytes);
  }
  TFileError ReadPieces(const std::string& path, std::int64_t n,
                        const std::function<void(std::string_view)>& piece) override {
    return real_->ReadPieces(path, n, piece);
  }
  TFileError WriteCopyFlushed(const std::string& from, std::int64_t n, std::string_view tail,
                              const std::string& to) override {
    if (fault_ == Fault::FailWrite) return TFileError::Denied;
    std::string t(tail);
    // The LYR field opens with 8 bytes, its name and a five-digit size, and the first line with
    // the 7 bytes of "[00:02]". Offset 8 + 8 is thus the v of "Over", which becomes w. The field
    // keeps its size and shape, so only comparing the words can find the change.
    if (fault_ == Fault::FlipTagByte) t[t.find("LYR0") + 8 + 8] ^= 1;  // a letter of the first line
    TFileError e = real_->WriteCopyFlushed(from, n, t, to);
    if (e == TFileError::None && fault_ == Fault::FlipCopiedByte) {
      // One bit of the audio changes on its way to the disk.
      std::string bytes = ReadWholeFile(to);
      // n counts the bytes copied from the song, so n / 2 lies in the audio, ahead of the tag. The
      // file keeps its length and the caller is still told None, which leaves comparing the
      // contents as the way to notice.
      bytes[static_cast<std::size_t>(n / 2)] ^= 0x10;
      std::FILE* f = std::fopen(to.c_str(), "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return e;
  }
  TFileError MoveReplacing(const std::string& from, const std::string& to) override {
    ++moves;
    if (fault_ == Fault::FailMove) return TFileError::InUse;
    return real_->MoveReplacing(from, to);
  }
  void Remove(const std::string& path) override { real_->Remove(path); }

 private:
  Fault fault_;
  std::unique_ptr<TSongFileOps> real_ = MakeSystemSongFileOps();
};

TLyricDocument Words() {
  TLyricDocument doc;
  doc.SetLines({{"Over the hill", 2000, {}}, {"Under the sea", 6100, {}}});
  doc.title = "Night";
  doc.artist = "Band";
  return doc;
}

// The ID3v2 tag in front counts as audio here: it must come back untouched together with the
// frames.
const std::string kAudio =
    test::ID3v2Tag({test::ID3v2Frame("TIT2", test::ID3v2TextData(0, "Night"))}) + test::FakeAudio(40000);
// The order matters: an ID3v1 tag is recognised by being the last 128 bytes of the file, so the
// Lyrics3 block goes before it.
const std::string kOldTag =
    test::Lyrics3v2Tag({test::Lyrics3v2Field("LYR", "old\r\n"), test::Lyrics3v2Field("AUT", "Someone")}) +
    test::ID3v1Bytes({"Night", "Band", "", "", "", 0});

TEST(TagRewrite, replaces_the_old_tag_and_keeps_every_byte_of_the_audio) {
  TTempDir dir;
  const std::string song = dir.Write("song.mp3", kAudio + kOldTag);
  TFaultyOps ops(TFaultyOps::Fault::None);
  const TTagWriteResult r = WriteLyrics3Tag(ops, song, Words(), {kCp1252});
  ASSERT_TRUE(r.written) << r.message;
  EXPECT_FALSE(r.madeID3v1);
  const std::string after = ReadWholeFile(song);
  EXPECT_EQ(Sha256Of(std::string_view(after).substr(0, kAudio.size())), Sha256Of(kAudio));
  EXPECT_EQ(after.substr(after.size() - 128), kOldTag.substr(kOldTag.size() - 128));
  // The words are replaced, but the old AUT field stays; 00007 is the length of "Someone".
  EXPECT_NE(after.find("AUT00007Someone"), std::string::npos);
  EXPECT_EQ(after.find("old\r\n"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(song + ".new"), "");
  const auto back = ReadTagLinesBack(song, kCp1252);
  ASSERT_TRUE(back.has_value());
  // The tag's stamps hold whole seconds, so 6100 comes back as 6000 while 2000 is unchanged.
  EXPECT_EQ(*back, (std::vector<TTagLine>{{"Over the hill", {2000}}, {"Under the sea", {6000}}}));
  // Written again: the same file, no second tag piled on the first.
  ASSERT_TRUE(WriteLyrics3Tag(ops, song, Words(), {kCp1252}).written);
  EXPECT_EQ(ReadWholeFile(song), after);
}

TEST(TagRewrite, a_song_without_tags_gets_the_tag_and_an_id3v1_made_from_its_title) {
  TTempDir dir;
  const std::string song = dir.Write("bare.mp3", kAudio);
  TFaultyOps ops(TFaultyOps::Fault::None);
  const TTagWriteResult r = WriteLyrics3Tag(ops, song, Words(), {kCp1252});
  ASSERT_TRUE(r.written) << r.message;
  EXPECT_TRUE(r.madeID3v1);
  EXPECT_NE(r.message.find("ID3v1"), std::string::npos);
  const std::string after = ReadWholeFile(song);
  EXPECT_EQ(after.substr(0, kAudio.size()), kAudio);
  // The new ID3v1 starts 128 bytes before the end, its title right behind the marker: 3 + 5
  // letters make the 8 compared.
  EXPECT_EQ(after.substr(after.size() - 128, 8), "TAGNight");
}

struct TFaultCase {
  TFaultyOps::Fault fault;
  TTagWriteStage stage;
  const char* says;
  // Whether a move was tried, not whether it worked, so FailMove expects true.
  bool moved;
};

TEST(TagRewrite, any_failure_leaves_the_song_byte_for_byte_and_no_new_file_behind) {
  const TFaultCase cases[] = {
      {TFaultyOps::Fault::FlipCopiedByte, TTagWriteStage::CheckCopy, "did not match the song", false},
      {TFaultyOps::Fault::FlipTagByte, TTagWriteStage::CheckTag,
       "would not read the new tag back as written (line 1)", false},
      {TFaultyOps::Fault::FailWrite, TTagWriteStage::WriteNew, "may not be written", false},
      {TFaultyOps::Fault::FailMove, TTagWriteStage::Replace, "another program has the song open", true},
      {TFaultyOps::Fault::FailRead, TTagWriteStage::Read, "another program has the song open", false},
  };
  for (const TFaultCase& c : cases) {
    SCOPED_TRACE(c.says);
    TTempDir dir;
    const std::string song = dir.Write("song.mp3", kAudio + kOldTag);
    // Song and ops are new for each case, so the count of moves starts at 0 and no earlier
    // leftovers can hide a failure.
    TFaultyOps ops(c.fault);
    const TTagWriteResult r = WriteLyrics3Tag(ops, song, Words(), {kCp1252});
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.failed, c.stage);
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("The song was not changed."), std::string::npos) << r.message;
    EXPECT_EQ(ops.moves > 0, c.moved);  // a copy that failed its checks is never renamed in
    EXPECT_EQ(ReadWholeFile(song), kAudio + kOldTag);
    EXPECT_EQ(ReadWholeFile(song + ".new"), "");
  }
}

TEST(TagRewrite, a_song_that_is_gone_and_words_too_long_for_a_tag_are_told) {
  TTempDir dir;
  TFaultyOps ops(TFaultyOps::Fault::None);
  const TTagWriteResult gone = WriteLyrics3Tag(ops, dir.File("gone.mp3"), Words(), {kCp1252});
  EXPECT_EQ(gone.failed, TTagWriteStage::Read);
  EXPECT_NE(gone.message.find("Cannot read"), std::string::npos) << gone.message;
  const std::string song = dir.Write("song.mp3", kAudio);
  TLyricDocument doc;
  // 400 lines of 300 letters are 120,000 bytes, more than the 99,999 that a five-digit field size
  // can state, so the tag cannot be built.
  doc.SetLines(std::vector<TLyricLine>(400, TLyricLine{std::string(300, 'w'), {}, {}}));
  const TTagWriteResult huge = WriteLyrics3Tag(ops, song, doc, {kCp1252});
  EXPECT_EQ(huge.failed, TTagWriteStage::Build);
  EXPECT_NE(huge.message.find("Save them as a .LRC instead. The song was not changed."), std::string::npos)
      << huge.message;
  EXPECT_EQ(ReadWholeFile(song), kAudio);
}

}  // namespace
