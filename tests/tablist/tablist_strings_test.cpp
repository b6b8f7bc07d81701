/*
 * Exercises a string list that can keep its lines ordered by one tab-separated column, with marks,
 * objects and a reading direction for its lines. While a sort column is set, a second list holds
 * key, tab and line at the same index, and both must change together. Keys come from the owner if
 * there is one, which is also told of changes, either at once or at the end of the outermost
 * update. Marks belong to item numbers rather than to lines, while directions depend on a line and
 * those above it. The tests use a counting owner to see these calls, and each starts with a fresh
 * list.
 */
#include "tablist/tablist_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/errors.h"

using namespace cantava;

namespace {

// A stand-in for the list box: records what the list tells it.
struct TOwnerProbe : TTabLBStringsOwner {
  int changed = 0;
  int cleared = 0;
  // A test may change this midway: the list asks again on a later insertion or deletion, and the
  // answer decides whether marks are cleared.
  TCheckStyle style = csNone;
  std::string prefix;  // put in front of every key, to show the owner computes them
  void ItemsChanged() override { ++changed; }
  std::string GetSortStr(std::uint8_t n, std::string_view item) override {
    return prefix + ColumnText(item, n).str();
  }
  void ItemsCleared() override { ++cleared; }
  TCheckStyle ItemsCheckStyle() const override { return style; }
};

// Copies the lines out so that one comparison covers their number, text and order.
std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.Count(); ++i) out.push_back(list.Strings(i));
  return out;
}

TEST(TabLBColumnText, counts_columns_by_words_skipping_empty_ones) {
  EXPECT_EQ(ColumnText("plain line", 1), "plain line");
  EXPECT_EQ(ColumnText("plain line", 2), "");
  EXPECT_EQ(ColumnText("a\t\tb", 2), "b");
  EXPECT_EQ(ColumnText("\tlead\tx", 1), "lead");
  // A tab between double quotes does not end the column, and the quotes stay part of the text.
  EXPECT_EQ(ColumnText("\"q\tq\"\tnext", 1), "\"q\tq\"");
  EXPECT_EQ(ColumnText(std::string(300, 'z'), 1).size(), 255u);
  // Only the first 255 characters of a line are looked at. The tab at position 260 lies beyond
  // them, so the line has no second column.
  EXPECT_EQ(ColumnText(std::string(260, 'z') + "\tlate", 2), "");
}

TEST(TabLBStrings, keeps_lines_ordered_by_a_column_with_an_aligned_key_list) {
  TTabLBStrings items;
  items.Add("1\tcherry");
  items.Add("2\tapple");
  items.Add("3\tbanana");
  items.SetSortByTab(2);
  EXPECT_EQ(Lines(items), (std::vector<std::string>{"2\tapple", "3\tbanana", "1\tcherry"}));
  ASSERT_NE(items.SortList(), nullptr);
  EXPECT_EQ(Lines(*items.SortList()),
            (std::vector<std::string>{"apple\t2\tapple", "banana\t3\tbanana", "cherry\t1\tcherry"}));
  // The key lands between apple and banana, so case is ignored; compared by byte value, the
  // capital A would have put it at 0.
  EXPECT_EQ(items.Add("4\tAvocado"), 1u);
  EXPECT_EQ(items.Strings(1), "4\tAvocado");
  // A line without the column has an empty key and so sorts first.
  EXPECT_EQ(items.Add("nocolumn"), 0u);
  EXPECT_EQ(items.SortList()->Strings(0), "\tnocolumn");
}

TEST(TabLBStrings, a_new_line_equal_to_an_old_one_goes_in_front_of_it) {
  TTabLBStrings items;
  items.SetSortByTab(1);
  items.Add("same", 1);
  // A new line goes before the first key that is not smaller, so among equals the latest comes
  // first. Code that remembers an index must use the one Add returns.
  std::size_t at = items.Add("same", 2);
  EXPECT_EQ(at, 0u);
  EXPECT_EQ(items.Objects(0), 2);
  EXPECT_EQ(items.Objects(1), 1);
}

TEST(TabLBStrings, replacing_a_line_in_a_sorted_list_moves_it_with_its_object) {
  TTabLBStrings items;
  items.SetSortByTab(1);
  items.Add("b", 20);
  items.Add("c", 30);
  items.Add("a", 10);
  // Item 0 is "a", although it was added last. Replacing it takes the line out and puts it in
  // again at its sorted place, so index 0 holds another line afterwards and object 10 is found at
  // 2.
  items.SetString(0, "z");  // "a" becomes "z"
  EXPECT_EQ(Lines(items), (std::vector<std::string>{"b", "c", "z"}));
  EXPECT_EQ(items.Objects(2), 10);
  EXPECT_EQ(Lines(*items.SortList()), (std::vector<std::string>{"b\tb", "c\tc", "z\tz"}));
  items.Delete(0);
  EXPECT_EQ(Lines(*items.SortList()), (std::vector<std::string>{"c\tc", "z\tz"}));
  // The index has to be checked before the old line is taken out; otherwise a failed call would
  // lose a line or leave the two lists with different counts.
  EXPECT_THROW(items.SetString(5, "x"), EListError);
  EXPECT_EQ(items.Count(), 2u);
  EXPECT_EQ(items.SortList()->Count(), 2u);
}

TEST(TabLBStrings, inserting_into_a_sorted_list_keeps_the_key_list_aligned) {
  TTabLBStrings items;
  items.SetSortByTab(1);
  items.Add("b");
  items.Add("d");
  // The requested index 0 gives way to the sort order, and "c" ends up at 1 in both lists.
  items.Insert(0, "c");
  EXPECT_EQ(Lines(items), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(Lines(*items.SortList()), (std::vector<std::string>{"b\tb", "c\tc", "d\td"}));
}

TEST(TabLBStrings, sorting_reverses_lines_whose_key_and_text_are_equal) {
  TTabLBStrings items;
  items.Add("x", 1);
  items.Add("x", 2);
  items.Add("a", 3);
  // The result is as if the lines were added one after another, each in front of its equals: x1
  // and then x2 give x2, x1. Setting a sort column is therefore not a stable sort.
  items.SetSortByTab(1);
  EXPECT_EQ(items.Objects(0), 3);
  EXPECT_EQ(items.Objects(1), 2);
  EXPECT_EQ(items.Objects(2), 1);
  // Switching the column off keeps the order and drops the key list.
  items.SetSortByTab(0);
  EXPECT_EQ(items.SortList(), nullptr);
  EXPECT_EQ(Lines(items), (std::vector<std::string>{"a", "x", "x"}));
  // Unsorted again, Add appends at 3, although "0" would sort before "a".
  EXPECT_EQ(items.Add("0"), 3u);
}

TEST(TabLBStrings, the_owner_computes_keys_and_hears_of_every_change_once) {
  TOwnerProbe owner;
  owner.prefix = "k";
  TTabLBStrings items(&owner);
  items.Add("b");
  items.Add("a");
  EXPECT_EQ(owner.changed, 2);
  items.SetSortByTab(1);
  EXPECT_EQ(owner.changed, 3);  // the rebuild notifies once at the end
  EXPECT_EQ(items.SortList()->Strings(0), "ka\ta");
  // Replacing a sorted line removes and inserts it internally but counts as one change, so the
  // three calls take the count from 3 to 6.
  items.SetString(0, "c");
  items.Insert(0, "d");
  items.Delete(0);
  EXPECT_EQ(owner.changed, 6);
  items.Clear();
  EXPECT_EQ(owner.cleared, 1);
  EXPECT_EQ(owner.changed, 7);
}

TEST(TabLBStrings, an_update_tells_the_owner_once_at_its_end_and_only_of_a_change) {
  TOwnerProbe owner;
  TTabLBStrings items(&owner);
  {
    // Opens an update that lasts until the end of the block. With the BeginUpdate below, two are
    // open, so the EndUpdate inside the block must not notify yet.
    TTabLBUpdate outer(items);
    items.BeginUpdate();  // updates nest: only the last end tells
    for (int i = 0; i < 1000; ++i) items.Add("line " + std::to_string(i));
    items.SetString(0, "first");
    items.Delete(999);
    items.EndUpdate();
    EXPECT_TRUE(items.Updating());
    EXPECT_EQ(owner.changed, 0);
  }
  EXPECT_FALSE(items.Updating());
  EXPECT_EQ(owner.changed, 1);
  EXPECT_EQ(items.Count(), 999u);
  { TTabLBUpdate nothing(items); }
  EXPECT_EQ(owner.changed, 1) << "an update without a change tells nothing";
  items.EndUpdate();  // an end without a begin is ignored
  // This Add has to be reported at once, so the surplus end before it must not upset the nesting
  // count.
  items.Add("after");
  EXPECT_EQ(owner.changed, 2) << "after the update every change is told again";
}

TEST(TabLBStrings, clearing_inside_an_update_resets_the_owner_at_once) {
  TOwnerProbe owner;
  TTabLBStrings items(&owner);
  items.Add("a");
  items.SetMark(0, true);
  items.BeginUpdate();
  // The owner's reset is not held back by the update, and the marks are gone at once too. Only the
  // change notice waits: the count stays at the 1 from the first Add until the update ends.
  items.Clear();
  EXPECT_EQ(owner.cleared, 1);
  EXPECT_FALSE(items.GetMark(0));
  EXPECT_EQ(owner.changed, 1);
  items.EndUpdate();
  EXPECT_EQ(owner.changed, 2);
}

TEST(TabLBStrings, sorting_leaves_marks_at_their_numbers) {
  TOwnerProbe owner;
  TTabLBStrings items(&owner);
  items.Add("b");
  items.Add("a");
  items.SetMark(0, true);
  items.SetSortByTab(1);
  EXPECT_TRUE(items.GetMark(0));  // now "a", which was never marked
  EXPECT_FALSE(items.GetMark(1));
  // Sorting must not reach the owner as a clearing, which would make it reset its state while the
  // lines are still there.
  EXPECT_EQ(owner.cleared, 0);
}

TEST(TabLBStrings, deleting_or_inserting_clears_check_marks_only_with_a_check_style) {
  TOwnerProbe owner;
  TTabLBStrings items(&owner);
  for (const char* s : {"a", "b", "c"}) items.Add(s);
  items.SetMark(2, true);
  // Without a check style the marks stay at their numbers: mark 2 was on "c" and is now on "b".
  // With a style set, both calls below drop the marks, so none passes to another line.
  items.Insert(0, "z");
  EXPECT_TRUE(items.GetMark(2));
  owner.style = csSquareX;
  items.Delete(0);
  EXPECT_FALSE(items.GetMark(2));
  items.SetMark(1, true);
  items.Insert(1, "y");
  EXPECT_FALSE(items.GetMark(1));
}

TEST(TabLBStrings, mark_buffer_grows_from_ten_bytes_and_can_shrink) {
  TTabLBStrings items;
  items.SelectRange(-1, -1);
  EXPECT_EQ(items.MarkBufferSize(), 0u);  // nothing allocated
  EXPECT_FALSE(items.GetMark(0));
  items.SetMark(0, true);
  // Even for an empty list the first mark allocates 10 bytes, one bit for each item, which is room
  // for items 0 to 79.
  EXPECT_EQ(items.MarkBufferSize(), 10u);
  EXPECT_TRUE(items.GetMark(0));
  for (int i = 0; i < 100; ++i) items.Add("line");
  items.SetMark(99, true);  // byte 12 lies beyond the buffer: it grows to 99 div 8 + 10
  EXPECT_EQ(items.MarkBufferSize(), 22u);
  EXPECT_TRUE(items.GetMark(99));
  EXPECT_TRUE(items.GetMark(0));  // kept while growing
  items.SetMark(-1, true);
  EXPECT_FALSE(items.GetMark(-1));
  // The size follows the number of items, not the index asked for. 22 bytes hold marks 0 to 175,
  // so 500 finds no bit and must not be written.
  items.SetMark(500, true);  // beyond even the grown buffer: ignored
  EXPECT_FALSE(items.GetMark(500));
  for (int i = 0; i < 90; ++i) items.Delete(0);
  // Clearing the marks also sizes the buffer anew: the 10 remaining items need 9 div 8 + 10 = 11
  // bytes.
  items.SelectRange(-1, -1);
  EXPECT_EQ(items.MarkBufferSize(), 11u);
}

TEST(TabLBStrings, select_range_marks_exactly_the_range_in_either_order) {
  TTabLBStrings items;
  for (int i = 0; i < 40; ++i) items.Add("line");
  // Marked beforehand, so that the loop below also shows that SelectRange clears what lies outside
  // the range.
  items.SetMark(0, true);
  items.SelectRange(30, 3);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(items.GetMark(i), i >= 3 && i <= 30) << i;
  items.SelectRange(-5, 100);  // limited to the list
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(items.GetMark(i)) << i;
  EXPECT_FALSE(items.GetMark(40));
  // This pair means no range at all. It must not be limited to the list like -5 to 100 above, or
  // item 0 would stay marked.
  items.SelectRange(-1, -1);
  for (int i = 0; i < 40; ++i) EXPECT_FALSE(items.GetMark(i)) << i;
}

TEST(TabLBStrings, clear_resets_the_owner_and_all_marks) {
  TOwnerProbe owner;
  TTabLBStrings items(&owner);
  items.Add("a");
  items.SetMark(0, true);
  // Clear drops the marks even though the probe reports no check style, unlike Insert and Delete.
  items.Clear();
  EXPECT_EQ(owner.cleared, 1);
  EXPECT_EQ(items.Count(), 0u);
  EXPECT_FALSE(items.GetMark(0));
}

TEST(TabLBStrings, index_errors_leave_the_list_unchanged) {
  TTabLBStrings items;
  items.Add("a");
  EXPECT_THROW(items.Delete(1), EListError);
  EXPECT_THROW(items.Insert(3, "x"), EListError);
  EXPECT_THROW(items.SetString(1, "x"), EListError);
  EXPECT_EQ(Lines(items), (std::vector<std::string>{"a"}));
}

TEST(TabLBStrings, loaders_and_assign_go_through_the_sorted_add) {
  TTabLBStrings items;
  items.SetSortByTab(1);
  TStringList source;
  source.Add("c");
  source.Add("a");
  source.Add("b");
  // Assign must place each line by its key; copying the source order would leave the list unsorted
  // and the key list out of step.
  items.Assign(source);
  EXPECT_EQ(Lines(items), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace

namespace {

std::string DirectionsOf(const TTabLBStrings& list) {
  std::string out;
  for (std::size_t i = 0; i < list.Count(); ++i)
    out += list.Direction(i) == TTextDirection::RightToLeft ? 'R' : 'L';
  return out;
}

const std::string Shalom = "\u05e9\u05dc\u05d5\u05dd", Salam = "\u0633\u0644\u0627\u0645";

TEST(TabLBStrings, each_line_reads_the_way_of_its_first_strong_character_and_follows_every_change) {
  TOwnerProbe owner;
  TTabLBStrings list(&owner);
  // A blank line, a lone number or punctuation takes the line before it.
  for (const std::string& s : {std::string("12"), Shalom + " ok", std::string(""),
                               std::string("Hi " + Shalom), std::string("... 3"), Salam})
    list.Add(s);
  // "12" has no strong character and no line above it, so it reads left to right. The empty line
  // follows the Hebrew one, and "... 3" follows the line beginning with "Hi".
  EXPECT_EQ(DirectionsOf(list), "LRRLLR");
  list.SetString(1, "plain");
  EXPECT_EQ(DirectionsOf(list), "LLLLLR");
  list.Insert(0, Shalom);
  EXPECT_EQ(DirectionsOf(list), "RRLLLLR");  // the leading "12" now follows the Hebrew line
  list.Delete(0);
  EXPECT_EQ(DirectionsOf(list), "LLLLLR");
  list.Exchange(0, 5);
  EXPECT_EQ(DirectionsOf(list), "RLLLLL");  // "12" went last and follows the lines before it
  {
    TTabLBUpdate update(list);
    list.Clear();
    list.Add("");
    list.Add(Salam);
  }
  EXPECT_EQ(DirectionsOf(list), "LR");
  list.SetSortByTab(1);  // sorted, the Arabic line comes last either way
  EXPECT_EQ(list.Strings(1), Salam);
  EXPECT_EQ(DirectionsOf(list), "LR");
  EXPECT_EQ(list.Direction(7), TTextDirection::LeftToRight);  // past the end
}

// A page far down the list is asked about first, then the rows above it, in
// any order: each row still reads as the lines above it decide.
TEST(TabLBStrings, a_row_asked_about_before_the_rows_above_it_reads_the_same_way) {
  TTabLBStrings list;
  for (const std::string& s : {Shalom, std::string("1"), std::string("two"), std::string("3"), Salam,
                               std::string(""), std::string("- 7 -")})
    list.Add(s);
  const std::string expected = "RRLLRRR";
  // Row 6 has no strong character, so its answer has to be found by going up past the empty row 5
  // to the Arabic row 4, before those rows were asked about.
  for (std::size_t i : {6u, 1u, 3u, 0u, 5u, 2u, 4u})
    EXPECT_EQ(list.Direction(i) == TTextDirection::RightToLeft ? 'R' : 'L', expected[i]) << i;
  // Row 3 has been answered from "two" by now. The replacement below must discard that answer, as
  // rows 2 and 3 then depend on row 0.
  EXPECT_EQ(list.Direction(3), TTextDirection::LeftToRight);
  list.SetString(2, "...");  // the lines down to the next strong one now follow the Hebrew line
  EXPECT_EQ(list.Direction(3), TTextDirection::RightToLeft);
  EXPECT_EQ(DirectionsOf(list), "RRRRRRR");
  list.Delete(6);
  // The new line takes the index of the deleted one and must not inherit its direction.
  list.Add("end");
  EXPECT_EQ(list.Direction(6), TTextDirection::LeftToRight);
  EXPECT_EQ(list.Direction(5), TTextDirection::RightToLeft);
}

TEST(TabLBStrings, directions_follow_assign_and_a_list_without_an_owner) {
  TStringList source;
  source.Add(Shalom);
  source.Add("   ");
  source.Add("English");
  TTabLBStrings list;
  list.Assign(source);
  EXPECT_EQ(DirectionsOf(list), "RRL");
  list.Clear();
  EXPECT_EQ(DirectionsOf(list), "");
  // Asking for the direction of a row that does not exist gives left to right, where Delete or
  // SetString would throw.
  EXPECT_EQ(list.Direction(0), TTextDirection::LeftToRight);
}

}  // namespace
