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

namespace {
// "ab", then alef (2 bytes), the euro sign (3) and a musical note (4).
const std::string kMixed = "ab\xD7\x90\xE2\x82\xAC\xF0\x9F\x8E\xB5";

TEST(BoundedString, cuts_utf8_between_characters_never_inside_one) {
  struct TCase {
    std::size_t capacity, kept;
  };
  // Each capacity, and how many bytes of kMixed a string of it keeps.
  const TCase cases[] = {{2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 4}, {7, 7}, {8, 7}, {10, 7}, {11, 11}, {12, 11}};
  for (const TCase& c : cases) {
    EXPECT_EQ(Utf8CutPoint(kMixed, c.capacity), c.kept) << c.capacity;
  }
  TBoundedString<6> six(kMixed);
  EXPECT_EQ(six.view(), kMixed.substr(0, 4));
  TBoundedString<8> eight("x");
  eight.append(kMixed);  // 7 bytes of room: "ab", alef, euro would need 8
  EXPECT_EQ(eight.view(), "x" + kMixed.substr(0, 7));
  TBoundedString<5> five;
  for (char c : kMixed) five.push_back(c);  // alef fits, the euro sign's third byte does not
  EXPECT_EQ(five.view(), kMixed.substr(0, 4));
  ShortString s(kMixed);
  s.truncate(6);
  EXPECT_EQ(s.view(), kMixed.substr(0, 4));
  // Bytes that are no UTF-8 are cut where they stand.
  EXPECT_EQ(TBoundedString<3>("ab\x80\x80\x80").view(), "ab\x80");
  EXPECT_EQ(TBoundedString<3>("\xE9\xE9\xE9\xE9").view(), "\xE9\xE9\xE9");
}
}  // namespace
