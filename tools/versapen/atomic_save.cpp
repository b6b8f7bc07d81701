/*
 * Writes the new bytes to a sibling file, copies the present target aside, then moves the sibling
 * over the target. Only that last move touches the target itself, so an earlier failure leaves it
 * as it was. A step runs only after the one before it succeeded, and a failed one ends the save
 * with a result naming step and cause.
 */
#include "versapen/atomic_save.h"

namespace cantava {

namespace {

std::string Reason(TFileError e) {
  switch (e) {
    case TFileError::Denied:
      return "the folder or the file may not be written";
    case TFileError::InUse:
      return "another program has the file open";
    default:
      return "the system refused";
  }
}

TSaveResult Failed(TSaveStep step, TFileError e, const std::string& target) {
  TSaveResult r;
  r.failedStep = step;
  r.error = e;
  r.offerSaveAs = true;
  switch (step) {
    case TSaveStep::WriteNew:
      r.message = "Cannot write in the folder of \"" + target + "\" (" + Reason(e) + ").";
      break;
    case TSaveStep::Backup:
      r.message = "Cannot keep the previous version of \"" + target + "\" as .bak (" + Reason(e) + ").";
      break;
    default:
      r.message = "Cannot replace \"" + target + "\" (" + Reason(e) + ").";
      break;
  }
  r.message += " Nothing was changed.";
  return r;
}

}  // namespace

// The suffix follows the whole name, so "song.lrc" gives "song.lrc.new" in the same folder, and
// "song.txt" beside it gets a different one.
std::string NewFilePathFor(std::string_view target) {
  return std::string(target) + ".new";
}

std::string BackupPathFor(std::string_view target) {
  return std::string(target) + ".bak";
}

void RemoveLeftoverNewFile(TSaveFileOps& ops, const std::string& target) {
  const std::string fresh = NewFilePathFor(target);
  if (ops.Exists(fresh)) ops.Remove(fresh);
}

TSaveResult SaveAtomically(TSaveFileOps& ops, const std::string& target, std::string_view bytes,
                           const TSaveHooks& hooks) {
  // Gone first, so that a write failing below cannot leave the old one there.
  RemoveLeftoverNewFile(ops, target);
  const std::string fresh = NewFilePathFor(target);
  if (TFileError e = ops.WriteFlushed(fresh, bytes); e != TFileError::None)
    return Failed(TSaveStep::WriteNew, e, target);
  if (hooks.afterNewFile) hooks.afterNewFile(fresh);
  // A first save has no target to copy; an existing .bak then stays as it is.
  if (ops.Exists(target)) {
    if (TFileError e = ops.CopyReplacing(target, BackupPathFor(target)); e != TFileError::None) {
      ops.Remove(fresh);
      return Failed(TSaveStep::Backup, e, target);
    }
  }
  if (TFileError e = ops.MoveReplacing(fresh, target); e != TFileError::None) {
    // Without this the unused new file would stay beside the target until the next cleanup.
    ops.Remove(fresh);
    return Failed(TSaveStep::Replace, e, target);
  }
  TSaveResult r;
  r.saved = true;
  return r;
}

}  // namespace cantava
