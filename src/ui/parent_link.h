#pragma once
// A property a control may take from its parent (ParentFont, ParentColor,
// ParentShowHint): while the control follows its parent, the parent's value
// is its own; a value set on the control itself ends the following, but the
// value taken over from the parent does not.
#include "util/scope_exit.h"

namespace cantava {

class TParentLink {
 public:
  explicit TParentLink(bool follows) : follows_(follows) {}
  bool Follows() const { return follows_; }
  void SetFollows(bool on) { follows_ = on; }

  // The control's own value was set: it stops following, unless this is the
  // parent's value being taken over.
  void OwnValueSet() {
    if (!taking_) follows_ = false;
  }
  // Runs take (which sets the value from the parent's) while following.
  template <class F>
  void TakeFromParent(F&& take) {
    if (!follows_) return;
    taking_ = true;
    TScopeExit done{[this] { taking_ = false; }};
    take();
  }
  // The value in effect: the parent's while following one, else the own value.
  template <class T, class F>
  T Value(const T& own, bool has_parent, F&& parent_value) const {
    return follows_ && has_parent ? parent_value() : own;
  }

 private:
  bool follows_;
  bool taking_ = false;
};

}  // namespace cantava
