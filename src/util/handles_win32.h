#pragma once
// Owners of the kernel's handles and of loaded libraries (see
// unique_handle.h). GDI objects have theirs in ui/gdi_win32.h.
#include <windows.h>

#include "util/unique_handle.h"

namespace cantava {

// Files (CreateFile): none is INVALID_HANDLE_VALUE.
struct TFileHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static bool Close(Handle h) noexcept { return CloseHandle(h) != 0; }
};

// Threads, processes, events and the other kernel objects whose calls answer
// null for none.
struct TKernelHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() noexcept { return nullptr; }
  static bool Close(Handle h) noexcept { return CloseHandle(h) != 0; }
};

// A directory search (FindFirstFile).
struct TFindHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static bool Close(Handle h) noexcept { return FindClose(h) != 0; }
};

// A library loaded by LoadLibrary.
struct TLibraryTraits {
  using Handle = HMODULE;
  static Handle Invalid() noexcept { return nullptr; }
  static bool Close(Handle h) noexcept { return FreeLibrary(h) != 0; }
};

using TOwnedFile = TUniqueHandle<TFileHandleTraits>;
using TOwnedKernelHandle = TUniqueHandle<TKernelHandleTraits>;
using TOwnedFind = TUniqueHandle<TFindHandleTraits>;
using TOwnedLibrary = TUniqueHandle<TLibraryTraits>;

}  // namespace cantava
