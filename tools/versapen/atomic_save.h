#pragma once
// Saving a file so that a failure at any moment leaves the old one or the new
// one, never a torn one: the new bytes go into a file of their own in the
// same folder and are flushed, the old file is copied to "<name>.bak" (one
// previous version is kept), and the new file then replaces the old in one
// step. The file operations are behind an interface, so the order of the
// steps and every failure path are tested without a disk.
#include <functional>
#include <string>
#include <string_view>

namespace cantava {

enum class TFileError { None, Denied, InUse, Other };

class TSaveFileOps {
 public:
  virtual ~TSaveFileOps() = default;
  virtual bool Exists(const std::string& path) = 0;
  // Creates (or overwrites) path with bytes, flushes it to the disk and
  // closes it; a partly written file is removed again on failure.
  virtual TFileError WriteFlushed(const std::string& path, std::string_view bytes) = 0;
  // Copies from over to, replacing it.
  virtual TFileError CopyReplacing(const std::string& from, const std::string& to) = 0;
  // Moves from onto to in one step, replacing to, written through.
  virtual TFileError MoveReplacing(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
};

enum class TSaveStep { None, WriteNew, Backup, Replace };

struct TSaveResult {
  bool saved = false;
  // Where it failed, and how.
  TSaveStep failedStep = TSaveStep::None;
  TFileError error = TFileError::None;
  // What the user is told; empty when saved.
  std::string message;
  // The caller should offer Save As (the file stays unchanged).
  bool offerSaveAs = false;
};

struct TSaveHooks {
  // Runs once the new file is written and flushed, before anything of the
  // old one is touched (tests stop the program there).
  std::function<void(const std::string& newFile)> afterNewFile;
};

std::string NewFilePathFor(std::string_view target);
std::string BackupPathFor(std::string_view target);

// Removes what a save cut short (a kill, a power cut) left beside target: the
// new file that never took its place. Saves start from a clean folder, and a
// stale copy of half-finished words never lingers beside the song.
void RemoveLeftoverNewFile(TSaveFileOps& ops, const std::string& target);

TSaveResult SaveAtomically(TSaveFileOps& ops, const std::string& target, std::string_view bytes,
                           const TSaveHooks& hooks = {});

}  // namespace cantava
