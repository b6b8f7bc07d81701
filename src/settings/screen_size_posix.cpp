#include "settings/screen_size.h"

namespace cantava {

// The native build runs tests and tools only and has no screen of its own;
// it answers the classic desktop size so that callers get a sensible place.
TScreenSize SystemScreenSize() {
  return {1024, 768, 96};
}

}  // namespace cantava
