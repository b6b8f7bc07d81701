// The ownership rules of TUniqueHandle, with a handle type of the test's own
// whose closes are recorded: every handle taken is closed once, by its last
// owner, and none that was given up or never held.
#include "util/unique_handle.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace cantava {
namespace {

// Handles are numbers, -1 is none; closing 13 fails, as a file whose last
// write the system could not finish does.
struct TFakeTraits {
  using Handle = int;
  static std::vector<int>& Closed() {
    static std::vector<int> closed;
    return closed;
  }
  static Handle Invalid() noexcept { return -1; }
  static bool Close(Handle h) noexcept {
    Closed().push_back(h);
    return h != 13;
  }
};
using TFake = TUniqueHandle<TFakeTraits>;

class UniqueHandle : public ::testing::Test {
 protected:
  void SetUp() override { TFakeTraits::Closed().clear(); }
  static const std::vector<int>& Closed() { return TFakeTraits::Closed(); }
};

TEST_F(UniqueHandle, is_moved_and_never_copied) {
  static_assert(!std::is_copy_constructible_v<TFake> && !std::is_copy_assignable_v<TFake>);
  static_assert(std::is_nothrow_move_constructible_v<TFake> && std::is_nothrow_move_assignable_v<TFake>);
}

TEST_F(UniqueHandle, closes_what_it_holds_when_it_goes_and_holds_none_at_first) {
  {
    TFake none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), -1);
    TFake one(4);
    EXPECT_TRUE(one);
    EXPECT_EQ(one.Get(), 4);
    EXPECT_TRUE(Closed().empty());
  }
  EXPECT_EQ(Closed(), std::vector<int>{4});
}

TEST_F(UniqueHandle, a_handle_moved_on_is_closed_once_by_its_last_owner) {
  {
    TFake a(1);
    TFake b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.Get(), 1);
    TFake c(2);
    c = std::move(b);  // c's own handle closes now, b's moves over
    EXPECT_EQ(Closed(), std::vector<int>{2});
    EXPECT_FALSE(b);
    EXPECT_EQ(c.Get(), 1);
    TFake& same = c;
    c = std::move(same);  // moved onto itself: kept, not closed
    EXPECT_EQ(c.Get(), 1);
    EXPECT_EQ(Closed(), std::vector<int>{2});
  }
  EXPECT_EQ(Closed(), (std::vector<int>{2, 1}));
}

TEST_F(UniqueHandle, a_released_handle_is_the_callers_and_is_not_closed) {
  int given = -1;
  {
    TFake a(7);
    given = a.Release();
    EXPECT_FALSE(a);
    EXPECT_EQ(a.Release(), -1);
  }
  EXPECT_EQ(given, 7);
  EXPECT_TRUE(Closed().empty());
}

TEST_F(UniqueHandle, reset_closes_the_old_handle_and_keeps_the_one_already_held) {
  TFake a(1);
  a.Reset(2);
  EXPECT_EQ(Closed(), std::vector<int>{1});
  a.Reset(2);
  EXPECT_EQ(a.Get(), 2);
  EXPECT_EQ(Closed(), std::vector<int>{1}) << "resetting to its own handle must not close it";
  a.Reset();
  EXPECT_FALSE(a);
  a.Reset();
  EXPECT_EQ(Closed(), (std::vector<int>{1, 2}));
}

TEST_F(UniqueHandle, close_tells_whether_the_system_closed_the_handle) {
  TFake fine(5), failing(13), none;
  EXPECT_TRUE(fine.Close());
  EXPECT_FALSE(failing.Close());
  EXPECT_TRUE(none.Close()) << "nothing held is nothing left open";
  EXPECT_FALSE(fine);
  EXPECT_FALSE(failing);
  EXPECT_EQ(Closed(), (std::vector<int>{5, 13})) << "a failed close is not tried again";
}

}  // namespace
}  // namespace cantava
