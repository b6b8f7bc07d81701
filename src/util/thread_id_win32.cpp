#include "util/thread_id.h"

#include <windows.h>

namespace cantava {

// Windows never gives a running thread the id 0.
TThreadId CurrentThreadId() {
  return GetCurrentThreadId();
}

}  // namespace cantava
