#pragma once
// The errors our own lists and controls raise; nothing in the data side throws.
#include <stdexcept>
#include <string>

namespace cantava {

// A list index out of range.
class EListError : public std::out_of_range {
 public:
  explicit EListError(const std::string& what) : std::out_of_range(what) {}
};

// An operation that the object's state does not allow (e.g. "Max<Min").
class EInvalidOperation : public std::logic_error {
 public:
  explicit EInvalidOperation(const std::string& what) : std::logic_error(what) {}
};

}  // namespace cantava
