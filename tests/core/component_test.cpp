/*
 * Checks who owns a component and when it is destroyed, as it is made, moved, released or deleted.
 * Probes append their ids to a log on destruction, so the log's contents give both the order and
 * the number of destructions. Each test declares its log before the owners, because probes still
 * write to it while the owners go out of scope.
 */
#include "core/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace cantava;

namespace {

struct TProbe : TComponent {
  TProbe(TComponent* owner, std::vector<int>* log, int id) : TComponent(owner), log_(log), id_(id) {}
  ~TProbe() override { log_->push_back(id_); }
  std::vector<int>* log_;
  int id_;
};

TEST(Component, destroying_an_owner_destroys_what_it_owns_last_made_first) {
  std::vector<int> log;
  {
    TComponent owner;
    TProbe& a = MakeComponent<TProbe>(owner, &log, 1);
    MakeComponent<TProbe>(a, &log, 11);
    MakeComponent<TProbe>(owner, &log, 2);
    EXPECT_EQ(a.Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 2u);
  }
  // A component's own destructor runs before its owned components go.
  EXPECT_EQ(log, (std::vector<int>{2, 1, 11}));
}

TEST(Component, an_owned_component_deleted_directly_leaves_its_owner) {
  std::vector<int> log;
  {
    TComponent owner;
    auto own = std::make_unique<TProbe>(&owner, &log, 1);
    TProbe* probe = own.get();
    owner.InsertComponent(std::move(own));
    MakeComponent<TProbe>(owner, &log, 2);
    // Who deletes an owned component by hand (a form freeing a control it
    // made) must not leave the owner holding freed memory.
    std::unique_ptr<TComponent>(probe).reset();
    EXPECT_EQ(owner.ComponentCount(), 1u);
    EXPECT_EQ(log, (std::vector<int>{1}));
  }
  // The owner's end adds only 2; a second 1 would mean the probe was destroyed twice.
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(Component, a_component_moves_to_another_owner) {
  std::vector<int> log;
  TComponent second;
  {
    TComponent first;
    TProbe& p = MakeComponent<TProbe>(first, &log, 7);
    second.InsertComponent(first.RemoveComponent(&p));
    EXPECT_EQ(p.Owner(), &second);
    // The probe is alive but no longer first's, so there is nothing to hand over.
    EXPECT_EQ(first.RemoveComponent(&p), nullptr);
  }
  // The end of first's scope logged nothing, so the moved probe outlived its old owner.
  EXPECT_TRUE(log.empty());
  second.DestroyComponent(second.Components(0));
  EXPECT_EQ(log, (std::vector<int>{7}));
}

}  // namespace

namespace {

TEST(Component, change_owner_moves_ownership_and_can_release_it) {
  std::vector<int> log;
  TComponent a, b;
  TProbe& p = MakeComponent<TProbe>(a, &log, 3);
  EXPECT_EQ(p.ChangeOwner(&b), nullptr);
  EXPECT_EQ(p.Owner(), &b);
  EXPECT_EQ(a.ComponentCount(), 0u);
  ASSERT_EQ(b.ComponentCount(), 1u);
  // With no new owner, the caller's pointer holds the probe, and dropping it would destroy the
  // probe.
  std::unique_ptr<TComponent> kept = p.ChangeOwner(nullptr);
  EXPECT_EQ(kept.get(), &p);
  EXPECT_EQ(b.ComponentCount(), 0u);
  kept.reset();
  EXPECT_EQ(log, (std::vector<int>{3}));
}

}  // namespace
