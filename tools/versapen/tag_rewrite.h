#pragma once
// Writing the words into the song's own Lyrics3 tag without ever risking the
// song: the new file is built beside it from its bytes (everything before the
// old Lyrics3 tag copied unchanged, then the new tag), then checked (the
// copied span hashes as the original's does, and our reader reads the new
// tag back to the same lines and stamps) before it replaces the song in one
// step. Anything that fails leaves the song as it was, byte for byte.
#include <string>

#include "versapen/atomic_save.h"
#include "versapen/lyric_document.h"
#include "versapen/lyrics3_writer.h"
#include "versapen/song_file_ops.h"

namespace cantava {

enum class TTagWriteStage { None, Read, Build, WriteNew, CheckCopy, CheckTag, Replace };

struct TTagWriteResult {
  bool written = false;
  TTagWriteStage failed = TTagWriteStage::None;
  TFileError error = TFileError::None;
  // What the user is told, written or not.
  std::string message;
  bool utf8 = false;
  bool madeID3v1 = false;
};

TTagWriteResult WriteLyrics3Tag(TSongFileOps& ops, const std::string& song, const TLyricDocument& doc,
                                const TLyrics3Options& options, const TSaveHooks& hooks = {});

// The lines and stamps our reader finds in the Lyrics3 tag of path; absent
// when it finds no words there.
std::optional<std::vector<TTagLine>> ReadTagLinesBack(const std::string& path, unsigned codePage);

}  // namespace cantava
