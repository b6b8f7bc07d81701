#pragma once
// The process's open kernel handles, counted by value: a walk over every
// value a handle can have, which works on every system (Wine answers 0 to
// GetProcessHandleCount). Tests of what a library leaves behind compare it.
#include <cstddef>

namespace cantava::test {

std::size_t OpenKernelHandles();

}  // namespace cantava::test
