/*
 * Stores caught faults in a fixed set of slots under a lock, and builds the short text naming a
 * guard's place. Record fills the slots in order; Take copies them out and starts again.
 */
#include "ui/fault_record.h"

#include <charconv>
#include <mutex>
#include <new>

namespace cantava {

TFaultRecord::TFaultRecord() noexcept : kept_(new (std::nothrow) TKept[kKept]) {}

void TFaultRecord::Record(std::string_view where, std::string_view what) noexcept {
  PublishFault(where, what);
  std::lock_guard<TLock> hold(lock_);
  if (kept_ && count_ < kKept) kept_[count_] = TKept{where, what};
  // Counts past the slots too: after 40 faults Count gives 40, while Take returns the first 32 and
  // resets to 0.
  ++count_;
}

std::vector<TCaughtFault> TFaultRecord::Take() {
  std::lock_guard<TLock> hold(lock_);
  std::vector<TCaughtFault> taken;
  for (std::size_t i = 0; kept_ && i < count_ && i < kKept; ++i)
    taken.push_back(TCaughtFault{kept_[i].where.str(), kept_[i].what.str()});
  count_ = 0;
  return taken;
}

std::size_t TFaultRecord::Count() const {
  std::lock_guard<TLock> hold(lock_);
  return count_;
}

TGuardPlaceText GuardPlace(std::string_view file, unsigned line) noexcept {
  char number[12];
  const auto [end, error] = std::to_chars(number, number + sizeof number, line);
  TGuardPlaceText place;
  // The number matters more than the folders: a long path loses its front.
  const std::size_t digits = error == std::errc() ? static_cast<std::size_t>(end - number) : 0;
  const std::size_t room = TGuardPlaceText::kCapacity - digits - 1;
  if (file.size() > room) file.remove_prefix(file.size() - room);
  place.append(file);
  place.append(":");
  place.append(std::string_view(number, digits));
  return place;
}

}  // namespace cantava
