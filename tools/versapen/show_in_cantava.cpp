/*
 * Decides the next step towards having the lyrics window in front and leaves carrying it out to
 * the caller. Start settles the matter at once unless it asks for the toggle; then the caller
 * notes the time through Sent, and Tick answers None until the window appears or the time runs
 * out.
 */
#include "versapen/show_in_cantava.h"

namespace cantava {

TShowAction TShowInCantava::Start(bool lyricsWindowExists, bool winampRunning) {
  waiting_ = false;
  if (lyricsWindowExists) return TShowAction::BringToFront;
  if (!winampRunning) return TShowAction::RunLauncher;
  waiting_ = true;
  return TShowAction::ToggleVis;
}

TShowAction TShowInCantava::Tick(std::int32_t nowMs, bool lyricsWindowExists) {
  if (!waiting_) return TShowAction::None;
  if (lyricsWindowExists) {
    waiting_ = false;
    return TShowAction::BringToFront;
  }
  // Sent at 1000, a tick at 4999 still waits and one at 5000 gives up.
  if (nowMs - sent_at_ < kShowWaitMs) return TShowAction::None;
  waiting_ = false;
  return TShowAction::UndoToggleAndRunLauncher;
}

std::vector<std::string> LauncherCandidates(std::string_view ownFolder, std::string_view winampFolder) {
  std::vector<std::string> c;
  // Keeps the order of search and drops a repeat, as when the editor itself lies in Winamp's
  // folder.
  auto add = [&c](std::string path) {
    for (const std::string& known : c)
      if (known == path) return;
    c.push_back(std::move(path));
  };
  if (!ownFolder.empty()) add(std::string(ownFolder) + "VERSANA.EXE");
  if (!winampFolder.empty()) {
    add(std::string(winampFolder) + "VERSANA.EXE");
    add(std::string(winampFolder) + "Plugins\\VERSANA.EXE");
  }
  return c;
}

bool IsLyricsWindow(std::string_view className, std::string_view caption) {
  return className.starts_with("Cantava.Window.") && caption.starts_with("Lyrics");
}

}  // namespace cantava
