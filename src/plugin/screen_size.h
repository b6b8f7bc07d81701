#pragma once
// The size of the primary screen in pixels, from which the lyrics window gets
// its first place.
#include <cstdint>

namespace cantava {

struct TScreenSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

TScreenSize SystemScreenSize();

}  // namespace cantava
