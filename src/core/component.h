#pragma once
// The root of our component model: a component has an owner, which destroys
// it, and owns the components made for it. Portable: no window needed.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cantava {

class TComponent {
 public:
  // The owner is recorded here; it takes ownership only through InsertComponent
  // (see MakeComponent), so a component may also live in a unique_ptr of its own.
  explicit TComponent(TComponent* owner = nullptr) : owner_(owner) {}
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  std::size_t ComponentCount() const { return owned_.size(); }
  TComponent* Components(std::size_t i) const { return owned_.at(i).get(); }

  // Takes ownership; the component is destroyed with this one at the latest.
  void InsertComponent(std::unique_ptr<TComponent> component);
  // Gives ownership back (to move a component to another owner); null when
  // this does not own it.
  std::unique_ptr<TComponent> RemoveComponent(TComponent* component);
  // Destroys an owned component now.
  void DestroyComponent(TComponent* component) { RemoveComponent(component).reset(); }
  // Moves this component to another owner at run time (null: owned by nobody,
  // then the caller takes it). Answers the component when it was owned by
  // nobody afterwards, so it can be kept alive; null otherwise.
  std::unique_ptr<TComponent> ChangeOwner(TComponent* new_owner);

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> owned_;
};

// Creates a T(owner, args...) owned by owner; answers a reference to it.
template <class T, class... Args>
T& MakeComponent(TComponent& owner, Args&&... args) {
  auto made = std::make_unique<T>(&owner, std::forward<Args>(args)...);
  T& ref = *made;
  owner.InsertComponent(std::move(made));
  return ref;
}

}  // namespace cantava
