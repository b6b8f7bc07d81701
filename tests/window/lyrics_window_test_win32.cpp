// The lyrics window in process: a fake Winamp answers the player link, the
// songs are generated files in a folder of their own that stands for
// Winamp's, and the window is driven through its poll, handlers and keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "player/player_link.h"
#include "player/winamp_ipc.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/fault_watch_win32.h"
#include "support/test_paths.h"
#include "tablist/tablist.h"
#include "tags/tag_fixture.h"
#include "ui/application_win32.h"
#include "ui/forms_win32.h"
#include "ui/scaling.h"
#include "window/showlyr.h"
#include "window/window_fixture_win32.h"
#include "window/window_layout.h"

namespace cantava {
namespace {

using test::Lyrics3v2Field;
using test::Lyrics3v2Tag;
using test::TID3v1Fields;

// Drives the lyrics window through its poll, handlers, keys and real window messages, and checks
// captions, list state, bounds, settings and what reached the fake player. A typical test writes a
// song and its playlist, opens the window and loads the track with RefreshTrack. PollPlayer only
// reports that a reload is due, so a caller that wants the new track loaded follows it with
// RefreshTrack. The player's state in winamp and the global Settings are shared with the window,
// so values that matter at opening are set before Open.
const TID3v1Fields kTag{"Song", "Band", "Record", "1999", "", 13};

std::string StampedLyrics() {
  return "[00:10]First line\r\n[00:20]Second line\r\nUnstamped\r\n[00:30]Third line\r\n[00:40]Last line";
}

// The helpers change the fixture's folder and the fake player, not the window. They work before or
// after Open, and an open window notices at its next poll or refresh.
class LyricsWindowTest : public TWindowFixture {
 protected:
  // Writes the song and a playlist that plays it.
  std::string Song(const std::string& name, const std::string& lyrics, const TID3v1Fields& id3 = kTag) {
    // Empty lyrics leave the Lyrics3 block out altogether instead of writing an empty one, so the
    // song has no more than its ID3v1 tag.
    const std::string path = dir.Write(
        name, test::Mp3Bytes(600, lyrics.empty() ? "" : Lyrics3v2Tag({Lyrics3v2Field("LYR", lyrics)}), id3));
    // This replaces the whole playlist with one entry. A test that needs several songs keeps the
    // returned paths and calls Playlist afterwards, or only the last song written would be listed.
    Playlist({path});
    return path;
  }
  // Lines are written as given, so #EXTM3U and #EXTINF lines can be mixed in. The index counts
  // songs, not lines: with an extended list of three songs, 1 means the second song, whose path is
  // the fifth line.
  void Playlist(const std::vector<std::string>& lines, int playing = 0) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    dir.Write("WINAMP.M3U", text);
    winamp.playlistIndex = playing;
  }
  // Gives the file a modification time of its own (2001), as a save by
  // another program would, whatever the clock's resolution.
  static bool GiveAnotherAge(const std::string& path) {
    // OPEN_EXISTING makes a wrong path fail instead of creating an empty file, and the false
    // result then stops the calling test at its ASSERT_TRUE.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    FILETIME ft{};
    // The third member is the day of the week, which the conversion ignores, so this is 3 February
    // 2001, 04:05:06.
    SYSTEMTIME st{2001, 2, 0, 3, 4, 5, 6, 0};
    SystemTimeToFileTime(&st, &ft);
    // Only the last-write time is given; the null pointers leave the creation and access times
    // alone.
    const bool set = SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
    return set;
  }
  // Polls, two seconds into the song, until one reloads the track; how many
  // it took (51 when none did within 50).
  int PollsUntilReload(TLyricsForm& w) {
    for (int polls = 1; polls <= 50; ++polls) {
      // Set again before each poll, so the window is always given the same position and sees the
      // song neither move on nor jump back.
      winamp.positionMs = 2000;
      if (w.PollPlayer()) return polls;
    }
    // Above every limit the callers compare with, so a reload that never comes fails the test
    // instead of hanging it.
    return 51;
  }
  std::vector<std::string> TagLines() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < form->TagLines->Lines().Count(); ++i)
      out.push_back(form->TagLines->Lines()[i]);
    return out;
  }
};

TEST_F(LyricsWindowTest, a_stamped_lyrics3_track_shows_title_lines_caption_and_stamp_button) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  EXPECT_EQ(w.Caption(), "Lyrics");
  ASSERT_TRUE(w.RefreshTrack(false));
  EXPECT_EQ(w.Caption(), "Lyrics3 - song.mp3 [TS]");
  EXPECT_EQ(TagLines(), (std::vector<std::string>{"\"Song\" by Band", "from \"Record\", 1999."}));
  ASSERT_EQ(w.Lyrics->Items().Count(), 5u);
  EXPECT_EQ(w.Lyrics->Items()[0], "First line") << "stamps are hidden without Show_TS";
  EXPECT_TRUE(w.BtnTimeStamps->Enabled());
  EXPECT_EQ(w.BtnTimeStamps->Hint(), "Scroll by TimeStamps");
  EXPECT_GT(w.TagInfo->Height(), 0);
  EXPECT_EQ(w.TrackLength(), 200);
  EXPECT_EQ(w.Lyrics->ItemIndex(), -1) << "nothing is highlighted before the first stamp";
  // The sung line stays visible while Winamp has the focus.
  EXPECT_EQ(w.Lyrics->SelNoFocusCol(), w.Lyrics->SelCol());
  // A highlight in the colour of its own text would make the sung line unreadable.
  EXPECT_NE(w.Lyrics->SelNoFocusCol(), w.Lyrics->SelNoFocusFont().Color());
}

TEST_F(LyricsWindowTest, the_highlight_reaches_stamped_lines_at_their_seconds_and_seeking_back_returns_it) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  std::vector<int> seen;
  for (int s : {0, 5, 10, 15, 20, 25, 30, 35}) {
    TickAt(s);
    seen.push_back(w.Lyrics->ItemIndex());
  }
  EXPECT_EQ(seen, (std::vector<int>{-1, -1, 0, 0, 1, 1, 3, 3}));
  TickAt(12);  // seeking back: line 0, then at once the line stamped 10
  EXPECT_EQ(w.Lyrics->ItemIndex(), 0);
  // At 12 seconds the next stamp is that of "Second line", held in milliseconds.
  EXPECT_EQ(w.Follower().NextStampTime, 20'000);
  EXPECT_EQ(w.CurFileName().empty(), false) << "a restart of the same file does not reload";
}

TEST_F(LyricsWindowTest, a_double_click_jumps_to_the_stamp_of_the_line_or_the_stamped_line_above) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  w.Lyrics->SetItemIndex(2);  // "Unstamped", below the line stamped 20
  w.LyricsDblClick(w.Lyrics);
  w.Lyrics->SetItemIndex(4);
  w.LyricsDblClick(w.Lyrics);
  // With no line picked there is nothing to jump to, so this third double click must add nothing
  // to the two jumps expected below.
  w.Lyrics->SetItemIndex(-1);
  w.LyricsDblClick(w.Lyrics);
  EXPECT_EQ(winamp.Jumps(), (std::vector<std::uintptr_t>{20000, 40000}));
}

// Lines a quarter second apart: between the two clicks of a double click the
// sung line moves on and the list scrolls under the pointer. The double click
// means the line the first click picked.
TEST_F(LyricsWindowTest, a_double_click_jumps_to_the_line_of_its_first_click_though_the_list_moved_since) {
  std::string lyrics;
  auto stamp_of = [](int line) { return 10'000 + 250 * line; };
  for (int i = 0; i < 60; ++i) {
    const int ms = stamp_of(i);
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "[00:%02d.%02d]", ms / 1000, ms % 1000 / 10);
    lyrics += stamp + std::string("Line ") + std::to_string(i) + "\r\n";
  }
  Song("song.mp3", lyrics);
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  // Works in milliseconds, since the lines here change four times a second. It follows a poll with
  // a refresh when one is due, then repaints so that the rows on screen match the list's state.
  auto play_at = [&](int ms) {
    winamp.positionMs = ms;
    if (w.PollPlayer()) w.RefreshTrack(false);
    w.Lyrics->Repaint();
  };
  play_at(stamp_of(20) + 100);
  ASSERT_EQ(w.Lyrics->ItemIndex(), 20);
  // A row two below the sung one, by the rows painted.
  const int row = 20 - w.Lyrics->TopIndex() + 2;
  int y = -1;
  // Probes downwards until a pixel belongs to the wanted row, then goes two pixels further in, off
  // the row's edge. If the row is not on the page, y stays -1 and the assertion below stops the
  // test.
  for (int at = 0; at < w.Lyrics->Height() && y < 0; ++at)
    if (w.Lyrics->HitRow(40, at) == row) y = at + 2;
  ASSERT_GE(y, 0);
  // Kept as an index into the lines, because the same row on screen stands for another line once
  // the list has scrolled.
  const int clicked = w.Lyrics->TopIndex() + row;
  HWND list = w.Lyrics->Handle();
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, y));
  SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(40, y));
  ASSERT_EQ(w.Lyrics->ItemIndex(), clicked);
  const int top_before = w.Lyrics->TopIndex();
  play_at(stamp_of(26) + 100);  // a little later: the sung line moved and the list with it
  ASSERT_NE(w.Lyrics->TopIndex(), top_before) << "the list scrolled between the clicks";
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, y));
  SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(40, y));
  EXPECT_EQ(winamp.Jumps(), (std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(stamp_of(clicked))}));
}

TEST_F(LyricsWindowTest, an_extended_playlist_names_the_playing_entry_and_its_neighbours) {
  const std::string a = Song("a.mp3", StampedLyrics());
  const std::string b = Song("b.mp3", "Just words\r\nand more");
  const std::string c = Song("c.mp3", StampedLyrics());
  // Each Song call above left a playlist of its own song only, so the full list has to be written
  // last.
  Playlist({"#EXTM3U", "#EXTINF:200,Band - A", a, "#EXTINF:180,Band - B", b, "#EXTINF:90,Band - C", c}, 1);
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  EXPECT_EQ(w.CurFileName(), b);
  EXPECT_EQ(w.Caption(), "Lyrics3 - b.mp3");
  EXPECT_EQ(w.btnPrev->Hint(), "Play Prev (" + a + ")");
  EXPECT_EQ(w.btnNext->Hint(), "Play Next (" + c + ")");
  EXPECT_TRUE(w.btnPrev->Enabled());
  EXPECT_EQ(w.BtnTimeStamps->Hint(), "TimeStamps not found !");
  EXPECT_FALSE(w.BtnTimeStamps->Enabled());
}

TEST_F(LyricsWindowTest, the_last_entry_has_no_next_track_and_a_missing_playlist_says_so) {
  const std::string a = Song("a.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  EXPECT_EQ(w.btnNext->Hint(), "No next track found");
  EXPECT_FALSE(w.btnNext->Enabled());
  EXPECT_EQ(w.btnPrev->Hint(), "No prev track found");

  // The playlist goes while a song is loaded, so the checks below also show that the old lines and
  // the enabled edit button do not linger. RefreshTrack still returns true, as the missing
  // playlist is a state it can show.
  DeleteFileA(dir.File("WINAMP.M3U").c_str());
  EXPECT_TRUE(w.RefreshTrack(false));
  EXPECT_EQ(w.Caption(), "Lyrics (Winamp Playlist not Found)");
  EXPECT_EQ(w.Lyrics->Items().Count(), 0u);
  EXPECT_FALSE(w.EditBtn->Enabled());
  EXPECT_FALSE(w.btnPrev->Enabled());
  EXPECT_FALSE(w.btnNext->Enabled());
}

TEST_F(LyricsWindowTest, with_winamp_closed_the_display_is_cleared_and_the_caption_says_so) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  winamp.running = false;
  // Hidden first, so that Visible() below proves that the poll itself brings the window back to
  // show its message.
  w.Hide();
  EXPECT_FALSE(w.PollPlayer());
  EXPECT_EQ(w.Caption(), "Lyrics (Winamp closed)");
  EXPECT_EQ(w.Lyrics->Items().Count(), 0u);
  EXPECT_EQ(w.TagLines->Lines().Count(), 0u);
  EXPECT_TRUE(w.Visible());
  // Winamp back, playing the same song: the track is loaded again.
  winamp.running = true;
  ASSERT_TRUE(w.PollPlayer());
  w.RefreshTrack(false);
  EXPECT_EQ(w.Caption(), "Lyrics3 - song.mp3 [TS]");
}

TEST_F(LyricsWindowTest, a_lyric_file_without_tag_gives_no_title_lines) {
  // Bare audio without a tag; the lyrics come from the .lrc file that shares the song's base name.
  const std::string path = dir.Write("plain.mp3", test::FakeAudio(600));
  dir.Write("plain.lrc", "[00:05]Hello\r\n[00:09]World\r\n");
  Playlist({path});
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  EXPECT_EQ(w.Caption(), "Lyrics3 - plain.mp3 [TS, no Tag]");
  EXPECT_EQ(w.TagLines->Lines().Count(), 0u);
  EXPECT_EQ(w.TagInfo->Height(), 0);
  EXPECT_EQ(w.Lyrics->Items().Count(), 2u);
}

TEST_F(LyricsWindowTest, unstamped_lyrics_scroll_by_the_share_played) {
  std::string text;
  // Counting from 100 keeps the numbers at three digits, so the lines are equally long: 15
  // characters and a two-character line end.
  for (int i = 0; i < 60; ++i) text += "Line number " + std::to_string(100 + i) + "\r\n";
  Song("words.mp3", text);
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  ASSERT_EQ(w.Lyrics->Items().Count(), 60u);
  TickAt(1);
  const int early = w.Lyrics->TopIndex();
  // The song lasts 200 seconds and the text has 60 * 17 = 1020 characters. Half of that is 510,
  // where the 30th line ends, hence index 29; 120 seconds give 612, the end of index 35.
  TickAt(100);
  const int half = w.Lyrics->TopIndex();
  // 60 lines of 17 characters: half the song is line 29, centred on the page;
  // the first estimate starts from the top, so the first line is in view.
  EXPECT_EQ(early, 0);
  EXPECT_EQ(half, early + 29 - w.Lyrics->ItemsPerPage() / 2);
  // The view moves by the difference between two estimates, 35 - 29 = 6, and not to an absolute
  // place, so the user's own scrolling is kept.
  w.Lyrics->SetTopIndex(0);  // the user scrolls back to the start
  TickAt(120);               // line 35: the view moves on by 6 from there
  EXPECT_EQ(w.Lyrics->TopIndex(), 6);
  EXPECT_EQ(w.Lyrics->ItemIndex(), -1) << "the estimate never highlights";
}

TEST_F(LyricsWindowTest, a_song_that_cannot_be_opened_clears_the_previous_song_and_shows_its_own_name) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  // Without lyrics and times loaded here, the checks for an empty display below would pass even if
  // nothing had been cleared.
  ASSERT_TRUE(w.HasLyrics());
  ASSERT_FALSE(w.LineTimes().empty());
  Playlist({dir.File("gone.mp3")});  // the next entry has vanished
  // The playlist index stays 0, so the new length is the change that the player itself reports.
  winamp.lengthSec = 180;
  TickAt(1);
  EXPECT_EQ(w.Caption(), "Lyrics3 - gone.mp3 [no tag]");
  EXPECT_FALSE(w.HasLyrics()) << "automatic full-screen entry must not fire for it";
  EXPECT_TRUE(w.LineTimes().empty());
  EXPECT_EQ(w.Lyrics->Items().Count(), 0u);
  EXPECT_TRUE(TagLines().empty());
  EXPECT_FALSE(w.BtnTimeStamps->Enabled());
  TickAt(30);
  EXPECT_EQ(w.Lyrics->ItemIndex(), -1) << "nothing is followed";
}

TEST_F(LyricsWindowTest, a_lyric_file_saved_while_the_song_plays_is_reloaded_within41_polls) {
  // The song carries no lyrics, so the lines can only come from the lyric file written next.
  Song("song.mp3", "");
  const std::string lrc = dir.Write("song.LRC", "[00:01]Old words");
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  TickAt(1);  // the play state becomes known
  ASSERT_EQ(w.Lyrics->Items().Count(), 1u);
  // Old and new text have the same length and may be written within one tick of the clock, so the
  // date set next is what tells them apart.
  dir.Write("song.LRC", "[00:01]New words");
  ASSERT_TRUE(GiveAnotherAge(lrc));
  EXPECT_LE(PollsUntilReload(w), 41);
  w.RefreshTrack(false);
  ASSERT_EQ(w.Lyrics->Items().Count(), 1u);
  EXPECT_EQ(w.Lyrics->Items()[0], "New words");
}

TEST_F(LyricsWindowTest, a_file_rewritten_while_playing_is_reloaded_within41_polls) {
  const std::string path = Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  TickAt(1);  // the play state becomes known
  // The editor rewrites the file: another time stamp on disk.
  dir.Write("song.mp3", test::Mp3Bytes(600, Lyrics3v2Tag({Lyrics3v2Field("LYR", "[00:01]New words")}), kTag));
  ASSERT_TRUE(GiveAnotherAge(path));
  EXPECT_LE(PollsUntilReload(w), 41);
  w.RefreshTrack(false);
  ASSERT_EQ(w.Lyrics->Items().Count(), 1u);
  EXPECT_EQ(w.Lyrics->Items()[0], "New words");
}

TEST_F(LyricsWindowTest, stopped_then_playing_again_reloads) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  // The window has to have seen the song playing first, or the stop below would not be a change of
  // state.
  TickAt(1);
  winamp.playState = 0;
  EXPECT_FALSE(w.PollPlayer());
  winamp.playState = 1;
  EXPECT_TRUE(w.PollPlayer());
}

TEST_F(LyricsWindowTest, auto_hide_closes_the_window_on_a_track_without_lyrics_under_the_plugin) {
  Settings.Auto_Hide = true;
  Song("bare.mp3", "");
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  EXPECT_EQ(w.Caption(), "Lyrics3 - bare.mp3 [no lyrics]");
  EXPECT_EQ(LyricsForm, nullptr);
  EXPECT_TRUE(CloseRequested);
  // LyricsForm is cleared at once, but the window itself lives until messages are processed. After
  // this call w dangles, so the remaining checks read only the owner, the settings and the saved
  // file.
  Application().ProcessMessages();  // the released window goes
  EXPECT_EQ(owner.ComponentCount(), 0u);
  // Its destruction stored the bounds and saved them.
  EXPECT_EQ(Settings.Screen_xs, 500);
  EXPECT_NE(test::ReadWholeFile(dir.File("plugin.ini")).find("Screen_xs=500"), std::string::npos);
}

TEST_F(LyricsWindowTest, the_window_leaves_its_events_to_its_users_and_still_closes_and_saves_as_its_own) {
  TLyricsForm& w = Open();
  // The window's own work does not occupy these events, so a user can assign them without
  // switching that work off.
  EXPECT_FALSE(w.OnCreate || w.OnKeyDown || w.OnKeyPress || w.OnResize || w.OnClose || w.OnCloseQuery ||
               w.OnDestroy);
  std::vector<std::string> seen;
  w.OnCloseQuery = [&](TComponent*, bool&) { seen.push_back("query"); };
  w.OnClose = [&](TComponent*, TCloseAction& action) {
    // The window has already chosen caFree when the handler runs, and the handler gets the action
    // by reference.
    seen.push_back(action == caFree ? "close free" : "close");
  };
  w.OnDestroy = [&](TComponent*) { seen.push_back("destroy"); };
  w.OnResize = [&](TComponent*) { seen.push_back("resize"); };
  w.SetBounds(Settings.Screen_x, Settings.Screen_y, 520, 600);
  w.Close();
  EXPECT_TRUE(CloseRequested);
  EXPECT_EQ(LyricsForm, nullptr);
  Application().ProcessMessages();  // the released window goes
  EXPECT_EQ(owner.ComponentCount(), 0u);
  EXPECT_EQ(Settings.Screen_xs, 520) << "its own destruction stored the bounds";
  // One resize from SetBounds, then the query before the close. The destroy event comes last,
  // because the window is released rather than deleted inside Close.
  EXPECT_EQ(seen, (std::vector<std::string>{"resize", "query", "close free", "destroy"}));
}

TEST_F(LyricsWindowTest, auto_hide_only_hides_the_window_under_the_launcher) {
  Settings.Auto_Hide = true;
  // Here the window is hidden, not released, so LyricsForm and w stay valid and the next song with
  // lyrics can show it again.
  RunAsPlugin = false;
  Song("bare.mp3", "");
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(LyricsForm, &w);
  Song("song.mp3", StampedLyrics());
  w.RefreshTrack(false);
  EXPECT_TRUE(w.Visible());
}

TEST_F(LyricsWindowTest, player_keys_reach_winamp_as_its_commands_only_with_the_modifier_alone) {
  const std::string a = Song("a.mp3", StampedLyrics());
  const std::string b = Song("b.mp3", StampedLyrics());
  Playlist({a, b}, 0);
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  struct TKeyCase {
    TKeyCode key;
    TShiftState shift;
  };
  // The modifiers must match exactly: S is pressed three times, but Ctrl+Shift+S and Alt+S send
  // nothing, so one stop command is expected.
  for (TKeyCase k : {TKeyCase{'S', ssCtrl}, TKeyCase{'A', ssCtrl}, TKeyCase{VK_RIGHT, ssCtrl},
                     TKeyCase{VK_LEFT, ssCtrl}, TKeyCase{'S', ssCtrl | ssShift}, TKeyCase{'S', ssAlt}}) {
    // The handler takes the key by reference and sets it to 0 when it has used it, so it is given
    // a variable of its own.
    TKeyCode key = k.key;
    w.FormKeyDown(&w, key, k.shift);
  }
  EXPECT_EQ(winamp.Commands(winamp::CmdStop), 1);
  EXPECT_EQ(winamp.Commands(winamp::CmdPause), 1);
  EXPECT_EQ(winamp.Commands(winamp::CmdNext), 1);
  EXPECT_EQ(winamp.Commands(winamp::CmdPrevious), 0) << "no previous entry: the button is disabled";
  EXPECT_EQ(w.TrackLength(), -1) << "the next poll reloads";
  TKeyCode p = 'P';
  w.FormKeyDown(&w, p, ssCtrl);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(winamp.PlayedFile(), a);
}

// The clipboard's two text formats as another program reads them.
struct TClipboardTexts {
  std::wstring unicode;
  std::string ansi;
};
// Texts stay empty when the clipboard cannot be opened or lacks a format, so the comparison fails
// instead of the helper. The handles belong to the clipboard: the text is copied out before it is
// closed, and they are not freed here.
TClipboardTexts ClipboardTexts() {
  TClipboardTexts texts;
  if (!OpenClipboard(nullptr)) return texts;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    texts.unicode = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    texts.ansi = static_cast<const char*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return texts;
}

TEST_F(LyricsWindowTest, copy_puts_lines_of_any_script_on_the_clipboard_as_unicode_and_as_8_bit_text) {
  ASSERT_EQ(GetACP(), 1252u);  // the Western system the 8-bit expectations are for
  Song("song.mp3", "One");
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  TStringList& lines = w.Lyrics->Items();
  // The list's lines are replaced directly, so the test does not depend on how the text of a tag
  // is decoded.
  lines.Clear();
  for (const char* line : {"שיר ערש", "Café – Песня", "東京 🎵"}) lines.Add(line);
  for (TKeyCode copy : {TKeyCode('C'), TKeyCode(VK_INSERT)}) {
    SCOPED_TRACE(copy);
    // Overwrites the result of the round before; otherwise a Ctrl+Insert that copied nothing would
    // still find the lines of Ctrl+C.
    Clipboard().SetAsText("before");
    TKeyCode key = copy;
    w.FormKeyDown(&w, key, ssCtrl);
    EXPECT_EQ(key, 0);
    const TClipboardTexts texts = ClipboardTexts();
    // The note sign lies outside the 16-bit range, so it takes two wchar_t units here and four
    // bytes in the list's UTF-8.
    EXPECT_EQ(texts.unicode,
              L"\u05E9\u05D9\u05E8 \u05E2\u05E8\u05E9\r\n"
              L"Caf\u00E9 \u2013 \u041F\u0435\u0441\u043D\u044F\r\n"
              L"\u6771\u4EAC \U0001F3B5\r\n");
    // In 1252: é and the dash are there; what it lacks is its default character.
    EXPECT_EQ(texts.ansi.substr(0, 3), "???");
    // The second line starts after the first line feed and has 14 bytes: four for Café, a space,
    // the dash, a space, five question marks for the five Cyrillic letters, and the line end.
    EXPECT_EQ(texts.ansi.substr(texts.ansi.find('\n') + 1, 14), "Caf\xE9 \x96 ?????\r\n");
    EXPECT_EQ(Clipboard().AsText(), "שיר ערש\r\nCafé – Песня\r\n東京 🎵\r\n");
  }
}

TEST_F(LyricsWindowTest, ctrl_c_copies_the_lyrics_but_ctrl_shift_c_does_nothing) {
  Song("song.mp3", "One\r\nTwo");
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  Clipboard().SetAsText("before");
  TKeyCode key = 'C';
  // The key must be left as it was, not only ignored: a 0 would say that the window had used it.
  w.FormKeyDown(&w, key, ssCtrl | ssShift);
  EXPECT_EQ(Clipboard().AsText(), "before");
  EXPECT_EQ(key, 'C');
  w.FormKeyDown(&w, key, ssCtrl);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(Clipboard().AsText(), "One\r\nTwo\r\n");
  char ch = 3;
  w.FormKeyPress(&w, ch);
  EXPECT_EQ(ch, 0) << "the character of Ctrl+C is swallowed";
}

TEST_F(LyricsWindowTest, ctrl_w_and_a_right_click_toggle_the_compact_mode) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  const int buttons = w.ButtonsPanel->Height();
  // Control characters follow the alphabet, and W is the 23rd letter.
  char ch = 23;
  w.FormKeyPress(&w, ch);
  EXPECT_EQ(Settings.WinMode, 1);
  EXPECT_EQ(w.ButtonsPanel->Height(), 0);
  EXPECT_EQ(w.TagInfo->Height(), 0);
  EXPECT_FALSE(w.LyricsPage->TabVisible());
  w.LyricsMouseDown(w.Lyrics, mbRight, 0, 5, 5);
  EXPECT_EQ(Settings.WinMode, 0);
  EXPECT_EQ(w.ButtonsPanel->Height(), buttons);
  EXPECT_GT(w.TagInfo->Height(), 0);
  EXPECT_TRUE(w.ImagesPage->TabVisible());
  w.LyricsMouseDown(w.Lyrics, mbLeft, 0, 5, 5);
  EXPECT_EQ(Settings.WinMode, 0);
}

TEST_F(LyricsWindowTest, a_win_mode_of2_from_the_file_opens_in_normal_mode_and_is_kept_as0) {
  // Set before Open, since the mode is put right while the window opens. The 0 is written back to
  // Settings, so the toggle starts from there.
  Settings.WinMode = 2;
  TLyricsForm& w = Open();
  EXPECT_EQ(Settings.WinMode, 0);
  EXPECT_GT(w.ButtonsPanel->Height(), 0);
}

TEST_F(LyricsWindowTest, buttons_are_scaled_to_the_screen_and_placed_in_a_row) {
  TLyricsForm& w = Open();
  // The design button, 30 x 26 at 2, 2, as the form is scaled to the screen.
  const TRect created =
      ScaledBounds(Bounds(2, 2, 30, 26), Screen().PixelsPerInch(), TLyricsForm::kDesignPixelsPerInch);
  // The inputs are the button's size after the form was scaled, not the 30 x 26 of the design,
  // together with the glyph's size.
  const TButtonSize size =
      ButtonSizeForScreen(Screen().Width(), Screen().Height(), Screen().PixelsPerInch(), created.Width(),
                          created.Height(), w.BtnPlay->GlyphWidth(), w.BtnPlay->GlyphHeight());
  EXPECT_EQ(w.ButtonWidth(), size.W);
  EXPECT_EQ(w.ButtonHeight(), size.H);
  EXPECT_EQ(w.ButtonsPanel->Height(), size.H + 6);
  // Listed from left to right, because row[i] is compared with the i-th position computed below.
  TSpeedButton* const row[] = {w.btnOnTop, w.SetupBtn, w.EditBtn, w.BtnTimeStamps, w.btnImages,
                               w.BtnPlay,  w.BtnPause, w.btnStop, w.btnPrev,       w.btnNext};
  const std::vector<int> lefts = ButtonLefts(10, size.W, 4);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(row[i]->Left(), lefts[i]) << i;
    EXPECT_EQ(row[i]->Width(), size.W) << i;
    EXPECT_EQ(row[i]->Height(), size.H) << i;
  }
  EXPECT_EQ(w.btnOnTop->Hint(), "Always on top");
  EXPECT_EQ(w.BtnPlay->Hint(), "Play Track or Selections");
  EXPECT_FALSE(w.EditBtn->Enabled());
}

TEST_F(LyricsWindowTest, the_window_cannot_be_made_narrower_than_its_button_row) {
  TLyricsForm& w = Open();
  MINMAXINFO info{};
  // Sent by hand to ask for the limits without dragging the window. The structure starts at zero,
  // so a limit that is not filled in shows up as 0.
  SendMessageA(w.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const int gap = w.btnNext->Left() - (w.btnPrev->Left() + w.btnPrev->Width());
  EXPECT_EQ(info.ptMinTrackSize.x, w.btnNext->Left() + w.btnNext->Width() + 3 * gap);
  // All the height outside the list, plus one highlighted row and two pixels, so the sung line
  // still fits in the smallest window.
  EXPECT_EQ(info.ptMinTrackSize.y, w.Height() - w.Lyrics->Height() + w.Lyrics->SelItemHeight() + 2);
  EXPECT_EQ(info.ptMaxTrackSize.x, Screen().Width());
  EXPECT_EQ(info.ptMaxTrackSize.y, Screen().Height());
}

TEST_F(LyricsWindowTest, auto_width_limits_a_line_longer_than_the_screen) {
  Settings.Auto_Width = true;
  Song("wide.mp3", std::string(250, 'W') + "\r\nshort");
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  // The limit is 95 percent of the screen: a screen 1920 wide allows 1824.
  EXPECT_EQ(w.ClientWidth(), RoundRatio(std::int64_t{Screen().Width()} * 95, 100));
}

TEST_F(LyricsWindowTest, auto_width_fits_the_widest_line) {
  Settings.Auto_Width = true;
  const std::string longest = "The widest line of this song is longer than the row of buttons, by some way";
  Song("narrow.mp3", "ab\r\n" + longest);
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  // The widest of the lyric lines in the list's font and the title lines in
  // theirs, measured on the list's own window.
  const auto width = [&](const TFont& font, const std::string& text) {
    HDC dc = GetDC(w.Lyrics->Handle());
    HGDIOBJ old = SelectObject(dc, FontHandle(font));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    // The font must be taken out of the device context before that is released, as its handle is
    // still in use elsewhere.
    SelectObject(dc, old);
    ReleaseDC(w.Lyrics->Handle(), dc);
    return static_cast<int>(size.cx);
  };
  int widest = std::max(width(w.TagLines->Font(), "\"Song\" by Band"),
                        width(w.TagLines->Font(), "from \"Record\", 1999."));
  // The sung line's bold font is the wider one, so lines are measured in it.
  const int boldSample = width(w.Lyrics->SelFont(), "ABCWa");
  widest = std::max(widest, width(w.Lyrics->SelFont(), longest));
  // Proves that the choice of font matters; with equal widths, measuring in the wrong one would go
  // unnoticed.
  ASSERT_GT(boldSample, width(w.Lyrics->Font(), "ABCWa"));
  MINMAXINFO info{};
  SendMessageA(w.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  ASSERT_GT(widest, info.ptMinTrackSize.x) << "wider than the smallest window";
  EXPECT_EQ(w.ClientWidth(), AutoClientWidth(widest, Screen().Width()));
}

TEST_F(LyricsWindowTest, edit_lyrics_closes_the_window_even_when_the_editor_does_not_start) {
  // The file exists, so the editor's path is found and the button enabled, but Windows cannot
  // start it.
  dir.Write("VERSAPEN.EXE", "not a program");
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  EXPECT_EQ(EditorPath.str(), dir.File("VERSAPEN.EXE"));
  ASSERT_TRUE(w.EditBtn->Enabled());
  w.EditBtnClick(w.EditBtn);
  EXPECT_EQ(LyricsForm, nullptr);
  Application().ProcessMessages();
  EXPECT_EQ(owner.ComponentCount(), 0u);
}

TEST_F(LyricsWindowTest, always_on_top_follows_its_button_and_the_setting) {
  TLyricsForm& w = Open();
  EXPECT_EQ(GetWindowLongA(w.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // SetDown changes only the button's state; the handler called next carries it over to the
  // setting and the window.
  w.btnOnTop->SetDown(true);
  w.btnOnTopClick(w.btnOnTop);
  EXPECT_TRUE(Settings.OnTop);
  EXPECT_NE(GetWindowLongA(w.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  w.btnOnTop->SetDown(false);
  w.btnOnTopClick(w.btnOnTop);
  EXPECT_FALSE(Settings.OnTop);
  EXPECT_EQ(GetWindowLongA(w.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(LyricsWindowTest, the_stamp_button_switches_following_off) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  EXPECT_TRUE(w.BtnTimeStamps->Down());
  w.BtnTimeStamps->SetDown(false);
  w.BtnTimeStampsClick(w.BtnTimeStamps);
  EXPECT_EQ(Settings.Use_TS, 0);
  TickAt(15);
  EXPECT_EQ(w.Lyrics->ItemIndex(), -1);
}

TEST_F(LyricsWindowTest, a_double_click_on_the_title_lines_shows_one_line_or_all) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  const int all = w.TagInfo->Height();
  w.TagLinesDblClick(w.TagLines);
  EXPECT_FALSE(Settings.Show_ID);
  // One title line remains, so the height shrinks but does not reach 0 as it does in compact mode.
  EXPECT_GT(w.TagInfo->Height(), 0);
  EXPECT_LT(w.TagInfo->Height(), all);
  w.TagLinesDblClick(w.TagLines);
  EXPECT_EQ(w.TagInfo->Height(), all);
}

// Closes the preferences dialog from inside its modal loop.
BOOL CALLBACK KeepIfPreferences(HWND wnd, LPARAM out) {
  char caption[64] = {};
  GetWindowTextA(wnd, caption, sizeof caption);
  if (std::string_view(caption) != "Cantava Preferences") return TRUE;
  *reinterpret_cast<HWND*>(out) = wnd;
  return FALSE;
}

// The preferences dialog of this thread: tests running side by side share one
// desktop, and another program's dialog must not be the one closed.
HWND ThisThreadsPreferences() {
  // Stays null while no such dialog is open, which tells the timer below to try again.
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), KeepIfPreferences, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The key press that opens the dialog does not return until the dialog is closed, so this must be
// called before it. The timer then fires inside the dialog's own message loop, every 50 ms until
// the dialog is there.
void CloseDialogSoon(TComponent& owner) {
  TTimer& timer = MakeComponent<TTimer>(owner);
  timer.SetInterval(50);
  // Capturing the timer by reference is sound after this function returns, because the timer
  // belongs to the owner.
  timer.OnTimer = [&timer](TComponent*) {
    if (HWND dialog = ThisThreadsPreferences()) {
      // Switched off first, so one close message is sent. It is posted rather than sent, so this
      // handler returns before the dialog closes.
      timer.SetEnabled(false);
      PostMessageA(dialog, WM_CLOSE, 0, 0);
    }
  };
}

TEST_F(LyricsWindowTest, preferences_keep_the_windows_bounds_and_force_a_reload) {
  Settings.OnTop = true;
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  ASSERT_EQ(w.TrackLength(), 200);
  w.SetBounds(30, 40, 480, 560);
  CloseDialogSoon(owner);
  TKeyCode key = 'C';
  w.FormKeyDown(&w, key, ssAlt);  // Alt+C
  EXPECT_EQ(key, 0);
  EXPECT_EQ(Settings.Screen_x, 30);
  EXPECT_EQ(Settings.Screen_xs, 480);
  // The player still reports 200 seconds, so a stored length of 0 is sure to differ at the next
  // poll.
  EXPECT_EQ(w.TrackLength(), 0) << "the next poll reloads with the new settings";
  EXPECT_TRUE(w.PollPlayer());
  EXPECT_TRUE(Settings.OnTop);
  EXPECT_NE(GetWindowLongA(w.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "on top again after the dialog";
}

TEST_F(LyricsWindowTest, the_picture_buttons_follow_the_right_edge_of_the_page) {
  TLyricsForm& w = Open();
  w.SetBounds(10, 10, 640, 600);
  w.NB->SetActivePage(w.ImagesPage);
  w.FormResize(&w);
  // The name's left edge gives the margin for the whole row. With a page 600 wide, buttons of 25
  // and a margin of 5, Next is at 570, Prev at 540 and the name is 530 wide.
  const int margin = w.ImageName->Left();
  EXPECT_EQ(w.NextImageBtn->Left(), w.ImagesPage->Width() - w.NextImageBtn->Width() - margin);
  EXPECT_EQ(w.PrevImageBtn->Left(), w.NextImageBtn->Left() - w.NextImageBtn->Width() - margin);
  EXPECT_EQ(w.ImageName->Width(), w.PrevImageBtn->Left() - 2 * margin);
}

TEST_F(LyricsWindowTest, nothing_escapes_when_the_player_fails_mid_call) {
  Song("song.mp3", StampedLyrics());
  TLyricsForm& w = Open();
  w.RefreshTrack(false);
  // From here on the player's answers throw. Each of the four entry points below must catch that
  // itself, since an exception must not pass through a window procedure.
  winamp.throwing = true;
  const int before = Application().ExceptionCount();
  EXPECT_NO_THROW(EXPECT_FALSE(w.PollPlayer()));
  // False here, unlike the missing playlist, for which RefreshTrack returns true.
  EXPECT_NO_THROW(EXPECT_FALSE(w.RefreshTrack(false)));
  EXPECT_NO_THROW(w.TimerTick());
  EXPECT_NO_THROW(w.btnStop->PerformClick());
  // The count is taken relative to the value before, as the application may have counted
  // exceptions earlier; four calls must add at least four.
  EXPECT_GE(Application().ExceptionCount(), before + 4);
  EXPECT_GE(test::TakeFaultsSeen().size(), 4u);
}

}  // namespace
}  // namespace cantava
