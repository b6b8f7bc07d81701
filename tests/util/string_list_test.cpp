/*
 * Checks a string list that carries a number beside each string, covering sorted insertion,
 * sorting, range errors and edits. Joined turns both columns into one text, so a string parted
 * from its number shows up at once.
 */
#include "util/string_list.h"

#include <gtest/gtest.h>

#include "util/errors.h"

using namespace cantava;

namespace {

std::string Joined(const TStringList& list) {
  std::string out;
  for (std::size_t i = 0; i < list.Count(); ++i) out += list[i] + "/" + std::to_string(list.Objects(i)) + " ";
  return out;
}

TEST(StringList, sorted_mode_inserts_in_front_of_equal_strings) {
  TStringList list;
  list.SetSorted(true);
  list.Add("0030", 1);
  list.Add("0010", 2);
  list.Add("0030", 3);
  list.Add("0020", 4);
  list.Add("0030", 5);
  // Equal strings come out newest first, 5, 3, 1, because each is inserted before its equals.
  EXPECT_EQ(Joined(list), "0010/2 0020/4 0030/5 0030/3 0030/1 ");
}

TEST(StringList, sort_orders_case_insensitively) {
  TStringList list;
  for (const char* s : {"banana", "Apple", "cherry", "apple2", "BANANA0"}) list.Add(s);
  list.Sort();
  ASSERT_EQ(list.Count(), 5u);
  EXPECT_EQ(list[0], "Apple");
  EXPECT_EQ(list[1], "apple2");
  EXPECT_EQ(list[2], "banana");
  EXPECT_EQ(list[3], "BANANA0");
  EXPECT_EQ(list[4], "cherry");
  // The lookup ignores case just as the sort does.
  EXPECT_EQ(list.IndexOf("CHERRY"), 4);
  EXPECT_EQ(list.IndexOf("none"), -1);
}

TEST(StringList, index_out_of_range_raises_a_list_error) {
  TStringList list;
  list.Add("a");
  EXPECT_THROW(list.Strings(1), EListError);
  EXPECT_THROW(list.Delete(5), EListError);
  // With one item, index 1 is the end and valid for Insert, while 2 would leave a gap.
  EXPECT_THROW(list.Insert(2, "x"), EListError);
  EXPECT_NO_THROW(list.Insert(1, "x"));
}

TEST(StringList, edits_keep_strings_and_objects_together) {
  TStringList list;
  list.Add("a", 10);
  list.Add("b", 20);
  list.Insert(0, "c", 30);
  list.Exchange(0, 2);
  EXPECT_EQ(Joined(list), "b/20 a/10 c/30 ");
  list.Delete(1);
  EXPECT_EQ(Joined(list), "b/20 c/30 ");
  TStringList copy;
  copy.Assign(list);
  EXPECT_EQ(Joined(copy), "b/20 c/30 ");
  EXPECT_EQ(copy.IndexOfObject(30), 1);
  EXPECT_EQ(copy.Text(), "b\r\nc\r\n");
  int changes = 0;
  copy.OnChange = [&] { ++changes; };
  copy.Clear();
  EXPECT_EQ(copy.Count(), 0u);
  // Clearing two items gives one notice, not one per item.
  EXPECT_EQ(changes, 1);
}

TEST(StringList, sort_handles_many_equal_and_reversed_items) {
  TStringList list;
  // 1000 items share seven one-digit strings. Order among equals is not checked.
  for (int i = 999; i >= 0; --i) list.Add(std::to_string(i % 7), i);
  list.Sort();
  for (std::size_t i = 1; i < list.Count(); ++i) EXPECT_LE(list[i - 1], list[i]);
}

}  // namespace
