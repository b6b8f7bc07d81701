#include "plugin/entry_window_win32.h"

#include "settings/desktop_place_win32.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "settings/settings_exchange.h"
#include "window/showlyr.h"

namespace cantava {

std::unique_ptr<TForm> HiddenMainForm;

void OpenLyricsWindow() {
  // From here on the window's thread reads the settings; a dialog on another
  // thread hands its edits over.
  ClaimSettings();
  HiddenMainForm = MakeHiddenMainForm();
  LyricsForm = &MakeComponent<TLyricsForm>(*HiddenMainForm);
  const TWindowPlace place =
      PlaceOnThisDesktop({Settings.Screen_x, Settings.Screen_y, Settings.Screen_xs, Settings.Screen_ys});
  LyricsForm->SetBounds(place.Left, place.Top, place.Width, place.Height);
}

void FreeWindows() noexcept {
  try {
    // The lyrics window is owned by the hidden form: a window that is still
    // open, or released but not yet destroyed, goes with it (and saves).
    HiddenMainForm.reset();
  } catch (...) {
    Application().HandleException();
  }
  LyricsForm = nullptr;
  ReleaseSettings();
  Application().Shutdown();
}

}  // namespace cantava
