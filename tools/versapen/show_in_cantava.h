#pragma once
// "Show in Cantava": bringing the lyrics window back on the saved words.
// The Edit button closed it to free the file. Inside Winamp, the command
// that starts the chosen visualisation plug-in (Ctrl+Shift+K) brings it back;
// the command toggles, so it is sent only while no lyrics window exists, and
// when no lyrics window comes of it (Winamp's chosen plug-in is another one)
// it is sent once more to undo it and the stand-alone VERSANA.EXE opens the
// window instead. Without Winamp, VERSANA.EXE at once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cantava {

// Winamp's WM_COMMAND: start or stop the chosen visualisation plug-in.
inline constexpr std::int32_t kCmdToggleVis = 40192;
// How long the plug-in may take to open its window.
inline constexpr std::int32_t kShowWaitMs = 4000;

enum class TShowAction { None, BringToFront, ToggleVis, UndoToggleAndRunLauncher, RunLauncher };

class TShowInCantava {
 public:
  // The user asked; what to do first.
  TShowAction Start(bool lyricsWindowExists, bool winampRunning);
  // Each tick while Waiting(): what to do now.
  TShowAction Tick(std::int32_t nowMs, bool lyricsWindowExists);
  bool Waiting() const { return waiting_; }
  // Called right after Start answered ToggleVis.
  void Sent(std::int32_t nowMs) { sent_at_ = nowMs; }

 private:
  bool waiting_ = false;
  std::int32_t sent_at_ = 0;
};

// Where VERSANA.EXE is looked for: beside the editor, in Winamp's folder and
// in its Plugins folder (folders end in their separator).
std::vector<std::string> LauncherCandidates(std::string_view ownFolder, std::string_view winampFolder);

// A top-level window of ours (class name starting with the component
// layer's prefix) whose caption starts with "Lyrics" is the lyrics window.
bool IsLyricsWindow(std::string_view className, std::string_view caption);

}  // namespace cantava
