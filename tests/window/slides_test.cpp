// The pictures of a track without a window: the stamped pictures in time
// order, the slide show in its three modes driven through the time-stamp step,
// where a picture is looked for and which decoder reads it, the places of the
// decoder library and the full-screen band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/paths.h"
#include "util/string_list.h"
#include "window/slide_show.h"
#include "window/stamp_follower.h"

namespace cantava {
namespace {

// A list without lines: the slide show does not look at the lyrics.
class TNoLines : public TStampListView {
 public:
  // With no rows, no selection and setters that do nothing, the view gives the time-stamp step
  // nothing to move, so what the tests see comes from the slides alone.
  int ItemCount() const override { return 0; }
  int ItemsPerPage() const override { return 10; }
  int TopIndex() const override { return 0; }
  void SetTopIndex(int) override {}
  int ItemIndex() const override { return -1; }
  void SetItemIndex(int) override {}
  std::intptr_t LineObject(int) const override { return 0; }
  void HighlightTogether(const std::vector<int>&) override {}
};

// Builds an entry of three parts with tabs between them: name, description, stamp. The description
// is a single space, so Entry("a.bmp", "[00:10]") has no title, and the default stamp is a space
// too, which counts as no stamp.
std::string Entry(const std::string& name, const std::string& stamp = " ") {
  return name + "\t \t" + stamp;
}

// A track's pictures as the window keeps them: the picture on view (the first
// one pending from the load) and the slide show stepped by the time-stamp step
// of a track without stamped lyrics.
class TSlideTrack : public TSlideStepper {
 public:
  // The order matters: the times are built from the entries, and StartSlideShow reads the times to
  // decide when the first slide is due. The first picture is on view from the start, or -1 when
  // there are none.
  TSlideTrack(const std::vector<std::string>& entries, std::int32_t mode) : mode_(mode) {
    for (const std::string& e : entries) entries_.Add(e);
    BuildPictureTimes(entries_, times_);
    shown = entries_.Count() > 0 ? 0 : -1;
    StartSlideShow(follower, times_, mode_);
  }
  // Called back by TimeStampStep when a slide is due. The qualified name reaches the free function
  // that this member hides. No value means nothing to decide; a negative one clears the choice but
  // leaves the picture on view; an index replaces both.
  void SlideStep(int pos, int len) override {
    ++steps;
    if (auto k = cantava::SlideStep(follower, times_, static_cast<int>(entries_.Count()), mode_, pos, len)) {
      choice = *k;
      if (*k >= 0) shown = *k;
    }
  }
  // Polls once a second from `from` to `to`, recording the second of every change.
  std::vector<std::pair<int, int>> Play(int from, int to, int len) {
    std::vector<std::pair<int, int>> changes;
    TNoLines view;
    TStampOptions options;
    options.tsEst = false;
    // The follower keeps its state between calls, so a Play that starts before the last second
    // polled acts as a seek back, and one that starts well after it as a jump forward.
    for (int pos = from; pos <= to; ++pos) {
      const int before = shown;
      // The position goes in as milliseconds while the length stays in seconds.
      TimeStampStep(follower, line_times_, view, options, *this, pos * 1000, len);
      // A slide that picks the picture already on view is not recorded, which is why picture 0 at
      // second 0 is missing from the expected lists.
      if (shown != before) changes.emplace_back(pos, shown);
    }
    return changes;
  }

  TStampFollower follower;
  int shown = -1;
  // -2 means that no step has made a choice yet, -1 that a step cleared it, and 0 or more is the
  // index chosen. Tests set it back to -2 to see whether a later step chooses anything.
  int choice = -2;
  // Counts the calls and not the changes, which tells a show that waits from one that runs without
  // showing anything.
  int steps = 0;

 private:
  TStringList entries_, times_;
  TStampIndex line_times_;
  std::int32_t mode_;
};

using TChanges = std::vector<std::pair<int, int>>;

// The share is 200 / 4 = 50 seconds. After picture 3 at 150 the show is done, and it takes a seek
// back to start it again.
TEST(SlideShow, spread_mode_shows_four_pictures_at_even_share_of_the_song) {
  TSlideTrack track({Entry("a.bmp"), Entry("b.bmp"), Entry("c.bmp"), Entry("d.bmp")}, 2);
  EXPECT_EQ(track.Play(0, 199, 200), (TChanges{{50, 1}, {100, 2}, {150, 3}}));
  EXPECT_EQ(track.follower.NextSlide, kSlideShowDone);
  EXPECT_EQ(track.Play(200, 230, 200), TChanges{}) << "the last picture stays to the end";
  // A seek back to second 60 shows picture 1 at once, and picture 2 follows at 100.
  EXPECT_EQ(track.Play(60, 120, 200), (TChanges{{60, 1}, {100, 2}}));
}

TEST(SlideShow, spread_mode_at_the_reported_length_keeps_the_picture_on_view) {
  TSlideTrack track({Entry("a.bmp"), Entry("b.bmp"), Entry("c.bmp"), Entry("d.bmp")}, 2);
  track.Play(0, 120, 200);
  ASSERT_EQ(track.shown, 2);
  // A seek back that lands at (or past) the rounded-down length: no index past the list.
  track.follower.LastPos = 250;
  // Together with the last position of 250 set above, the poll at 200 looks like a move back and
  // makes the show choose anew. 200 * 4 / 200 would be index 4 in a list that ends at 3, and the
  // untouched -2 proves that no choice was made.
  track.choice = -2;
  EXPECT_EQ(track.Play(200, 200, 200), TChanges{});
  EXPECT_EQ(track.shown, 2);
  EXPECT_EQ(track.choice, -2) << "nothing was asked to show";
  EXPECT_EQ(track.follower.NextSlide, kSlideShowDone);
}

// With length 0 there is no share to compute. The steps do run, and NextSlide stays at 0 and not
// at done, so the show can still begin once a length is known.
TEST(SlideShow, spread_mode_without_a_length_does_nothing) {
  TSlideTrack track({Entry("a.bmp"), Entry("b.bmp")}, 2);
  EXPECT_EQ(track.Play(0, 30, 0), TChanges{});
  EXPECT_GT(track.steps, 0);
  EXPECT_EQ(track.follower.NextSlide, 0);
}

TEST(SlideShow, every_ten_seconds_repeats_three_pictures_from_the_first) {
  TSlideTrack track({Entry("a.bmp"), Entry("b.bmp"), Entry("c.bmp")}, -10);
  EXPECT_EQ(track.Play(0, 55, 180), (TChanges{{10, 1}, {20, 2}, {30, 0}, {40, 1}, {50, 2}}));
  // Second 0 showed picture 0 itself (the pending one is the same).
  EXPECT_EQ(track.Play(56, 59, 180), TChanges{});
}

// The move back to 5 clears the choice and sets the next slide for 5 + 10 = 15. Picture 2 stays on
// view until then, and the cycle begins again at picture 0.
TEST(SlideShow, every_n_after_a_move_back_clears_the_choice_and_follows_n_seconds_later) {
  TSlideTrack track({Entry("a.bmp"), Entry("b.bmp"), Entry("c.bmp")}, -10);
  track.Play(0, 25, 180);
  ASSERT_EQ(track.shown, 2);
  EXPECT_EQ(track.Play(5, 14, 180), TChanges{}) << "the picture on view stays after the move back";
  EXPECT_EQ(track.choice, -1);
  EXPECT_EQ(track.Play(15, 15, 180), (TChanges{{15, 0}}));
}

TEST(SlideShow, every_n_without_pictures_keeps_stepping_and_shows_nothing) {
  TSlideTrack track({}, -5);
  EXPECT_EQ(track.Play(0, 60, 100), TChanges{});
  // Steps come when they are due and not at every poll: seconds 0, 5, 10 and so on to 60 make 13
  // of them. The empty list must not stop the period or lead to a remainder by zero.
  EXPECT_EQ(track.steps, 13);
  EXPECT_EQ(track.choice, -2);
}

// Of the modes tried, 2 and the negative ones run without stamps. 1, 0 and 3 have nothing to wait
// for and end without a change.
TEST(SlideShow, only_stamps_mode_without_stamps_finishes_at_once) {
  for (std::int32_t mode : {1, 0, 3}) {
    TSlideTrack track({Entry("a.bmp"), Entry("b.bmp")}, mode);
    EXPECT_EQ(track.Play(0, 100, 200), TChanges{}) << mode;
    EXPECT_EQ(track.follower.NextSlide, kSlideShowDone) << mode;
  }
}

TEST(SlideShow, stamped_pictures_show_at_their_stamps_in_time_order) {
  // A [01:00] comes first in the tag, B [00:30] second; SlideMode does not matter.
  for (std::int32_t mode : {1, 2, -10}) {
    TSlideTrack track({Entry("A.bmp", "[01:00]"), Entry("B.bmp", "[00:30]")}, mode);
    // Already set by the constructor, before any poll: the show waits for the earliest stamp and
    // not for the first entry in the tag.
    EXPECT_EQ(track.follower.NextSlideTime, 30);
    EXPECT_EQ(track.Play(0, 29, 200), TChanges{}) << "A, the pending first picture, shows before 30";
    EXPECT_EQ(track.shown, 0);
    EXPECT_EQ(track.Play(30, 120, 200), (TChanges{{30, 1}, {60, 0}})) << mode;
    EXPECT_EQ(track.follower.NextSlide, kSlideShowDone);
  }
}

// D has no stamp and is not shown at all. The jump to 25 passes the stamps at 10 and 20 but gives
// a single change, to the later one; the pictures between are not shown in passing.
TEST(SlideShow, stamped_pictures_after_a_seek_show_the_latest_stamp_passed) {
  TSlideTrack track(
      {Entry("A.bmp", "[00:10]"), Entry("B.bmp", "[00:20]"), Entry("C.bmp", "[00:30]"), Entry("D.bmp")}, 1);
  track.Play(0, 5, 200);
  EXPECT_EQ(track.Play(25, 25, 200), (TChanges{{25, 1}})) << "a jump forward past two stamps";
  EXPECT_EQ(track.Play(12, 12, 200), (TChanges{{12, 0}})) << "a move back restarts the walk";
  EXPECT_EQ(track.Play(13, 40, 200), (TChanges{{20, 1}, {30, 2}}));
  EXPECT_EQ(track.follower.NextSlide, kSlideShowDone);
}

// -1 means no stamp. Both parts need two digits, and the bracketed stamp must open the text and be
// closed. Text after it is allowed for [01:05], which is 65 seconds, but turns [00:00] into no
// stamp. The largest is 99 * 60 + 59 = 5999.
TEST(SlideShow, zero_stamp_counts_only_when_it_is_the_whole_stamp) {
  struct TCase {
    const char* stamp;
    std::int32_t seconds;
  } const cases[] = {
      {"[00:00]", 0},   {"[00:00] intro", -1}, {"[00:00]x", -1}, {"[01:05]", 65}, {"[01:05] verse", 65},
      {"[1:05]", -1},   {"01:05", -1},         {" ", -1},        {"", -1},        {"[99:59]", 5999},
      {"x[00:10]", -1}, {"[00:10", -1},        {"[0a:10]", -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(PictureStampSeconds(c.stamp), c.seconds) << c.stamp;
}

// Of five entries, c has text after its zero stamp and d has no stamp, so three remain. [01:23] is
// 60 + 23 = 83 seconds; the padding puts 00007 before 00083, where plain text would put 83 after 7
// but 10 before 7. The objects point back into the entries, here 1, 4 and 0.
TEST(SlideShow, picture_times_hold_stamped_pictures_in_time_order_with_their_index) {
  TStringList entries, times;
  for (const char* e : {"a.jpg\tFirst\t[01:23]", "b.jpg\t \t[00:00]", "c.jpg\t \t[00:00] later",
                        "d.jpg\t \t ", "e.jpg\tLast\t[00:07]"})
    entries.Add(e);
  BuildPictureTimes(entries, times);
  ASSERT_EQ(times.Count(), 3u);
  EXPECT_EQ(times.Strings(0), "00000");
  EXPECT_EQ(times.Objects(0), 1);
  EXPECT_EQ(times.Strings(1), "00007");
  EXPECT_EQ(times.Objects(1), 4);
  EXPECT_EQ(times.Strings(2), "00083");
  EXPECT_EQ(times.Objects(2), 0);
}

// The follower starts with -1 and 77, so an untouched field can be told from one that was set. A
// stamped list waits for its second 42 even with mode -5, so stamps win over the mode. In the last
// two cases the due time keeps its 77, as a finished show has none.
TEST(SlideShow, start_waits_for_the_first_stamp_or_starts_at_once_when_spread_or_every_n) {
  TStringList none, stamped;
  stamped.Add("00042", 3);
  struct TCase {
    const TStringList* times;
    std::int32_t mode;
    std::int32_t nextSlide, nextSlideTime;
  } const cases[] = {
      {&stamped, 1, 0, 42}, {&stamped, -5, 0, 42}, {&none, 2, 0, 0},
      {&none, -5, 0, 0},    {&none, 1, -1, 77},    {&none, 0, -1, 77},
  };
  for (const TCase& c : cases) {
    TStampFollower f;
    f.NextSlide = -1;
    f.NextSlideTime = 77;
    StartSlideShow(f, *c.times, c.mode);
    EXPECT_EQ(f.NextSlide, c.nextSlide) << c.mode;
    EXPECT_EQ(f.NextSlideTime, c.nextSlideTime) << c.mode;
  }
}

// The spaces around the description are trimmed, and a description of nothing but spaces gives the
// name without brackets. The stamp keeps the text after it, which the zero-stamp rule needs to
// see.
TEST(PictureEntries, chooser_shows_the_description_before_the_name) {
  EXPECT_EQ(PictureChooserText(SplitPictureEntry("cover.jpg\t  The band  \t[00:10]")).str(),
            "The band (cover.jpg)");
  EXPECT_EQ(PictureChooserText(SplitPictureEntry("cover.jpg\t \t ")).str(), "cover.jpg");
  const TPictureEntry e = SplitPictureEntry("x.gif\tAnim\t[00:05] and more");
  EXPECT_EQ(e.name.str(), "x.gif");
  EXPECT_EQ(e.stamp.str(), "[00:05] and more");
}

// A name counts as relative when it has neither a leading backslash nor a drive. D:cover.jpg has a
// drive and is left alone, although it has no folder. An empty name gives an empty path and not
// the song's folder.
TEST(PictureNames, relative_names_lie_beside_the_song_others_stand_as_they_are) {
  struct TCase {
    const char* name;
    const char* path;
  } const cases[] = {
      {"cover.jpg", "C:\\Music\\cover.jpg"},          {"art\\cover.jpg", "C:\\Music\\art\\cover.jpg"},
      {"\\pics\\cover.jpg", "\\pics\\cover.jpg"},     {"D:cover.jpg", "D:cover.jpg"},
      {"D:\\pics\\cover.jpg", "D:\\pics\\cover.jpg"}, {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(PicturePath(c.name, "C:\\Music\\song.mp3").str(), c.path) << c.name;
}

// Slashes and backslashes count alike in the leading pair, in any mix. Device names are refused in
// either case, with an extension, behind a folder or behind a drive, since Windows can still take
// them for the device. Refused names give an empty path.
TEST(PictureNames, network_and_device_names_from_a_tag_are_refused) {
  for (const char* name : {"\\\\server\\share\\x.jpg", "\\\\?\\C:\\x.jpg", "\\\\.\\PhysicalDrive0",
                           "\\\\?\\UNC\\server\\share\\x.jpg", "//server/share/x.jpg",
                           "\\/server/share/x.jpg", "/\\server\\x.jpg", "\\??\\UNC\\server\\x.jpg", "CON",
                           "nul.jpg", "COM1.gif", "lpt9.bmp", "art\\aux.jpg", "D:prn.jpg", "CONOUT$"}) {
    EXPECT_TRUE(IsNetworkOrDeviceName(name)) << name;
    EXPECT_EQ(PicturePath(name, "C:\\Music\\song.mp3").str(), "") << name;
  }
  // Near misses that have to stay usable: a device name must be the whole part before the dot, so
  // console, com10 and COM without a digit are ordinary names.
  for (const char* name : {"cover.jpg", "\\pics\\cover.jpg", "D:cover.jpg", "console.jpg", "com10.jpg",
                           "auxiliary.bmp", "COM.jpg", "nullify.gif"})
    EXPECT_FALSE(IsNetworkOrDeviceName(name)) << name;
}

// The refusal looks at the name from the tag and not at the folder of the song, so a song on a
// share can still show its own pictures.
TEST(PictureNames, a_song_on_a_share_keeps_its_pictures_beside_it) {
  EXPECT_EQ(PicturePath("cover.jpg", "\\\\nas\\music\\song.mp3").str(), "\\\\nas\\music\\cover.jpg");
}

TEST(PictureNames, a_name_that_does_not_fit_beside_the_song_is_not_cut_into_another) {
  // The folder has 3 + 240 + 1 = 244 characters and the name 17, which makes 261. A path cut to
  // fit could name a different file, so the answer is empty.
  const std::string folder = "C:\\" + std::string(240, 'm') + "\\song.mp3";
  EXPECT_EQ(PicturePath("cover-picture.jpg", folder).str(), "");
}

// The extension is what follows the last dot of the last path part, in upper case. The dot in
// dir.jpg\\pic belongs to the folder and does not count, and jpgx shows that the whole extension
// is compared and not its start.
TEST(PictureFormats, extension_chooses_the_decoder) {
  struct TCase {
    const char* name;
    const char* ext;
    TPictureFormat format;
  } const cases[] = {
      {"photo.JPEG", "JPEG", TPictureFormat::Jpeg}, {"photo.jpg", "JPG", TPictureFormat::Jpeg},
      {"anim.gif", "GIF", TPictureFormat::Gif},     {"scan.bmp", "BMP", TPictureFormat::Other},
      {"image.png", "PNG", TPictureFormat::Other},  {"noext", "", TPictureFormat::Other},
      {"dir.jpg\\pic", "", TPictureFormat::Other},  {"a.b.jpeg", "JPEG", TPictureFormat::Jpeg},
      {"x.jpgx", "JPGX", TPictureFormat::Other},    {"end.", "", TPictureFormat::Other},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(PictureExtension(c.name).str(), c.ext) << c.name;
    EXPECT_EQ(PictureFormatOf(c.name), c.format) << c.name;
  }
}

// The order of the list is the order of the search. The second place is a bare file name marked
// for the system's search; the other three are full paths and are not.
TEST(DecoderPlaces, four_places_in_order) {
  const std::vector<TDecoderPlace> places =
      DecoderPlaces("C:\\Program Files\\Winamp\\winamp.exe", "D:\\Winamp\\");
  const std::vector<TDecoderPlace> want = {
      {ExpandPath("C:\\Program Files\\Winamp\\JPGBMP.DLL"), false},
      {ShortString("JPGBMP.DLL"), true},
      {ExpandPath("D:\\Winamp\\JPGBMP.DLL"), false},
      {ExpandPath("D:\\Winamp\\PLUGINS\\JPGBMP.DLL"), false},
  };
  EXPECT_EQ(places, want);
}

TEST(DecoderPlaces, nothing_is_looked_for_in_the_current_folder) {
  // Without a known folder a place would resolve against the current folder.
  const std::vector<TDecoderPlace> places = DecoderPlaces("winamp.exe", "");
  ASSERT_EQ(places.size(), 1u);
  EXPECT_TRUE(places[0].systemSearch);
  // A relative Winamp folder is dropped like an empty one, which again leaves the system search by
  // itself.
  EXPECT_EQ(DecoderPlaces("", "Winamp\\").size(), 1u);
  EXPECT_TRUE(IsFullPath("C:\\"));
  EXPECT_TRUE(IsFullPath("\\\\server\\share\\"));
  // A drive without a backslash depends on that drive's current folder, and a leading backslash
  // alone on the current drive, so neither is a full path.
  EXPECT_FALSE(IsFullPath("C:Winamp\\"));
  EXPECT_FALSE(IsFullPath("\\Winamp\\"));
}

// From nothing, the band gets a row above, the highlighted row and a row below: 20 + 26 + 20 = 66.
// A height already set is kept, but not below the 26 of the highlighted row.
TEST(FullScreenBand, height_on_entering_leaves_room_for_the_highlight_between_two_rows) {
  EXPECT_EQ(EnteringBandHeight(0, 20, 26), 66);
  EXPECT_EQ(EnteringBandHeight(20, 20, 26), 26) << "raised to the highlighted row";
  EXPECT_EQ(EnteringBandHeight(120, 20, 26), 120);
}

// The limit is 768 - 30 - 2 = 736, so 737 comes down by one and 736 stays. With a total of 20 the
// limit would be -12, and the result stops at 0.
TEST(FullScreenBand, picture_keeps_thirty_pixels_beside_the_splitter) {
  EXPECT_EQ(LimitedBandHeight(66, 768, 2), 66);
  EXPECT_EQ(LimitedBandHeight(736, 768, 2), 736);
  EXPECT_EQ(LimitedBandHeight(737, 768, 2), 736);
  EXPECT_EQ(LimitedBandHeight(5000, 768, 2), 736);
  EXPECT_EQ(LimitedBandHeight(66, 20, 2), 0);
}

// In the first arrangement the two panels have 65 + 701 = 766 together, and the top one gets 766 -
// 66 = 700. In the second the top panel is the band itself and takes its 66.
TEST(FullScreenBand, top_panel_gives_the_band_its_height_at_the_bottom_or_the_top) {
  // Lyrics at the bottom: the band is what the picture leaves of both panels.
  EXPECT_EQ(TopPanelHeightFor(1, 66, 65, 701), 700);
  EXPECT_EQ(TopPanelHeightFor(2, 66, 65, 701), 66);
}

}  // namespace
}  // namespace cantava
