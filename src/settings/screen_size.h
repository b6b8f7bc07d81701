#pragma once
// The size of the primary screen in pixels, from which the lyrics window gets
// its first place, and its resolution.
#include <cstdint>

namespace cantava {

struct TScreenSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // The screen's resolution: the window's layout and first size follow it.
  std::int32_t PixelsPerInch = 96;
};

TScreenSize SystemScreenSize();

}  // namespace cantava
