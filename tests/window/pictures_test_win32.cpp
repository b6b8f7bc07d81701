// The pictures page of the lyrics window: the slide show in its three modes
// as the poll drives it, pending pictures while another page is active, where
// the pictures are looked for, which decoder reads them and what it answers,
// the places the decoder library is loaded from, and the process's DLL folder
// as a load leaves it.
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "support/fault_watch_win32.h"
#include "tablist/tablist.h"
#include "ui/application_win32.h"
#include "util/paths.h"
#include "util/text.h"
#include "window/picture_decoder_win32.h"
#include "window/pictures_fixture_win32.h"

namespace cantava {
namespace {

using TChanges = std::vector<std::pair<int, int>>;

// Stamps are paired with names by position, and a name past the end of the stamps gets an empty
// stamp. Entries(Bitmaps(4)) therefore gives four unstamped entries, which leaves the choice of
// picture to Settings.SlideMode.
std::vector<std::string> Entries(const std::vector<std::string>& names,
                                 const std::vector<std::string>& stamps = {}) {
  std::vector<std::string> e;
  for (std::size_t i = 0; i < names.size(); ++i)
    e.push_back(Img(names[i], i < stamps.size() ? stamps[i] : ""));
  return e;
}

// Four pictures over 200 seconds get 200 / 4 = 50 seconds each, so the changes fall at 50, 100 and
// 150. Picture 0 is on view before the first poll and so is not among the recorded changes.
TEST_F(PicturesWindowTest, spread_mode_shows_four_pictures_over_a200_second_song) {
  Settings.SlideMode = 2;
  Song(Entries(Bitmaps(4)));
  Open();
  Load();
  ShowImagesPage();
  EXPECT_EQ(OnView(), 0) << "the first picture shows when the page opens";
  EXPECT_EQ(Play(0, 199), (TChanges{{50, 1}, {100, 2}, {150, 3}}));
  // An even share computed at second 200 would give 200 * 4 / 200 = 4, one past the last index 3.
  // The expectation holds the show to picture 3 there.
  EXPECT_EQ(Play(200, 210), TChanges{}) << "at the reported length the last picture stays";
  // Play goes on from the state the last call left, so starting at 60 after 210 is a seek back.
  // Second 60 lies in the share of picture 1 (50 to 99), which has to show at once and not wait
  // for the next boundary.
  EXPECT_EQ(Play(60, 120), (TChanges{{60, 1}, {100, 2}})) << "after seeking back to 60";
  EXPECT_EQ(form->ImageName->ItemIndex(), 2);
}

// A negative mode is a period in seconds: -10 moves on every ten seconds and wraps from index 2 to
// 0 at second 30.
TEST_F(PicturesWindowTest, every_ten_seconds_cycles_three_pictures) {
  Settings.SlideMode = -10;
  Song(Entries(Bitmaps(3)));
  Open();
  Load();
  ShowImagesPage();
  EXPECT_EQ(Play(0, 45), (TChanges{{10, 1}, {20, 2}, {30, 0}, {40, 1}}));
}

// The second number of each change is the entry's place in the tag, not its place in time: {30, 1}
// is B and {60, 0} is A.
TEST_F(PicturesWindowTest, stamped_pictures_show_at_their_stamps_in_time_order) {
  // A [01:00] first in the tag, B [00:30] second.
  Song(Entries(Bitmaps(2), {"[01:00]", "[00:30]"}));
  Open();
  Load();
  ShowImagesPage();
  EXPECT_EQ(OnView(), 0) << "A, the pending first picture, before second 30";
  EXPECT_EQ(Play(0, 100), (TChanges{{30, 1}, {60, 0}}));
  // With the last stamp passed there is nothing left to wait for, and the follower has to say so;
  // a slide still due would keep the show stepping.
  EXPECT_EQ(form->Follower().NextSlide, kSlideShowDone);
}

// p1 carries text after its zero stamp and is left out, so two of the three entries remain. The
// strings are seconds padded to five digits, which makes text order agree with time order, and
// each object is the index of the entry in the tag: 2 for p2, although it is second in this list.
TEST_F(PicturesWindowTest, zero_stamp_puts_its_picture_into_time_only_without_trailing_text) {
  Song({Img("p0.bmp", "[00:00]"), Img("p1.bmp", "[00:00] intro"), Img("p2.bmp", "[00:05]")});
  Open();
  Load();
  const TStringList& times = form->PictureTimes();
  ASSERT_EQ(times.Count(), 2u);
  EXPECT_EQ(times.Strings(0), "00000");
  EXPECT_EQ(times.Objects(0), 0);
  EXPECT_EQ(times.Strings(1), "00005");
  EXPECT_EQ(times.Objects(1), 2);
}

TEST_F(PicturesWindowTest, while_the_lyrics_page_is_active_slides_only_move_the_pending_picture) {
  Settings.SlideMode = 2;
  Song(Entries(Bitmaps(4)));
  Open();
  Load();
  ASSERT_EQ(form->NB->ActivePage(), form->LyricsPage);
  // The probe handed to Play reads the pending index in place of the picture on view, because the
  // hidden page has nothing on view to compare.
  EXPECT_EQ(Play(0, 120, [this] { return form->PictureIndex(); }), (TChanges{{50, 1}, {100, 2}}));
  EXPECT_EQ(OnView(), -1) << "nothing was loaded while the page was hidden";
  ShowImagesPage();
  EXPECT_EQ(OnView(), 2) << "the page shows the latest picture the slide show chose";
  EXPECT_EQ(form->ImageName->ItemIndex(), 2);
}

// A second track is loaded over a running slide show. What the first track left in the follower
// must not delay the show of the second, even when the load finds no lyrics.
TEST_F(PicturesWindowTest, a_track_with_pictures_but_no_lyrics_starts_its_slide_show) {
  Settings.SlideMode = -10;
  Song(Entries(Bitmaps(2)));
  Open();
  Load();
  ShowImagesPage();
  Play(0, 100);
  // With changes every ten seconds the next one is due after second 100. Were that time kept, the
  // polls from 1 to 25 below would see no change, so this line makes the last expectation
  // meaningful.
  ASSERT_GT(form->Follower().NextSlideTime, 100) << "the slide show of the first track is due late";
  // The pictures are read, then the tag breaks off in a field that claims more
  // than the file holds: no lyrics, and no lyric file beside the song.
  Song(Entries(Bitmaps(2)), "", test::Lyrics3v2Header("LYR", "00999"));
  winamp.lengthSec = 300;
  TickAt(0);
  ASSERT_FALSE(form->HasLyrics());
  // The entries read before the tag broke off are kept; without them the slide show below would
  // have nothing to show.
  ASSERT_EQ(form->ImageEntries().Count(), 2u);
  EXPECT_EQ(OnView(), 0);
  // The period counts from the first poll of this Play, second 1, which gives 1 + 10 = 11 and then
  // 21, where two pictures wrap to 0.
  EXPECT_EQ(Play(1, 25), (TChanges{{11, 1}, {21, 0}})) << "started with the load, not at the old due time";
}

// The empty lyrics argument makes a tag without lyric lines. The slide show must not depend on
// there being a line to follow.
TEST_F(PicturesWindowTest, a_tag_with_pictures_and_no_lyric_lines_has_its_slide_show) {
  Settings.SlideMode = -10;
  Song(Entries(Bitmaps(2)), "");
  Open();
  Load();
  ASSERT_EQ(form->Lyrics->Items().Count(), 0u);
  ShowImagesPage();
  EXPECT_EQ(Play(0, 25), (TChanges{{10, 1}, {20, 0}}));
}

// Mode 2 would give each of three pictures about 67 seconds of a 200 second song, so polling to
// 150 would bring changes if the setting were ignored. The buttons do not depend on it and walk
// the list by hand.
TEST_F(PicturesWindowTest, with_use_ts_off_the_picture_does_not_change_but_the_buttons_work) {
  Settings.SlideMode = 2;
  Settings.Use_TS = 0;
  Song(Entries(Bitmaps(3)));
  Open();
  Load();
  ShowImagesPage();
  EXPECT_EQ(Play(0, 150), TChanges{});
  EXPECT_FALSE(form->PrevImageBtn->Enabled());
  EXPECT_TRUE(form->NextImageBtn->Enabled());
  form->NextImageBtnClick(form->NextImageBtn);
  form->NextImageBtnClick(form->NextImageBtn);
  EXPECT_EQ(OnView(), 2);
  EXPECT_FALSE(form->NextImageBtn->Enabled());
  EXPECT_TRUE(form->PrevImageBtn->Enabled());
  // The handler is called directly, which a disabled button does not prevent, so the handler
  // itself has to stop at index 2.
  form->NextImageBtnClick(form->NextImageBtn);
  EXPECT_EQ(OnView(), 2) << "nothing past the last";
  form->PrevImageBtnClick(form->PrevImageBtn);
  EXPECT_EQ(OnView(), 1);
}

// Each file has its own width, so the width on view tells which file was read: 17 for the one
// beside the song, 21 for the one in the art folder. Both are called cover.bmp, so a loader that
// dropped the folder part would show 17 for the second entry.
TEST_F(PicturesWindowTest, relative_names_are_loaded_beside_the_song) {
  dir.Folder("art");
  dir.Write("art\\cover.bmp", test::BitmapFile(21, 4));
  dir.Write("cover.bmp", test::BitmapFile(17, 4));
  Song({Img("cover.bmp"), Img("art\\cover.bmp"), Img(dir.File("art\\cover.bmp"))});
  Open();
  Load();
  ShowImagesPage();
  EXPECT_EQ(PictureWidth(), 17);
  form->NextImageBtnClick(nullptr);
  EXPECT_EQ(PictureWidth(), 21);
  form->NextImageBtnClick(nullptr);
  EXPECT_EQ(PictureWidth(), 21) << "a full name stands as it is";
}

TEST_F(PicturesWindowTest, network_and_device_names_from_the_tag_are_not_opened) {
  // The three prefixed names are built from this full path. For the share form the drive letter is
  // taken out and its colon becomes a dollar sign: C:\\x\\cover.bmp turns into
  // \\\\localhost\\C$\\x\\cover.bmp.
  const std::string real = dir.Write("cover.bmp", test::BitmapFile(17, 4));
  // Each of these names the same local picture through a path the tag must not use.
  Song({Img("p.bmp"), Img("\\\\?\\" + real), Img("\\\\.\\" + real),
        Img("\\\\localhost\\" + real.substr(0, 1) + "$" + real.substr(2))});
  dir.Write("p.bmp", test::BitmapFile(12, 4));
  Open();
  Load();
  ShowImagesPage();
  // A picture must be on view first. Width 0 in the loop then shows both that the name was refused
  // and that the former picture was cleared, which an already blank page could not show.
  ASSERT_EQ(PictureWidth(), 12);
  for (int i = 1; i <= 3; ++i) {
    form->NextImageBtnClick(nullptr);
    EXPECT_EQ(form->ImageName->ItemIndex(), i);
    EXPECT_EQ(PictureWidth(), 0) << "entry " << i << " stays empty";
  }
  // The same file under its plain name does load, so the refusal is what kept them empty.
  EXPECT_TRUE(PathExists(real));
}

TEST_F(PicturesWindowTest, the_extension_chooses_the_decoder_or_the_bitmap_loader) {
  dir.Write("photo.JPEG", test::SampleJpeg());
  dir.Write("photo.jpg", test::SampleJpeg());
  dir.Write("anim.gif", test::SampleGif());
  dir.Write("scan.bmp", test::BitmapFile(8, 3));
  dir.Write("image.png", test::BitmapFile(9, 3));  // a bitmap in disguise: still not loaded
  dir.Write("broken.jpg", "not a picture at all");
  Song({Img("photo.JPEG"), Img("photo.jpg"), Img("anim.gif"), Img("scan.bmp"), Img("image.png"),
        Img("broken.jpg"), Img("missing.jpg")});
  Open();
  Load();
  // Taken before the page opens, since opening it loads the first picture; the comparison at the
  // end then covers all seven entries.
  const int reported = Application().ExceptionCount();
  ShowImagesPage();
  std::vector<std::pair<int, int>> sizes;
  for (int i = 0; i < 7; ++i) {
    // A missing picture object would be recorded as -1, which keeps it apart from the 0 by 0 of an
    // empty picture that the last three entries are expected to give.
    TPicture* p = form->Image->Picture();
    sizes.emplace_back(p ? p->Width() : -1, p ? p->Height() : -1);
    // On the last pass this click is past the end of the list and has no effect on the sizes
    // already taken.
    form->NextImageBtnClick(nullptr);
  }
  // The sizes identify the reader: 12 by 9 and 14 by 7 are the JPEG and GIF samples, 8 by 3 the
  // bitmap. The PNG name holds a valid 9 by 3 bitmap and still gives nothing, so the extension
  // decides and not the content.
  EXPECT_EQ(sizes,
            (std::vector<std::pair<int, int>>{{12, 9}, {12, 9}, {14, 7}, {8, 3}, {0, 0}, {0, 0}, {0, 0}}));
  EXPECT_TRUE(form->DecoderLibrary().Loaded());
  EXPECT_EQ(Application().ExceptionCount(), reported) << "a picture that cannot be loaded is no error";
}

// Stands in for both decoders and throws where a decoder would answer with a handle, so the
// failure reaches the loading code as an exception and not as a return value.
std::int32_t WINAPI DecodeFailingUnexpectedly(const char*) {
  throw std::bad_alloc();
}

// No photo.jpg is written, yet the failure is expected to be reported, so the decoder has to be
// called without a prior check that the file exists. One failure gives one report, and the page
// stays usable afterwards.
TEST_F(PicturesWindowTest, an_unexpected_failure_while_loading_is_reported_and_shows_as_a_missing_picture) {
  dir.Write("next.bmp", test::BitmapFile(12, 2));
  Song({Img("photo.jpg"), Img("next.bmp")});
  Open();
  // The decoder library belongs to the form, so this has to follow Open, and it has to come before
  // the page is shown, as that loads the first picture.
  form->DecoderLibrary().UseDecoders(&DecodeFailingUnexpectedly, &DecodeFailingUnexpectedly);
  Load();
  const int reported = Application().ExceptionCount();
  ShowImagesPage();
  EXPECT_EQ(form->ImageName->ItemIndex(), 0);
  EXPECT_EQ(PictureWidth(), 0);
  EXPECT_EQ(Application().ExceptionCount(), reported + 1);
  EXPECT_EQ(test::TakeFaultsSeen().size(), 1u);
  EXPECT_TRUE(form->NextImageBtn->Enabled()) << "the buttons are set all the same";
  form->NextImageBtnClick(nullptr);
  EXPECT_EQ(PictureWidth(), 12);
}

TEST_F(PicturesWindowTest,
       a_bitmap_lying_about_its_pixels_shows_as_missing_and_the_next_picture_still_loads) {
  dir.Write("lie.bmp", test::LyingBitmapFile(40, 30));
  dir.Write("true.bmp", test::BitmapFile(11, 2));
  Song({Img("lie.bmp"), Img("true.bmp")});
  Open();
  Load();
  ShowImagesPage();
  EXPECT_EQ(form->ImageName->ItemIndex(), 0);
  // Width 0 and not 40: no picture may appear at a size for which the file has no pixels.
  EXPECT_EQ(PictureWidth(), 0);
  form->NextImageBtnClick(nullptr);
  EXPECT_EQ(PictureWidth(), 11);
}

// The last bitmap the stand-in decoder answered: one whose handle has its top
// bit set, as the system hands out once a handle's slot has been reused often.
HBITMAP LastDecoded = nullptr;

// Creates and deletes bitmaps until one has bit 31 set. Deleting each reject frees its slot for
// the next try, which is what moves the reuse count in the upper bits. The caller owns the bitmap
// returned; after 100000 tries the answer is null, which the test below checks for.
HBITMAP BitmapWithTopBitSet(int width, int height) {
  for (int tries = 0; tries < 100000; ++tries) {
    HBITMAP b = CreateBitmap(width, height, 1, 32, nullptr);
    if (reinterpret_cast<std::uintptr_t>(b) & 0x80000000u) return b;
    DeleteObject(b);
  }
  return nullptr;
}

// Answers as the library does, with the handle in a signed 32-bit number. With bit 31 set that
// number is negative, so a caller that takes only values above zero as success would drop a good
// bitmap.
std::int32_t WINAPI DecodeToTopBitHandle(const char*) {
  LastDecoded = BitmapWithTopBitSet(17, 11);
  return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(LastDecoded));
}

// Two questions in one run: whether a negative answer is taken as a handle, and whether the
// picture owns the decoded bitmap and deletes it when the next one replaces it.
TEST_F(PicturesWindowTest, a_decoded_bitmap_with_its_top_bit_set_shows_and_is_deleted_when_replaced) {
  dir.Write("next.bmp", test::BitmapFile(12, 2));
  Song({Img("photo.jpg"), Img("anim.gif"), Img("next.bmp")});
  Open();
  form->DecoderLibrary().UseDecoders(&DecodeToTopBitHandle, &DecodeToTopBitHandle);
  Load();
  ShowImagesPage();
  ASSERT_NE(LastDecoded, nullptr);
  // Kept aside because decoding the GIF overwrites LastDecoded, and the old handle is needed to
  // see whether its bitmap is gone.
  HBITMAP jpeg = LastDecoded;
  // The same handle and not merely the same size: the picture takes over the decoder's bitmap and
  // does not copy it.
  EXPECT_EQ(form->Image->Picture()->Bitmap().Handle(), jpeg);
  EXPECT_EQ(PictureWidth(), 17);
  form->NextImageBtnClick(nullptr);
  // GetObjectType answers 0 for a handle that no longer names an object, so this fails if the
  // replaced bitmap leaks.
  EXPECT_EQ(GetObjectType(jpeg), 0u) << "the JPEG's bitmap went with it";
  HBITMAP gif = LastDecoded;
  EXPECT_NE(gif, jpeg);
  EXPECT_EQ(PictureWidth(), 17);
  form->NextImageBtnClick(nullptr);
  EXPECT_EQ(GetObjectType(gif), 0u) << "the GIF's bitmap went with it";
  EXPECT_EQ(PictureWidth(), 12);
}

TEST_F(PicturesWindowTest, asking_again_for_a_failed_picture_does_not_retry_but_coming_back_does) {
  Song({Img("late.bmp"), Img("p1.bmp")});
  dir.Write("p1.bmp", test::BitmapFile(11, 2));
  Open();
  Load();
  ShowImagesPage();
  EXPECT_EQ(PictureWidth(), 0);
  dir.Write("late.bmp", test::BitmapFile(13, 2));
  // The chosen index is still 0 although the file now exists. Asking for the entry already chosen
  // must not load it again, so the width stays 0.
  form->ImageNameChange(nullptr);
  EXPECT_EQ(PictureWidth(), 0);
  // Leaving for entry 1 and coming back makes entry 0 a new choice, and its file is read this
  // time.
  form->NextImageBtnClick(nullptr);
  form->PrevImageBtnClick(nullptr);
  EXPECT_EQ(PictureWidth(), 13);
}

// --- the decoder library's places ---

std::string ProgramFolder() {
  // The result is used with a file name appended directly, so it has to end in a separator.
  return FolderPathOf(HostProgramPath()).str();
}

// Plants copies of the real decoder library in a temporary folder and asks which of them a list of
// places loads. The paths are compared in upper case, because Windows may report a module's path
// in another case than the one it was created with.
class DecoderPlacesTest : public ::testing::Test {
 protected:
  // The folder must end in a separator, as the name is appended to it. FALSE lets the copy
  // overwrite an existing file. A failed copy is recorded without ending the test, and the path is
  // returned in either case.
  std::string Copy(const std::string& folder, const std::string& name = "JPGBMP.DLL") {
    const std::string to = folder + name;
    EXPECT_TRUE(CopyFileA((ProgramFolder() + "JPGBMP.DLL").c_str(), to.c_str(), FALSE)) << to;
    return to;
  }
  // Each call uses a decoder of its own, so an earlier load cannot answer for this one. An empty
  // string means that no place had the library; otherwise both functions must have been found in
  // it.
  std::string LoadedFrom(const std::vector<TDecoderPlace>& places) {
    TPictureDecoder decoder;
    if (!decoder.Load(places)) return "";
    EXPECT_NE(decoder.JpegToBmp(), nullptr);
    EXPECT_NE(decoder.GifToBmp(), nullptr);
    return UpperCased(ModuleFileName(decoder.Library().Get())).str();
  }
  test::TTempDir dir;
};

// Without the system's search, which always finds the copy beside this test program.
std::vector<TDecoderPlace> WithoutSystemSearch(std::vector<TDecoderPlace> places) {
  // The list was taken by value, so the caller's list keeps its system search; the remaining
  // places stay in order.
  std::erase_if(places, [](const TDecoderPlace& p) { return p.systemSearch; });
  return places;
}

// The copies are added from the last place to the first. Every new copy has to win over those
// already lying in later places, which proves the order and not just that each place is looked in.
TEST_F(DecoderPlacesTest, beside_the_host_program_then_winamps_folder_then_its_plugins_folder) {
  const std::string host = dir.Folder("host");
  const std::string winamp = dir.Folder("winamp");
  const std::string plugins = dir.Folder("winamp\\PLUGINS");
  const std::string inPlugins = Copy(plugins);
  EXPECT_EQ(LoadedFrom(WithoutSystemSearch(DecoderPlaces(host + "winamp.exe", winamp))),
            UpperCased(inPlugins).str());
  const std::string inWinamp = Copy(winamp);
  EXPECT_EQ(LoadedFrom(WithoutSystemSearch(DecoderPlaces(host + "winamp.exe", winamp))),
            UpperCased(inWinamp).str());
  const std::string inHost = Copy(host);
  // The system search is back in the list here, and the host's copy still wins, so the host's
  // folder comes before that search.
  EXPECT_EQ(LoadedFrom(DecoderPlaces(host + "winamp.exe", winamp)), UpperCased(inHost).str());
  EXPECT_EQ(LoadedFrom(DecoderPlaces(dir.Folder("empty") + "winamp.exe", dir.Folder("nowinamp"))),
            UpperCased(ProgramFolder() + "JPGBMP.DLL").str())
      << "the system's search comes second and finds the copy beside this program";
}

TEST_F(DecoderPlacesTest, a_missing_library_loads_nothing_and_is_tried_again) {
  TPictureDecoder decoder;
  // A full path in a folder that is still empty, without the system search, so the copy beside the
  // test program cannot answer for it.
  const std::vector<TDecoderPlace> nowhere = {{ShortString(dir.File("JPGBMP.DLL")), false}};
  EXPECT_FALSE(decoder.Load(nowhere));
  EXPECT_FALSE(decoder.Loaded());
  EXPECT_EQ(decoder.JpegToBmp(), nullptr);
  Copy(dir.Path());
  // The same decoder and the same list as before: a failed load must not be remembered as final.
  EXPECT_TRUE(decoder.Load(nowhere));
  decoder.Unload();
  EXPECT_FALSE(decoder.Loaded());
}

TEST_F(DecoderPlacesTest, the_system_search_never_looks_in_the_current_folder) {
  // A library planted in the current folder (beside a downloaded song).
  Copy(dir.Path(), "CANTAVA_PLANTED.DLL");
  // The current folder belongs to the whole process, so it is saved here and put back before any
  // expectation can fail.
  char before[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryA(dir.Path().c_str()));
  // This has to come before the plain load below. Once a module of this name is in the process,
  // loading it by its bare name finds that module in whatever folder it lies, and the test could
  // no longer tell the searches apart.
  TOwnedLibrary planted = LoadLibraryFromPlace({ShortString("CANTAVA_PLANTED.DLL"), true});
  // The plain search would have found it: the test can tell the two apart.
  HMODULE plain = LoadLibraryA("CANTAVA_PLANTED.DLL");
  SetCurrentDirectoryA(before);
  EXPECT_FALSE(planted);
  EXPECT_NE(plain, nullptr);
  // Releases the planted library, as a loaded file cannot be deleted from the temporary folder.
  if (plain) FreeLibrary(plain);
}

// --- the process's DLL folder on systems that cannot restrict a search ---

// What the stand-in for the system's DLL folder was told, and what it holds.
std::vector<std::string> FolderCalls;
// An absent value means that no folder is set and the system's default search applies. That
// differs from an empty string, which takes the current folder out of the search.
std::optional<std::string> FakeFolder;

// Follows the system call's two kinds of answer: the length without the terminator when the text
// fits, or the size needed including it when it does not. A folder of 303 characters asked for
// with a buffer of 260 answers 304 and writes nothing. An unset folder and an empty one both
// answer 0.
DWORD WINAPI FakeGetDllDirectory(DWORD size, LPSTR buffer) {
  const std::string folder = FakeFolder.value_or("");
  if (size <= folder.size()) return static_cast<DWORD>(folder.size() + 1);
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<DWORD>(folder.size());
}

// A folder is recorded in quotes and a null pointer as the word none, so the log tells setting an
// empty folder from clearing it.
BOOL WINAPI FakeSetDllDirectory(LPCSTR folder) {
  FolderCalls.push_back(folder ? "\"" + std::string(folder) + "\"" : "none");
  FakeFolder = folder ? std::optional<std::string>(folder) : std::nullopt;
  return TRUE;
}

TEST_F(DecoderPlacesTest, an_older_systems_dll_folder_is_left_as_the_host_had_it) {
  const std::string library = Copy(dir.Path());
  const TLoaderSearch older{false, &FakeGetDllDirectory, &FakeSetDllDirectory};
  struct TCase {
    std::optional<std::string> before;
    std::vector<std::string> calls;
  };
  // 303 characters, more than MAX_PATH, so a folder read with one fixed buffer of that size would
  // come back lost or cut.
  const std::string longFolder = "C:\\" + std::string(300, 'd');
  // Each case expects exactly two calls: an empty folder for the time of the load, then the host's
  // own value. With none set before, the second call has to clear the folder; leaving it empty
  // would change the host's later searches.
  const TCase cases[] = {
      {std::nullopt, {"\"\"", "none"}},
      {"C:\\Host\\Libraries", {"\"\"", "\"C:\\Host\\Libraries\""}},
      {longFolder, {"\"\"", "\"" + longFolder + "\""}},
  };
  for (const TCase& c : cases) {
    FakeFolder = c.before;
    for (const bool systemSearch : {false, true}) {
      FolderCalls.clear();
      TOwnedLibrary loaded = LoadLibraryFromPlace({ShortString(library), systemSearch}, older);
      EXPECT_TRUE(loaded) << library;
      EXPECT_EQ(FolderCalls, c.calls);
      EXPECT_EQ(FakeFolder, c.before);
    }
  }
}

TEST_F(DecoderPlacesTest, an_older_systems_load_gives_the_host_its_own_dll_folder_back) {
  // The system's own calls, with the restricted search not used.
  TLoaderSearch older = SystemLoaderSearch();
  // The system's real functions stay in place; just the choice of path through the loader changes,
  // so this test also runs the older way on a newer system.
  older.canRestrict = false;
  const std::string library = Copy(dir.Path());
  const std::string hostFolder = dir.Folder("host libraries");
  ASSERT_TRUE(SetDllDirectoryA(hostFolder.c_str()));
  TOwnedLibrary loaded = LoadLibraryFromPlace({ShortString(library), false}, older);
  char now[MAX_PATH] = {};
  const DWORD n = GetDllDirectoryA(MAX_PATH, now);
  // Clears the folder before the expectations, so that later tests in this process do not search
  // the temporary folder.
  SetDllDirectoryA(nullptr);
  EXPECT_TRUE(loaded);
  // A result of MAX_PATH or more is the size needed and not a length, so it must not be used to
  // read the buffer.
  EXPECT_EQ(std::string(now, n < MAX_PATH ? n : 0), hostFolder);
}

}  // namespace
}  // namespace cantava
