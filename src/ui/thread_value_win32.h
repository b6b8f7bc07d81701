#pragma once
// A small value kept per thread (a flag, a character, an enum), in a slot of
// the system's thread-local storage. The library's windows may live on two
// threads at once (Config's dialog on Winamp's main thread, the lyrics window
// on its vis thread), and state that belongs to a thread's own messages must
// not leak into the other's. No thread_local: the library runs on threads it
// did not start, and the slot holds a plain value that needs no clean-up when
// a thread ends.
#include <windows.h>

#include <cstdint>
#include <type_traits>

namespace cantava {

template <class T>
class TThreadValue {
  static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a thread value is a plain number");
  static_assert(sizeof(T) <= sizeof(std::uintptr_t), "a thread value fits a slot");

 public:
  explicit TThreadValue(T initial) : initial_(ToBits(initial)), index_(TlsAlloc()) {}
  ~TThreadValue() {
    if (index_ != TLS_OUT_OF_INDEXES) TlsFree(index_);
  }
  TThreadValue(const TThreadValue&) = delete;
  TThreadValue& operator=(const TThreadValue&) = delete;

  // The calling thread's value; the initial one until the thread sets it.
  T Get() const {
    if (index_ == TLS_OUT_OF_INDEXES) return FromBits(initial_);
    return FromBits(reinterpret_cast<std::uintptr_t>(TlsGetValue(index_)) ^ initial_);
  }
  void Set(T value) {
    if (index_ != TLS_OUT_OF_INDEXES) TlsSetValue(index_, reinterpret_cast<LPVOID>(ToBits(value) ^ initial_));
  }

 private:
  // A new slot holds 0 on every thread: stored as the difference from the
  // initial value, 0 reads as the initial value.
  using Number = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
  using N = typename Number::type;
  static std::uintptr_t ToBits(T value) {
    return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(static_cast<N>(value)));
  }
  static T FromBits(std::uintptr_t bits) {
    return static_cast<T>(static_cast<N>(static_cast<std::intptr_t>(bits)));
  }

  std::uintptr_t initial_;
  DWORD index_;
};

}  // namespace cantava
