// The playing file and its neighbours in Winamp's playlist file.
#include <gtest/gtest.h>

#include "util/string_list.h"
#include "window/playlist_entries.h"

namespace cantava {
namespace {

TStringList Lines(std::initializer_list<const char*> lines) {
  TStringList list;
  for (const char* l : lines) list.Add(l);
  return list;
}

// Index 1 counts paths alone. The header, the #EXTINF lines and the blank line are passed over,
// both in finding the entry and in finding its neighbours: by raw lines, index 1 would be the
// first #EXTINF line.
TEST(PlaylistEntries, extended_playlist_lines_are_not_counted_as_entries) {
  const TStringList lines = Lines({"#EXTM3U", "#EXTINF:200,First", "C:\\Music\\one.mp3", "#EXTINF:180,Second",
                                   "C:\\Music\\two.mp3", "", "#EXTINF:90,Third", "C:\\Music\\three.mp3"});
  TPlaylistPick pick = PickPlaylistEntry(lines, 1);
  ASSERT_TRUE(pick.found);
  EXPECT_EQ(pick.current, "C:\\Music\\two.mp3");
  EXPECT_EQ(pick.previous, "C:\\Music\\one.mp3");
  EXPECT_EQ(pick.next, "C:\\Music\\three.mp3");
}

// An empty string stands for a missing neighbour, at either end of the list.
TEST(PlaylistEntries, the_first_and_last_entries_have_one_neighbour) {
  const TStringList lines = Lines({"#EXTM3U", "a.mp3", "b.mp3"});
  TPlaylistPick first = PickPlaylistEntry(lines, 0);
  EXPECT_EQ(first.current, "a.mp3");
  EXPECT_EQ(first.previous, "");
  EXPECT_EQ(first.next, "b.mp3");
  TPlaylistPick last = PickPlaylistEntry(lines, 1);
  EXPECT_EQ(last.previous, "a.mp3");
  EXPECT_EQ(last.next, "");
}

TEST(PlaylistEntries, an_index_outside_the_entries_finds_nothing) {
  const TStringList lines = Lines({"#EXTM3U", "#EXTINF:1,x", "x.mp3"});
  // The three lines hold one entry, so 0 is the single valid index. 1 and 2 are valid line numbers
  // and must still be refused.
  for (int index : {-2, -1, 1, 2}) {
    TPlaylistPick pick = PickPlaylistEntry(lines, index);
    EXPECT_FALSE(pick.found) << index;
    EXPECT_EQ(pick.current, "") << index;
  }
  EXPECT_FALSE(PickPlaylistEntry(TStringList(), 0).found);
}

// Without a header, line number and entry index agree: index 2 is the third line.
TEST(PlaylistEntries, a_plain_list_of_paths_is_taken_line_by_line) {
  const TStringList lines = Lines({"a.mp3", "b.mp3", "c.mp3"});
  TPlaylistPick pick = PickPlaylistEntry(lines, 2);
  EXPECT_EQ(pick.current, "c.mp3");
  EXPECT_EQ(pick.previous, "b.mp3");
}

}  // namespace
}  // namespace cantava
