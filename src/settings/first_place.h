#pragma once
// Where the lyrics window opens the first time, before the settings file
// remembers a place: a share of the screen, but never less than the window
// needs at the screen's resolution to show its whole button row and a
// twelve-line lyric (with three title lines) without scrolling.
#include "settings/screen_size.h"
#include "settings/window_place.h"

namespace cantava {

// The smallest first window, frame included, at 144 pixels per inch; it is
// scaled to the screen's resolution like the window's layout.
inline constexpr int kFirstWidthAt144 = 640;
inline constexpr int kFirstHeightAt144 = 620;

// A tenth of the screen's width in from the left and a twentieth of its
// height down, half the screen wide and 13/20 of it high; raised to the
// smallest first window and kept on the screen.
TWindowPlace FirstWindowPlace(TScreenSize screen);

}  // namespace cantava
