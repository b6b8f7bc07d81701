// The picture chooser's items and the pictures' stamps from the entries.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "util/string_list.h"
#include "window/picture_list.h"

namespace cantava {
namespace {

// Builds both lists from tab-separated entries of file, description and stamp, and checks their
// text and order. A description that is only a blank leaves the bare file name as the item. Stamps
// become seconds padded to five digits, so sorting them as text sorts them by time: [01:00] gives
// 00060.
TEST(PictureList, items_name_the_description_and_file_and_stamps_are_sorted_by_second) {
  TStringList entries;
  entries.Add("a.jpg\tFront cover\t[01:00]");
  entries.Add("b.jpg\t \t[00:30]");
  entries.Add("c.bmp\tBack\t ");
  entries.Add("d.jpg\tStart\t[00:00]");
  entries.Add("e.jpg\tLate start\t[00:00] and more");
  entries.Add("f.jpg\tNot a stamp\t[0:30]x");
  TStringList items, times;
  // Must be gone afterwards: the list is rebuilt, not added to.
  items.Add("left over");
  BuildPictureList(entries, items, times);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < items.Count(); ++i) texts.push_back(items[i]);
  EXPECT_EQ(texts, (std::vector<std::string>{"Front cover (a.jpg)", "b.jpg", "Back (c.bmp)", "Start (d.jpg)",
                                             "Late start (e.jpg)", "Not a stamp (f.jpg)"}));
  std::vector<std::pair<std::string, TStringList::TObject>> stamps;
  // The object beside each time is the entry's index, so 3 is d.jpg.
  for (std::size_t i = 0; i < times.Count(); ++i) stamps.emplace_back(times[i], times.Objects(i));
  // "[00:00]" with text behind it is worth nothing and left out.
  EXPECT_EQ(stamps, (std::vector<std::pair<std::string, TStringList::TObject>>{
                        {"00000", 3}, {"00030", 1}, {"00060", 0}}));
}

}  // namespace
}  // namespace cantava
