#pragma once
// The calling thread as a number that no other running thread has. The Win32
// runtime's std::this_thread::get_id answers the same id on every thread (it
// has Win32's own threads, not std::thread), so ownership by a thread is
// judged by this instead.
#include <cstdint>

namespace cantava {

using TThreadId = std::uintptr_t;

// Never kNoThread.
TThreadId CurrentThreadId();
inline constexpr TThreadId kNoThread = 0;

}  // namespace cantava
