#pragma once
// The commands of the editor's menu bar, as WM_COMMAND carries them.
namespace cantava {

enum TEditorCommand : int {
  cmdOpen = 101,
  cmdSave,
  cmdSaveAs,
  cmdWriteTag,
  cmdExit,
  cmdShowInCantava,
};

}  // namespace cantava
