#pragma once
// The window's life between the entries: the hidden main form and the lyrics
// window, made and freed the same way under the host and the launcher.
#include <memory>

#include "ui/forms_win32.h"

namespace cantava {

// Made before the lyrics window so that it, not the lyrics window, is the
// application's main form; never shown. It owns the lyrics window.
extern std::unique_ptr<TForm> HiddenMainForm;

// Creates HiddenMainForm and LyricsForm (whose creation applies the
// settings) and places the window at the settings' bounds, or on the nearest
// monitor when they would leave it out of sight. Not shown yet.
void OpenLyricsWindow();
// Frees HiddenMainForm and with it a lyrics window that is still there;
// clears both globals.
void FreeWindows() noexcept;

}  // namespace cantava
