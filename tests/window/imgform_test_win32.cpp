// Full-screen mode of the lyrics window: the picture and the lyrics moved
// into the borderless form and back, the band of lyrics at the bottom or the
// top, the system's time-outs, and every way of leaving.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/setup_win32.h"
#include "settings/font_text.h"
#include "support/setup_form_win32.h"
#include "tablist/tablist.h"
#include "ui/canvas_win32.h"
#include "ui/colors.h"
#include "window/imgform.h"
#include "window/pictures_fixture_win32.h"

namespace cantava {
namespace {

// The system's time-outs as a fake SystemParametersInfoA sees them.
struct TSpiCall {
  // In a SET action uiParam carries the new time-out in seconds, and a winIni of 0 asks for no
  // profile update. The pv pointer is not recorded, since its address would tell nothing.
  UINT action, uiParam, winIni;
  bool operator==(const TSpiCall&) const = default;
};
struct TFakeSystem {
  // The three values differ, so a time-out restored from the wrong saved value shows.
  int lowPower = 600, powerOff = 1200, screenSave = 300;
  std::vector<TSpiCall> calls;
};
// It is global because the callback is a plain function with no room for a context. The fixture's
// constructor resets it for each test.
TFakeSystem fakeSystem;

BOOL WINAPI FakeSystemParameters(UINT action, UINT ui, PVOID pv, UINT winIni) {
  // The call is logged before it is judged, so an action that ends in FALSE is in the list too.
  fakeSystem.calls.push_back({action, ui, winIni});
  // Only the GET actions write through this pointer; the SET actions take their value from ui, so
  // pv may be null there.
  int* out = static_cast<int*>(pv);
  switch (action) {
    case SPI_GETLOWPOWERTIMEOUT:
      *out = fakeSystem.lowPower;
      return TRUE;
    case SPI_GETPOWEROFFTIMEOUT:
      *out = fakeSystem.powerOff;
      return TRUE;
    case SPI_GETSCREENSAVETIMEOUT:
      *out = fakeSystem.screenSave;
      return TRUE;
    case SPI_SETLOWPOWERTIMEOUT:
      fakeSystem.lowPower = static_cast<int>(ui);
      return TRUE;
    case SPI_SETPOWEROFFTIMEOUT:
      fakeSystem.powerOff = static_cast<int>(ui);
      return TRUE;
    case SPI_SETSCREENSAVETIMEOUT:
      fakeSystem.screenSave = static_cast<int>(ui);
      return TRUE;
    default:
      return FALSE;
  }
}

// The same system, where the power-off time-out cannot be read.
BOOL WINAPI NoPowerOffTimeOut(UINT action, UINT ui, PVOID pv, UINT winIni) {
  // The read is logged but fails without touching pv. Setting the power-off time-out still works,
  // so code that restored it anyway would be caught by the log and by the value.
  if (action == SPI_GETPOWEROFFTIMEOUT) {
    fakeSystem.calls.push_back({action, ui, winIni});
    return FALSE;
  }
  return FakeSystemParameters(action, ui, pv, winIni);
}

// A font text of the given size in points (the band fonts of full-screen mode).
TFontText FontOfSize(int points) {
  TFontValue v;
  v.Size = points;
  return TFontText(FontToText(v).view());
}

// It counts instead of stopping at the first match, so a component registered twice with its owner
// shows as 2.
int Owned(const TComponent& owner, const TComponent* c) {
  int n = 0;
  for (std::size_t i = 0; i < owner.ComponentCount(); ++i) n += owner.Components(i) == c;
  return n;
}

// The preferences dialog of this thread, once it shows.
BOOL CALLBACK KeepIfPreferences(HWND wnd, LPARAM out) {
  char caption[64] = {};
  GetWindowTextA(wnd, caption, sizeof caption);
  // TRUE lets the enumeration go on to the next window; FALSE, once the dialog is found, ends it.
  if (std::string_view(caption) != "Cantava Preferences") return TRUE;
  *reinterpret_cast<HWND*>(out) = wnd;
  return FALSE;
}

// Searching this thread's windows alone keeps a preferences dialog of another program or thread
// out of the test. The result is null until the dialog exists.
TSetupForm* ThisThreadsPreferences() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), KeepIfPreferences, reinterpret_cast<LPARAM>(&found));
  return found ? cantava::test::SetupFormOf(found) : nullptr;
}

// Confirms the preferences dialog the next time it shows, after a change.
void ConfirmPreferencesSoon(TComponent& owner, std::function<void(TSetupForm&)> change = {}) {
  // EditPreferences does not return before the dialog closes, so the answer has to come from a
  // timer that fires while the dialog's own message loop runs. It must therefore be set up before
  // that call.
  TTimer& timer = MakeComponent<TTimer>(owner);
  timer.SetInterval(30);
  // The change is captured by value because this function has returned by the time the timer
  // fires. The timer can be captured by reference, as it lives on with its owner.
  timer.OnTimer = [&timer, change](TComponent*) {
    TSetupForm* dialog = ThisThreadsPreferences();
    // A dialog that is not there yet, or not yet modal, is left for the next tick 30 ms later.
    if (!dialog || !dialog->Modal()) return;
    // Stopping first makes this a single shot, even if the change lets messages run.
    timer.SetEnabled(false);
    if (change) change(*dialog);
    dialog->SetModalResult(mrOk);
  };
}

// What the lyrics list looks like: its fonts, colours and row heights.
struct TListLook {
  int fontHeight, selFontHeight;
  TColor color, selColor, fontColor;
  int itemHeight, selItemHeight;
  bool operator==(const TListLook&) const = default;
};

TListLook LookOf(TStringsTabLB& list) {
  return {list.Font().Height(), list.SelFont().Height(), list.Color(),        list.SelCol(),
          list.Font().Color(),  list.ItemHeight(),       list.SelItemHeight()};
}

// The constructor prepares the settings, OpenWithTrack the window and its track, and Enter and
// Leave switch the mode. A test changes settings before the step that reads them. The reference
// Enter returns is good only until the mode is left.
class FullScreenTest : public PicturesWindowTest {
 protected:
  FullScreenTest() {
    fakeSystem = TFakeSystem{};
    // Row heights 20 and 26 in the band: 1.3 x 15 and 1.3 x 20 pixels.
    Settings.Font5 = FontOfSize(11);
    // At 96 dots per inch 11 points are 14.67 pixels, rounded to 15, and 15 points are 20. The
    // rows are then 19.5, rounded to 20, and 26.
    Settings.Font6 = FontOfSize(15);
    // The band gets colours of its own, so a list left with the wrong look can be told apart.
    Settings.Img_Color = clNavy;
    Settings.ImgSL_Color = clMaroon;
  }
  TLyricsForm& OpenWithTrack() {
    Song({Img("p0.bmp")});
    Bitmaps(1);
    Open();
    // The fake needs the form, so it comes after Open. It comes before Load because loading a
    // track can enter full screen by itself.
    form->SetSystemParameters(&FakeSystemParameters);
    Load();
    return *form;
  }
  TViewImageForm& Enter() {
    // The same handler serves both ways: called for the button it enters, and called for the
    // picture, as in Leave, it goes back.
    form->ImageDblClick(form->btnImages);
    EXPECT_NE(form->FullScreenForm(), nullptr);
    return *form->FullScreenForm();
  }
  void Leave() {
    form->ImageDblClick(form->Image);
    Application().ProcessMessages();
  }
  // The window is back as it was before full screen.
  void ExpectBackInTheWindow() {
    EXPECT_EQ(form->FullScreenForm(), nullptr);
    EXPECT_FALSE(form->FullScreenOn());
    EXPECT_EQ(form->Lyrics->Parent(), form->LyricsPage);
    EXPECT_EQ(form->Image->Parent(), form->ImagesPage);
    // Ownership has to return along with the parent. A list still owned by the full-screen form
    // would be destroyed together with it.
    EXPECT_EQ(Owned(*form, form->Lyrics), 1);
    EXPECT_EQ(Owned(*form, form->Image), 1);
    EXPECT_EQ(form->Image->BackColor(), clBtnFace);
    EXPECT_TRUE(form->Visible());
  }
};

TEST_F(FullScreenTest, lyrics_at_the_bottom_get_a_band_of66_pixels_for_rows_of20_and26) {
  Settings.ImageText = 1;
  // A height of 0 means none was chosen yet, so entering works one out and stores it.
  Settings.ImgTextH = 0;
  OpenWithTrack();
  form->Lyrics->SetItemIndex(1);
  TViewImageForm& fs = Enter();
  ASSERT_EQ(form->Lyrics->ItemHeight(), 20);
  ASSERT_EQ(form->Lyrics->SelItemHeight(), 26);
  // The highlighted row and two plain ones make the height: 26 + 2 x 20 = 66.
  EXPECT_EQ(Settings.ImgTextH, 66);
  EXPECT_EQ(fs.BottomPanel->Height(), 66);
  EXPECT_EQ(fs.BottomPanel->Top() + fs.BottomPanel->Height(), fs.ClientHeight())
      << "at the bottom of the screen";
  EXPECT_EQ(fs.ClientHeight(), Screen().Height());
  EXPECT_EQ(fs.ClientWidth(), Screen().Width());
  EXPECT_EQ(form->Lyrics->Parent(), fs.BottomPanel);
  EXPECT_EQ(form->Image->Parent(), fs.TopPanel);
  // Both controls now belong to the full-screen form alone, not to two owners at once.
  EXPECT_EQ(Owned(fs, form->Lyrics), 1);
  EXPECT_EQ(Owned(fs, form->Image), 1);
  EXPECT_EQ(Owned(*form, form->Lyrics), 0);
  EXPECT_EQ(form->Lyrics->Color(), clNavy);
  EXPECT_EQ(form->Lyrics->SelCol(), clMaroon);
  EXPECT_EQ(form->Lyrics->BevelOuter(), bvNone);
  EXPECT_EQ(form->Lyrics->BorderWidth(), 0);
  EXPECT_EQ(form->Lyrics->ItemIndex(), 1) << "the highlighted line is kept";
  EXPECT_EQ(form->Image->BackColor(), clBlack);
  EXPECT_EQ(fs.Color(), clBlack);
  EXPECT_FALSE(form->Visible()) << "the lyrics window hides";
  EXPECT_TRUE(fs.Showing());
  EXPECT_EQ(fs.BorderStyle(), bsNone);

  Leave();
  ExpectBackInTheWindow();
  EXPECT_EQ(Settings.ImgTextH, 66);
  EXPECT_EQ(form->Lyrics->Color(), Settings.Back_Color);
  EXPECT_EQ(form->Lyrics->BevelOuter(), bvLowered);
  EXPECT_EQ(form->Lyrics->BorderWidth(), 1);
  EXPECT_EQ(form->Lyrics->ItemIndex(), 1);
}

TEST_F(FullScreenTest, lyrics_at_the_top_take_the_top_panel_and_the_picture_the_rest) {
  Settings.ImageText = 2;
  Settings.ImgTextH = 0;
  OpenWithTrack();
  TViewImageForm& fs = Enter();
  EXPECT_EQ(fs.TopPanel->Height(), 66);
  EXPECT_EQ(fs.TopPanel->Top(), 0);
  EXPECT_EQ(form->Lyrics->Parent(), fs.TopPanel);
  EXPECT_EQ(form->Image->Parent(), fs.BottomPanel);
  fs.TopPanel->SetHeight(120);  // as a drag of the splitter leaves it
  Leave();
  ExpectBackInTheWindow();
  // The height is read on leaving from the panel that holds the lyrics, here the top one.
  EXPECT_EQ(Settings.ImgTextH, 120);
}

TEST_F(FullScreenTest, without_lyrics_the_picture_alone_fills_the_screen) {
  Settings.ImageText = 0;
  OpenWithTrack();
  TViewImageForm& fs = Enter();
  EXPECT_FALSE(fs.TopPanel->Visible());
  EXPECT_EQ(form->Image->Parent(), fs.BottomPanel);
  EXPECT_EQ(fs.BottomPanel->Height(), fs.ClientHeight());
  EXPECT_EQ(form->Image->Height(), fs.ClientHeight());
  EXPECT_EQ(form->Lyrics->Parent(), form->LyricsPage) << "the lyrics stay in the hidden window";
  // With no band on the screen there is no height to remember, so the 0 stays and a later band can
  // still get its worked-out height.
  EXPECT_EQ(Settings.ImgTextH, 0);
  Leave();
  ExpectBackInTheWindow();
  EXPECT_EQ(Settings.ImgTextH, 0);
}

TEST_F(FullScreenTest, a_dragged_splitter_is_remembered_for_the_next_time) {
  Settings.ImageText = 1;
  Settings.ImgTextH = 0;
  OpenWithTrack();
  TViewImageForm& fs = Enter();
  const int bar = fs.TopPanel->Height();
  const HWND wnd = fs.Handle();
  // The splitter lies right below the top panel and is 2 pixels high, so bar + 1 hits its second
  // row. Moving up by 100 makes the band 66 + 100 = 166.
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, bar + 1));
  SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, bar + 1 - 100));
  SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(100, bar + 1 - 100));
  EXPECT_EQ(fs.BottomPanel->Height(), 166);
  Leave();
  EXPECT_EQ(Settings.ImgTextH, 166);
  // This is a second entry, and its band must take the stored 166, not the worked-out 66.
  TViewImageForm& again = Enter();
  EXPECT_EQ(again.BottomPanel->Height(), 166);
  Leave();
}

TEST_F(FullScreenTest, a_band_from_the_settings_that_does_not_fit_leaves_the_picture_thirty_pixels) {
  Settings.ImageText = 1;
  Settings.ImgTextH = 100000;
  OpenWithTrack();
  TViewImageForm& fs = Enter();
  EXPECT_EQ(fs.TopPanel->Height(), 30);
  // The 32 are the picture's 30 pixels and the splitter's 2. On a screen 1080 high the stored band
  // becomes 1048.
  EXPECT_EQ(Settings.ImgTextH, fs.ClientHeight() - 32);
  EXPECT_EQ(fs.BottomPanel->Height(), Settings.ImgTextH);
  Leave();
  Settings.ImgTextH = 10;  // lower than the highlighted row
  Enter();
  // The lower limit is the highlighted row, 26 pixels, so the setting of 10 is raised and stored
  // that way.
  EXPECT_EQ(Settings.ImgTextH, 26);
  Leave();
}

TEST_F(FullScreenTest, the_time_outs_are_zeroed_for_the_session_and_restored_to_the_values_read_on_entering) {
  OpenWithTrack();
  Enter();
  const std::vector<TSpiCall> entering = {
      {SPI_GETLOWPOWERTIMEOUT, 0, 0}, {SPI_SETLOWPOWERTIMEOUT, 0, 0},   {SPI_GETPOWEROFFTIMEOUT, 0, 0},
      {SPI_SETPOWEROFFTIMEOUT, 0, 0}, {SPI_GETSCREENSAVETIMEOUT, 0, 0}, {SPI_SETSCREENSAVETIMEOUT, 0, 0},
  };
  EXPECT_EQ(fakeSystem.calls, entering) << "no profile update, each read before it is replaced";
  // The values read on entering are kept in these variables and are what leaving writes back.
  EXPECT_EQ(SavedLowPowerTimeout, 600);
  EXPECT_EQ(SavedPowerOffTimeout, 1200);
  EXPECT_EQ(SavedScreenSaveTimeout, 300);
  // Other software changes them meanwhile.
  fakeSystem.lowPower = fakeSystem.powerOff = fakeSystem.screenSave = 42;
  // The log is emptied so that the next comparison sees nothing but the calls made on leaving.
  fakeSystem.calls.clear();
  Leave();
  // No GET appears here: the saved values go back without a look at the 42 now set, the screen
  // saver's first.
  const std::vector<TSpiCall> leaving = {{SPI_SETSCREENSAVETIMEOUT, 300, 0},
                                         {SPI_SETLOWPOWERTIMEOUT, 600, 0},
                                         {SPI_SETPOWEROFFTIMEOUT, 1200, 0}};
  EXPECT_EQ(fakeSystem.calls, leaving);
}

TEST_F(FullScreenTest, a_time_out_that_cannot_be_read_is_left_alone) {
  OpenWithTrack();
  form->SetSystemParameters(&NoPowerOffTimeOut);
  Enter();
  Leave();
  // The log covers entering and leaving, so the count shows that the time-out was neither zeroed
  // nor restored. Restoring a value never read would put garbage in its place.
  EXPECT_EQ(std::count_if(fakeSystem.calls.begin(), fakeSystem.calls.end(),
                          [](const TSpiCall& c) { return c.action == SPI_SETPOWEROFFTIMEOUT; }),
            0);
  EXPECT_EQ(fakeSystem.powerOff, 1200);
  EXPECT_EQ(fakeSystem.screenSave, 300);
}

TEST_F(FullScreenTest, the_real_screen_saver_time_out_is_the_same_after_leaving) {
  OpenWithTrack();
  form->SetSystemParameters(&SystemParametersInfoA);
  // A time-out is not -1, so a read that fails cannot pass for an answer.
  int before = -1, during = -1, after = -1;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &before, 0));
  Enter();
  // The real setting is changed for as long as full screen lasts, so this reads the system itself
  // in between.
  SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &during, 0);
  Leave();
  SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &after, 0);
  EXPECT_EQ(during, 0);
  EXPECT_EQ(after, before);
}

TEST_F(FullScreenTest, esc_on_the_lyrics_leaves) {
  Settings.ImageText = 1;
  OpenWithTrack();
  Enter();
  SendMessageA(form->Lyrics->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  Application().ProcessMessages();
  ExpectBackInTheWindow();
}

TEST_F(FullScreenTest, a_double_click_on_the_picture_leaves) {
  Settings.ImageText = 1;
  OpenWithTrack();
  TViewImageForm& fs = Enter();
  // With ImageText 1 the picture is in the top panel, so the clicks go to that panel's window. The
  // second press of a double click arrives as WM_LBUTTONDBLCLK in place of another button-down
  // message.
  const HWND panel = fs.TopPanel->Handle();
  SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
  SendMessageA(panel, WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
  SendMessageA(panel, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
  SendMessageA(panel, WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
  Application().ProcessMessages();
  ExpectBackInTheWindow();
  EXPECT_EQ(fakeSystem.screenSave, 300);
}

TEST_F(FullScreenTest, alt_f4_closes_the_lyrics_window_which_leaves_first) {
  OpenWithTrack();
  TViewImageForm& fs = Enter();
  const HWND wnd = fs.Handle();
  BYTE state[256] = {}, saved[256] = {};
  GetKeyboardState(saved);
  std::copy(saved, saved + 256, state);
  SendMessageA(wnd, WM_SYSKEYDOWN, VK_F4, 1);  // F4 alone: nothing
  EXPECT_EQ(LyricsForm, form);
  // The high bit of an entry marks the key as held down.
  state[VK_MENU] = 0x80;
  SetKeyboardState(state);
  // Bit 29 of the message's lParam says that Alt is down. The F4 before had neither this bit nor
  // the key state.
  SendMessageA(wnd, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
  // The key state belongs to the thread and outlasts the test, so Alt is let go before anything is
  // checked.
  SetKeyboardState(saved);
  EXPECT_EQ(LyricsForm, nullptr);
  EXPECT_EQ(fakeSystem.screenSave, 300) << "the time-outs are back";
  EXPECT_EQ(fakeSystem.lowPower, 600);
  // The closed window still exists here and can be looked at; it is gone once messages have run,
  // so this check cannot move further down.
  EXPECT_EQ(form->Lyrics->Parent(), form->LyricsPage);
  Application().ProcessMessages();
  EXPECT_EQ(owner.ComponentCount(), 0u) << "the lyrics window is gone";
}

TEST_F(FullScreenTest, the_system_closing_the_full_screen_form_closes_the_lyrics_window_as_alt_f4_does) {
  OpenWithTrack();
  TViewImageForm& fs = Enter();
  // Closing only the full-screen form would leave the lyrics window running but hidden, with no
  // way for the user to reach it.
  SendMessageA(fs.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(LyricsForm, nullptr);
  EXPECT_EQ(form->FullScreenForm(), nullptr);
  EXPECT_EQ(fakeSystem.screenSave, 300);
  Application().ProcessMessages();
  EXPECT_EQ(owner.ComponentCount(), 0u) << "nothing is left hidden";
}

TEST_F(FullScreenTest, the_time_outs_come_back_even_when_the_window_is_destroyed_while_full_screen) {
  OpenWithTrack();
  Enter();
  // This makes sure the time-outs really were zeroed, as otherwise the checks below would pass
  // with nothing restored.
  ASSERT_EQ(fakeSystem.screenSave, 0);
  LyricsForm = nullptr;
  // The window is destroyed without being closed first, so the restoring cannot depend on the way
  // Close takes. The pointer is cleared beforehand because nothing else does so here.
  owner.DestroyComponent(form);
  EXPECT_EQ(fakeSystem.screenSave, 300);
  EXPECT_EQ(fakeSystem.lowPower, 600);
  EXPECT_EQ(fakeSystem.powerOff, 1200);
}

TEST_F(FullScreenTest, other_keys_reach_the_lyrics_windows_keys) {
  OpenWithTrack();
  TViewImageForm& fs = Enter();
  BYTE state[256] = {}, saved[256] = {};
  GetKeyboardState(saved);
  std::copy(saved, saved + 256, state);
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  // Ctrl+S arrives at the full-screen form, yet has to stop Winamp just as in the lyrics window,
  // and without leaving the mode.
  SendMessageA(fs.Handle(), WM_KEYDOWN, 'S', 1);
  SetKeyboardState(saved);
  EXPECT_EQ(winamp.Commands(winamp::CmdStop), 1);
  EXPECT_NE(form->FullScreenForm(), nullptr);
  Leave();
}

TEST_F(FullScreenTest, winamp_disappearing_leaves_full_screen) {
  OpenWithTrack();
  Enter();
  winamp.running = false;
  // The window learns that Winamp is gone from its own tick, and leaves the mode then.
  TickAt(5);
  Application().ProcessMessages();
  ExpectBackInTheWindow();
  EXPECT_EQ(form->Caption(), "Lyrics (Winamp closed)");
  EXPECT_EQ(fakeSystem.screenSave, 300);
}

TEST_F(FullScreenTest, a_track_without_lyrics_under_auto_hide_leaves_full_screen) {
  Settings.Auto_Hide = true;
  RunAsPlugin = false;
  OpenWithTrack();
  Enter();
  // The file keeps its path but now holds no lyrics. The new length set next is what makes the
  // tick take it for another track.
  dir.Write("song.mp3", test::Mp3Bytes(600, "", {"Other", "", "", "", "", 0}));
  winamp.lengthSec = 321;
  TickAt(1);
  Application().ProcessMessages();
  // ExpectBackInTheWindow cannot be used here, since it wants the window visible.
  EXPECT_EQ(form->FullScreenForm(), nullptr);
  EXPECT_EQ(form->Lyrics->Parent(), form->LyricsPage);
  EXPECT_EQ(form->Image->Parent(), form->ImagesPage);
  EXPECT_FALSE(form->Visible()) << "hidden, as a track without lyrics leaves it under Auto_Hide";
}

TEST_F(FullScreenTest, preferences_changed_meanwhile_leave_as_the_mode_was_entered) {
  Settings.ImageText = 1;
  OpenWithTrack();
  TViewImageForm& fs = Enter();
  const int band = fs.BottomPanel->Height();
  Settings.ImageText = 0;
  Leave();
  ExpectBackInTheWindow();
  // The band was shown on entering, so its height is stored although ImageText now says there is
  // none. Going by the present setting would look for the lyrics in the wrong place.
  EXPECT_EQ(Settings.ImgTextH, band);
  // The second round enters with the lyrics at the top and leaves with the setting at the bottom.
  Settings.ImageText = 2;
  Enter();
  Settings.ImageText = 1;
  Leave();
  ExpectBackInTheWindow();
}

TEST_F(FullScreenTest, preferences_confirmed_in_full_screen_leave_the_normal_look_after_leaving) {
  struct TCase {
    std::int32_t entered;               // ImageText on entering
    // A pointer to member lets a row of the table name a radio button of a dialog that does not
    // exist yet.
    TRadioButton* TSetupForm::*chosen;  // the choice confirmed meanwhile
  };
  const TCase cases[] = {{0, &TSetupForm::ImgText0},
                         {0, &TSetupForm::ImgText1},
                         {1, &TSetupForm::ImgText1},
                         {1, &TSetupForm::ImgText0},
                         {2, &TSetupForm::ImgText2}};
  Settings.Font5 = FontOfSize(30);  // far from the normal look's
  OpenWithTrack();
  // The normal look as confirmed preferences give it.
  ConfirmPreferencesSoon(owner);
  form->EditPreferences();
  const TListLook normal = LookOf(*form->Lyrics);
  // If the two colours were the same, the comparisons below could not tell the band's look from
  // the normal one.
  ASSERT_NE(normal.color, Settings.Img_Color);
  for (const TCase& c : cases) {
    Settings.ImageText = c.entered;
    Enter();
    // The row can be captured by reference because EditPreferences returns only after the dialog
    // is confirmed, still within this round.
    ConfirmPreferencesSoon(owner, [&](TSetupForm& dialog) { (dialog.*c.chosen)->SetChecked(true); });
    form->EditPreferences();
    // With ImageText 0 the list never moved, so the confirmed preferences apply to it at once. In
    // the band they must wait until the mode is left.
    if (c.entered == 0)
      EXPECT_EQ(LookOf(*form->Lyrics), normal) << "a list left in the hidden window keeps its look";
    else
      EXPECT_EQ(form->Lyrics->Color(), Settings.Img_Color) << "a list in the band has the band's look";
    Leave();
    ExpectBackInTheWindow();
    EXPECT_EQ(LookOf(*form->Lyrics), normal) << "entered with ImageText " << c.entered;
  }
}

// The scripts the fonts are made for, as each font of the window shows them and
// as the system's font object is made.
struct TListScripts {
  int font, selFont, tagLines, extraInfo;
  bool operator==(const TListScripts&) const = default;
};

int MadeCharset(const TFont& font) {
  // The character set is read back from the GDI object, so a font object that was not remade after
  // a change shows up even if the TFont holds the right number.
  LOGFONTA made{};
  GetObjectA(FontHandle(font), sizeof made, &made);
  return made.lfCharSet;
}

TListScripts ScriptsOf(TLyricsForm& w) {
  const TFont* fonts[] = {&w.Lyrics->Font(), &w.Lyrics->SelFont(), &w.TagLines->Font(), &w.ExtraInfo->Font()};
  for (const TFont* f : fonts) EXPECT_EQ(MadeCharset(*f), f->Charset()) << f->Name();
  return {fonts[0]->Charset(), fonts[1]->Charset(), fonts[2]->Charset(), fonts[3]->Charset()};
}

TEST_F(FullScreenTest, each_font_is_made_for_the_script_kept_beside_it_also_in_the_band) {
  Settings.ImageText = 1;
  Settings.Font = FontOfSize(10);
  Settings.Font2 = FontOfSize(12);
  Settings.Font3 = FontOfSize(9);
  Settings.Font4 = FontOfSize(8);
  // Six different numbers are used, so a character set taken from the neighbouring setting cannot
  // go unnoticed.
  Settings.FontCharset = 204;   // Cyrillic
  Settings.Font2Charset = 161;  // Greek
  Settings.Font3Charset = 238;  // Central European
  Settings.Font4Charset = 0;    // Western
  Settings.Font5Charset = 162;  // Turkish
  Settings.Font6Charset = 186;  // Baltic
  OpenWithTrack();
  EXPECT_EQ(ScriptsOf(*form), (TListScripts{204, 161, 238, 0}));
  EXPECT_EQ(form->Lyrics->SelNoFocusFont().Charset(), 161);
  Enter();
  // The band replaces the first two, the list's own fonts. The tag lines and the extra information
  // are not part of it and keep 238 and 0.
  EXPECT_EQ(ScriptsOf(*form), (TListScripts{162, 186, 238, 0})) << "the band's fonts";
  Leave();
  EXPECT_EQ(ScriptsOf(*form), (TListScripts{204, 161, 238, 0}));
}

TEST_F(FullScreenTest, a_file_without_scripts_makes_the_fonts_for_the_systems_own_as_before) {
  Settings.Font = FontOfSize(10);
  OpenWithTrack();
  EXPECT_EQ(ScriptsOf(*form),
            (TListScripts{kDefaultCharset, kDefaultCharset, kDefaultCharset, kDefaultCharset}));
  // An empty font setting takes the window's font, script and all.
  EXPECT_EQ(Settings.Font2Charset, kDefaultCharset);
  // The empty setting is filled in when the window opens, so it is no longer empty here.
  EXPECT_FALSE(Settings.Font2.empty());
}

TEST_F(FullScreenTest, a_script_confirmed_in_the_preferences_restyles_the_window_and_survives_a_restart) {
  OpenWithTrack();
  ConfirmPreferencesSoon(owner, [](TSetupForm& dialog) {
    // The lyrics font as the font dialog hands it to its button.
    TFont chosen(dialog.SetFontBtn->Font());
    // The character set alone is changed, on a copy of the button's font, so name and size stay as
    // they were.
    chosen.SetCharset(204);
    dialog.SetFontBtn->SetFont(chosen);
    TFont band(dialog.SetFont6Btn->Font());
    band.SetCharset(161);
    dialog.SetFont6Btn->SetFont(band);
  });
  form->EditPreferences();
  EXPECT_EQ(ScriptsOf(*form).font, 204);
  EXPECT_EQ(Settings.FontCharset, 204);
  // The band's highlight font is not on show in the normal window, so the setting is the one place
  // to check it for now.
  EXPECT_EQ(Settings.Font6Charset, 161);

  // A restart: the window closed, the settings read anew from the file.
  LyricsForm = nullptr;
  owner.DestroyComponent(form);
  // Emptying the settings before loading proves that the 204 below comes from the file and not
  // from memory.
  Settings = TLyricsSettings{};
  LoadSettings();
  ASSERT_EQ(Settings.FontCharset, 204);
  Settings.ImageText = 1;
  OpenWithTrack();
  EXPECT_EQ(ScriptsOf(*form), (TListScripts{204, kDefaultCharset, kDefaultCharset, kDefaultCharset}));
  Enter();
  // This choice appears only now, because the normal window's highlight uses another font setting.
  EXPECT_EQ(ScriptsOf(*form).selFont, 161) << "the band's highlight font";
}

TEST_F(FullScreenTest, the_full_screen_button_leaves_the_time_stamp_button_as_it_was) {
  Settings.ImageText = 1;
  // Stamped lyrics: the time-stamp button is enabled.
  Song({Img("p0.bmp")}, "[00:01]Words\r\n[00:02]More words");
  Bitmaps(1);
  Open();
  form->SetSystemParameters(&FakeSystemParameters);
  Load();
  ASSERT_TRUE(form->BtnTimeStamps->Enabled());
  // Clicked as the user clicks it: pressed and released on the button row.
  auto click = [&](TSpeedButton* button) {
    // The point lies 5 pixels inside the button, in the panel's coordinates, because the panel's
    // window receives the clicks.
    const LPARAM at = MAKELPARAM(button->Left() + 5, button->Top() + 5);
    SendMessageA(form->ButtonsPanel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(form->ButtonsPanel->Handle(), WM_LBUTTONUP, 0, at);
  };
  for (const bool useTS : {true, false}) {
    // The button toggles, so it is clicked only when it is not already in the state this round
    // wants.
    if (form->BtnTimeStamps->Down() != useTS) click(form->BtnTimeStamps);
    ASSERT_EQ(Settings.Use_TS != 0, useTS);
    click(form->btnImages);
    ASSERT_NE(form->FullScreenForm(), nullptr);
    EXPECT_EQ(form->BtnTimeStamps->Down(), useTS);
    EXPECT_EQ(Settings.Use_TS != 0, useTS);
    // The full-screen button must not stay pressed, or it would look switched on after leaving.
    EXPECT_FALSE(form->btnImages->Down());
    Leave();
    EXPECT_EQ(form->BtnTimeStamps->Down(), useTS) << "and after leaving";
    EXPECT_EQ(Settings.Use_TS != 0, useTS);
  }
}

TEST_F(FullScreenTest, the_first_track_with_lyrics_enters_once_when_full_screen_is_on) {
  Settings.FullScreen = true;
  Song({Img("p0.bmp")});
  Open();
  form->SetSystemParameters(&FakeSystemParameters);
  Load();
  EXPECT_NE(form->FullScreenForm(), nullptr);
  // The flag records that the automatic entry is used up, which keeps the next track from entering
  // again.
  EXPECT_TRUE(AutoFullScreenDone);
  Leave();
  // A different length is how the window tells that another track has begun.
  winamp.lengthSec = 250;
  TickAt(1);
  EXPECT_EQ(form->FullScreenForm(), nullptr) << "only the first track after the window opened";
}

TEST_F(FullScreenTest, the_picture_follows_the_slide_show_in_full_screen) {
  Settings.SlideMode = 2;
  Settings.ImageText = 1;
  Song({Img("p0.bmp"), Img("p1.bmp")});
  Bitmaps(2);
  Open();
  form->SetSystemParameters(&FakeSystemParameters);
  Load();
  // The picture page is not the one on show before entering, which is why its first picture is
  // still pending.
  ASSERT_EQ(form->NB->ActivePage(), form->LyricsPage);
  Enter();
  EXPECT_EQ(OnView(), 0) << "the pending first picture is applied on entering";
  // The slide show goes on in full screen: the second picture, number 1, comes in once, at 100.
  EXPECT_EQ(Play(0, 120), (std::vector<std::pair<int, int>>{{100, 1}}));
  Leave();
}

TEST_F(FullScreenTest, a_track_change_in_full_screen_opens_the_new_tracks_first_picture) {
  Settings.ImageText = 1;
  Song({Img("p0.bmp", "[00:00]"), Img("p1.bmp", "[00:05]")});
  Bitmaps(3);
  Open();
  form->SetSystemParameters(&FakeSystemParameters);
  Load();
  Enter();
  // Six seconds are past the second picture's stamp of 00:05, so the old track is not on its first
  // picture when the change comes.
  TickAt(6);
  ASSERT_EQ(OnView(), 1);
  // The next track opens with p0.bmp at 00:00, the index the old one started with.
  const std::string next = dir.Write(
      "next.mp3", test::Mp3Bytes(600,
                                 test::Lyrics3v2Tag({test::Lyrics3v2Field("LYR", "Other words"),
                                                     test::Lyrics3v2Field("IMG", Img("p2.bmp", "[00:00]"))}),
                                 {"Next", "Band", "", "", "", 0}));
  // The playlist is rewritten to name the new file, and the new length then lets the ticks notice
  // the change.
  dir.Write("WINAMP.M3U", next + "\r\n");
  winamp.lengthSec = 150;
  TickAt(0);
  TickAt(1);
  ASSERT_TRUE(form->FullScreenOn());
  // The 2 is the number of the bitmap, p2.bmp, not a place in the track's list, which has a single
  // entry. A picture kept from the old track would give 0 or 1.
  EXPECT_EQ(OnView(), 2) << "the new track's first due picture";
  Leave();
}

}  // namespace
}  // namespace cantava
