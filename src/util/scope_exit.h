#pragma once
// Runs a function when the scope ends, however it ends (a flag reset, a count
// given back).
namespace cantava {

template <class F>
struct TScopeExit {
  F f;
  ~TScopeExit() { f(); }
};
template <class F>
TScopeExit(F) -> TScopeExit<F>;

}  // namespace cantava
