/*
 * Asks Windows for the primary screen's size, in pixels.
 */
#include <windows.h>

#include "plugin/screen_size.h"

namespace cantava {

TScreenSize SystemScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace cantava
