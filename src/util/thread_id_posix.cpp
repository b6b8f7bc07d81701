#include "util/thread_id.h"

namespace cantava {

namespace {
thread_local char this_thread_anchor;
}  // namespace

// The address of a thread-local object: distinct for every running thread.
TThreadId CurrentThreadId() {
  return reinterpret_cast<TThreadId>(&this_thread_anchor);
}

}  // namespace cantava
