#include "core/component.h"

#include <algorithm>

namespace cantava {

TComponent::~TComponent() {
  // Deleted directly while its owner still holds it: leave the owner, which
  // would otherwise free this memory a second time.
  if (owner_) owner_->RemoveComponent(this).release();
  // Owned components go first, the last made first.
  while (!owned_.empty()) {
    std::unique_ptr<TComponent> last = std::move(owned_.back());
    owned_.pop_back();
    last.reset();
  }
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  if (!component) return;
  component->owner_ = this;
  owned_.push_back(std::move(component));
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find_if(owned_.begin(), owned_.end(),
                         [component](const std::unique_ptr<TComponent>& p) { return p.get() == component; });
  if (it == owned_.end()) return nullptr;
  std::unique_ptr<TComponent> released = std::move(*it);
  owned_.erase(it);
  released->owner_ = nullptr;
  return released;
}

std::unique_ptr<TComponent> TComponent::ChangeOwner(TComponent* new_owner) {
  if (new_owner == owner_) return nullptr;
  std::unique_ptr<TComponent> self = owner_ ? owner_->RemoveComponent(this) : nullptr;
  owner_ = new_owner;
  if (!self) return nullptr;  // was not held by its owner: only the record changes
  if (!new_owner) return self;
  new_owner->InsertComponent(std::move(self));
  return nullptr;
}

}  // namespace cantava
