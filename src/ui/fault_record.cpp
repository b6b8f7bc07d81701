#include "ui/fault_record.h"

#include <mutex>
#include <new>

namespace cantava {

void TFaultRecord::Record(std::string_view where, std::string_view what) noexcept {
  PublishFault(where, what);
  std::lock_guard<TLock> hold(lock_);
  ++count_;
  if (kept_.size() >= kKept) return;
  try {
    kept_.push_back(TCaughtFault{std::string(where), std::string(what)});
  } catch (const std::bad_alloc&) {
    // Counted all the same: the count is what tells a test something went wrong.
  }
}

std::vector<TCaughtFault> TFaultRecord::Take() {
  std::lock_guard<TLock> hold(lock_);
  std::vector<TCaughtFault> taken;
  taken.swap(kept_);
  count_ = 0;
  return taken;
}

std::size_t TFaultRecord::Count() const {
  std::lock_guard<TLock> hold(lock_);
  return count_;
}

std::string GuardPlace(std::string_view file, unsigned line) {
  std::string place(file);
  place.append(":").append(std::to_string(line));
  return place;
}

}  // namespace cantava
