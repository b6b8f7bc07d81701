#pragma once
// One owner for a system handle of any kind: the handle is closed when its
// owner goes, is reset, or is moved over; it is never copied, so no handle is
// closed twice. The traits name the handle type, the value that means "none"
// (null for most, INVALID_HANDLE_VALUE for files) and how to close one:
//   struct TTraits {
//     using Handle = ...;
//     static Handle Invalid() noexcept;
//     static bool Close(Handle h) noexcept;  // true when the system closed it
//   };
// Portable: the traits of the system's handles live in *_win32.h headers.
#include <utility>

namespace cantava {

template <class Traits>
class TUniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  TUniqueHandle() noexcept = default;
  explicit TUniqueHandle(Handle handle) noexcept : h_(handle) {}
  ~TUniqueHandle() { Reset(); }
  TUniqueHandle(TUniqueHandle&& o) noexcept : h_(o.Release()) {}
  TUniqueHandle& operator=(TUniqueHandle&& o) noexcept {
    Reset(o.Release());
    return *this;
  }
  TUniqueHandle(const TUniqueHandle&) = delete;
  TUniqueHandle& operator=(const TUniqueHandle&) = delete;

  // The handle, still owned here.
  Handle Get() const noexcept { return h_; }
  explicit operator bool() const noexcept { return h_ != Traits::Invalid(); }
  // Gives the handle up unclosed; this then holds none.
  Handle Release() noexcept { return std::exchange(h_, Traits::Invalid()); }
  // Closes the handle held and takes another (or none). The handle already
  // held is kept as it is: closing it would leave this owning a dead handle.
  void Reset(Handle handle = Traits::Invalid()) noexcept {
    if (handle == h_) return;
    const Handle old = std::exchange(h_, handle);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // Closes the handle now and answers whether the system closed it, for
  // callers to whom a failed close is a failure (a file just written); none
  // held counts as closed.
  bool Close() noexcept {
    const Handle old = Release();
    return old == Traits::Invalid() || Traits::Close(old);
  }

 private:
  Handle h_ = Traits::Invalid();
};

}  // namespace cantava
