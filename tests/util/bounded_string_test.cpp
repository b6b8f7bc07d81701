/*
 * Checks strings of fixed capacity: TIDString holds 30 characters, TDescString 250 and ShortString
 * 255. Longer input is cut silently on construction, append and push_back.
 */
#include "util/bounded_string.h"

#include <gtest/gtest.h>

#include <string>

using namespace cantava;

namespace {

TEST(BoundedString, cuts_every_longer_value_at_its_capacity) {
  TIDString id(std::string(40, 'a'));
  EXPECT_EQ(id.size(), 30u);
  id += "more";
  EXPECT_EQ(id.size(), 30u);
  id.push_back('z');
  EXPECT_EQ(id.size(), 30u);
  EXPECT_EQ(id.c_str()[30], '\0');
  // All 255 characters fit the ShortString, so the cut to 250 happens in the conversion between
  // capacities.
  TDescString desc(ShortString(std::string(255, 'd')));
  EXPECT_EQ(desc.size(), 250u);
}

TEST(BoundedString, assigning_a_part_of_itself_is_safe) {
  ShortString s("hello world");
  // The view points into the buffer being overwritten, so the copy must cope with overlap.
  s = s.view().substr(6);
  EXPECT_EQ(s, "world");
}

TEST(BoundedString, keeps_embedded_nul_and_high_bytes) {
  ShortString s(std::string_view("a\0\xff", 3));
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(s[2]), 0xffu);
}

TEST(BoundedString, compares_with_text_and_other_capacities) {
  TIDString a("abc");
  ShortString b("abc");
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == "abc");
  EXPECT_TRUE("abc" == a);
  EXPECT_FALSE(a == "abd");
}

}  // namespace

namespace {
TEST(BoundedString, an_empty_view_without_storage_assigns_and_appends_nothing) {
  ShortString s("x");
  // A default view has a null data pointer and size 0.
  s.append(std::string_view());
  EXPECT_EQ(s, "x");
  s = std::string_view();
  EXPECT_TRUE(s.empty());
}
}  // namespace
