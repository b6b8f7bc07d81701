#include "ui/parent_link.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace cantava;

namespace {

// A control's colour as the control layer keeps it: its own value, taken
// from the parent while it follows it.
struct TNode {
  TNode* parent = nullptr;
  int color = 0;
  TParentLink link{true};
  void SetColor(int c) {
    link.OwnValueSet();
    color = c;
  }
  void ParentChanged() {
    if (parent) link.TakeFromParent([this] { SetColor(parent->color); });
  }
  // ShowHint's rule: the parent's value while following one.
  bool show = false;
  bool Show() const {
    return link.Value(show, parent != nullptr, [this] { return parent->Show(); });
  }
};

TEST(ParentLink, taking_the_parents_value_keeps_the_link_and_an_own_value_ends_it) {
  TNode parent, child;
  child.parent = &parent;
  parent.color = 5;
  child.ParentChanged();
  EXPECT_EQ(child.color, 5);
  EXPECT_TRUE(child.link.Follows());

  child.SetColor(7);
  EXPECT_FALSE(child.link.Follows());
  parent.color = 9;
  child.ParentChanged();
  EXPECT_EQ(child.color, 7) << "no longer follows";

  child.link.SetFollows(true);
  child.ParentChanged();
  EXPECT_EQ(child.color, 9);
}

TEST(ParentLink, a_take_that_fails_leaves_later_own_values_ending_the_link) {
  TParentLink link(true);
  EXPECT_THROW(link.TakeFromParent([] { throw std::runtime_error("no font"); }), std::runtime_error);
  link.OwnValueSet();
  EXPECT_FALSE(link.Follows());
}

TEST(ParentLink, a_value_follows_up_the_chain_until_a_control_with_its_own) {
  TNode top, middle, leaf;
  middle.parent = &top;
  leaf.parent = &middle;
  top.link.SetFollows(false);
  top.show = true;
  EXPECT_TRUE(leaf.Show());
  middle.link.OwnValueSet();  // middle sets its own: off
  EXPECT_FALSE(leaf.Show());
  EXPECT_TRUE(top.Show());
  // Without a parent a following control has only its own value.
  TNode alone;
  alone.show = true;
  EXPECT_TRUE(alone.Show());
}

}  // namespace
