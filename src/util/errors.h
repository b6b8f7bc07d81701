#pragma once
// The errors our own lists, controls and windows raise; nothing in the data
// side throws. Each holds its message inside itself: copying one never
// allocates, as an exception object must copy without throwing, and none
// needs the runtime's string-holding exception classes (and their 20 KB).
#include <exception>
#include <string_view>

#include "util/bounded_string.h"

namespace cantava {

class EError : public std::exception {
 public:
  explicit EError(std::string_view what) noexcept : what_(what) {}
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  TBoundedString<255> what_;  // a longer message is cut
};

// A list index out of range.
class EListError : public EError {
 public:
  using EError::EError;
};

// An operation that the object's state does not allow (e.g. "Max<Min").
class EInvalidOperation : public EError {
 public:
  using EError::EError;
};

// A window the system would not make: a class it would not register, a
// window it would not create.
class EWindowError : public EError {
 public:
  using EError::EError;
};

}  // namespace cantava
