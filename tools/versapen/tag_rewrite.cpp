/*
 * Rewrites the end of a song by way of a second file. WriteLyrics3Tag has the new tail built from
 * the words and the old tail, lets the file operations write the copy, and then puts it through
 * two checks, the second of them through ReadTagLinesBack. The song is only read until the final
 * move, so each earlier step can give up by dropping the copy and naming its stage.
 */
#include "versapen/tag_rewrite.h"

#include "tags/tags.h"
#include "util/string_list.h"
#include "util/text_encoding.h"
#include "versapen/code_page_text.h"
#include "versapen/sha256.h"

namespace cantava {

namespace {

std::string Reason(TFileError e) {
  switch (e) {
    case TFileError::Denied:
      return "the song or its folder may not be written";
    case TFileError::InUse:
      return "another program has the song open; if Winamp plays it, stop Winamp and try again";
    default:
      return "the system refused";
  }
}

// message comes without a full stop, since the cause and the last sentence are added here. That
// sentence makes it fit only for failures before the song is replaced.
TTagWriteResult Failed(TTagWriteStage stage, std::string message, TFileError e = TFileError::None) {
  TTagWriteResult r;
  r.failed = stage;
  r.error = e;
  if (e != TFileError::None) message += " (" + Reason(e) + ")";
  r.message = message + ". The song was not changed.";
  return r;
}

// The hash of the first n bytes of path, read from the disk.
TFileError HashOf(TSongFileOps& ops, const std::string& path, std::int64_t n, TSha256Digest& digest) {
  TSha256 hash;
  const TFileError e = ops.ReadPieces(path, n, [&](std::string_view piece) { hash.Add(piece); });
  // After a failed read the digest covers just the pieces that arrived, so callers must look at
  // the error too.
  digest = hash.Finish();
  return e;
}

}  // namespace

// Opens path through the tag reader and not through TSongFileOps, so it needs a real file on the
// disk whatever operations the rewrite was given.
std::optional<std::vector<TTagLine>> ReadTagLinesBack(const std::string& path, unsigned codePage) {
  TMP3TagFile tag(nullptr);
  tag.SetModernTags(true);
  // Read back in the code page it was written in, as UTF-8.
  tag.SetSystemCodePage(codePage);
  tag.SetOlderFilesCodePage(codePage);
  tag.SetFileName(path);
  if (!tag.OpenFile(true)) return std::nullopt;
  TStringList lines;
  // A Lyrics3 tag of another version than 2 counts as not found.
  const bool found =
      tag.ReadID3Tag() && tag.ReadLyrics3Tag(&lines, nullptr, nullptr) && tag.Lyrics3Ver() == 2;
  // Closed before any return below, so the reader does not hold the new file when it is removed or
  // moved.
  tag.CloseFile();
  if (!found) return std::nullopt;
  // As the lyrics window takes them: header lines of today's files never show.
  if (auto offset = TakeHeaderTagLines(lines)) tag.SetStampOffsetMs(*offset);
  TStampIndex index;
  BuildStampIndex(lines, &index, true, tag.StampRules());
  std::vector<TTagLine> back;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    std::string text(lines.Strings(i));
    back.push_back({text, {}});
  }
  for (const TStampEntry& e : index)
    if (e.line >= 0 && static_cast<std::size_t>(e.line) < back.size())
      back[static_cast<std::size_t>(e.line)].ms.push_back(e.ms);
  return back;
}

TTagWriteResult WriteLyrics3Tag(TSongFileOps& ops, const std::string& song, const TLyricDocument& doc,
                                const TLyrics3Options& options, const TSaveHooks& hooks) {
  std::int64_t length = 0;
  if (TFileError e = ops.Length(song, length); e != TFileError::None)
    return Failed(TTagWriteStage::Read, "Cannot read \"" + song + "\"", e);
  // A song shorter than kRewriteTailSize is read whole, from offset 0.
  const std::int64_t tailLength = std::min(length, kRewriteTailSize);
  std::string tailBytes;
  if (TFileError e =
          ops.ReadRange(song, length - tailLength, static_cast<std::size_t>(tailLength), tailBytes);
      e != TFileError::None)
    return Failed(TTagWriteStage::Read, "Cannot read \"" + song + "\"", e);
  const TSongTail old = ReadSongTail(tailBytes, length);
  const TNewTail built = BuildNewTail(doc, old, options);
  // The error's last character is dropped because Failed adds a full stop; as the error is not
  // empty here, size() - 1 cannot wrap.
  if (!built.error.empty())
    return Failed(TTagWriteStage::Build, built.error.substr(0, built.error.size() - 1));

  const std::string fresh = NewFilePathFor(song);
  // A copy an earlier rewrite left when it was cut short goes first.
  ops.Remove(fresh);
  if (TFileError e = ops.WriteCopyFlushed(song, old.keepLength, built.bytes, fresh); e != TFileError::None)
    return Failed(TTagWriteStage::WriteNew, "Cannot write the new song file beside \"" + song + "\"", e);
  // Runs before the checks, so they see the file as the hook leaves it.
  if (hooks.afterNewFile) hooks.afterNewFile(fresh);

  // The song's own bytes must have arrived unchanged, read back from the disk.
  TSha256Digest before{}, after{};
  // Hashing the song anew also stops the rewrite when its kept bytes changed after they were
  // copied.
  const TFileError readOld = HashOf(ops, song, old.keepLength, before);
  const TFileError readNew = HashOf(ops, fresh, old.keepLength, after);
  // The errors count as well as the digests: two reads that failed at once would give equal
  // digests.
  if (readOld != TFileError::None || readNew != TFileError::None || before != after) {
    ops.Remove(fresh);
    return Failed(TTagWriteStage::CheckCopy, "The copy of the song's audio did not match the song",
                  readOld != TFileError::None ? readOld : readNew);
  }
  const std::optional<std::vector<TTagLine>> back = ReadTagLinesBack(fresh, options.codePage);
  if (!back || *back != built.expected) {
    ops.Remove(fresh);
    std::string where;
    if (back) {
      std::size_t i = 0;
      while (i < back->size() && i < built.expected.size() && (*back)[i] == built.expected[i]) ++i;
      where = " (line " + std::to_string(i + 1) + ")";
    }
    return Failed(TTagWriteStage::CheckTag, "Cantava would not read the new tag back as written" + where);
  }
  if (TFileError e = ops.MoveReplacing(fresh, song); e != TFileError::None) {
    ops.Remove(fresh);
    return Failed(TTagWriteStage::Replace, "Cannot replace \"" + song + "\"", e);
  }
  TTagWriteResult r;
  r.written = true;
  r.utf8 = built.utf8;
  r.madeID3v1 = built.madeID3v1;
  r.message = "Wrote the words into the Lyrics3 tag of " + song + (built.utf8 ? " (UTF-8)" : "") +
              (built.madeID3v1 ? "; it now has an ID3v1 tag too." : ".");
  return r;
}

}  // namespace cantava
