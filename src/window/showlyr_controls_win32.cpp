// The window's buttons, keys, modes, preferences, resizing and its end.
#include "player/player.h"
#include "prefs/setup_win32.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "settings/settings_exchange.h"
#include "tablist/tablist.h"
#include "tags/tags.h"
#include "util/run_program.h"
#include "window/editor_command.h"
#include "window/showlyr.h"
#include "window/window_layout.h"

namespace cantava {

namespace {

// The virtual-key code of a letter key is its capital's character code, so letter must be passed
// in upper case: 'c' would match another key.
bool IsKey(TKeyCode key, char letter) {
  return key == static_cast<TKeyCode>(letter);
}

// A preferences dialog may be copying the settings on another thread.
void CopyBoundsIntoSettings(const TControl& window) {
  // The bounds are read first and stored in one change, so the four values go in together.
  const int x = window.Left(), y = window.Top(), w = window.Width(), h = window.Height();
  ChangeSettings([&](TLyricsSettings& s) {
    s.Screen_x = x;
    s.Screen_y = y;
    s.Screen_xs = w;
    s.Screen_ys = h;
  });
}

}  // namespace

// Setting key to 0 marks it as used, so nothing after this handler acts on it. The player keys do
// nothing while their button is disabled, which keeps them to the same limits as the mouse.
// FullScreenKeyDown passes its keys here too, except Esc and F4.
void TLyricsForm::FormKeyDown(TComponent*, TKeyCode& key, TShiftState shift) {
  // Only the modifier itself: no other modifier key or mouse button held.
  const bool ctrl = shift == ssCtrl;
  const bool alt = shift == ssAlt;
  if (alt && IsKey(key, 'C')) {
    key = 0;
    EditPreferences();
  } else if (ctrl && (IsKey(key, 'C') || key == VK_INSERT)) {
    key = 0;
    CopyLyrics();
  } else if (ctrl && key == VK_LEFT) {
    key = 0;
    if (btnPrev->Enabled()) btnPrevClick(btnPrev);
  } else if (ctrl && key == VK_RIGHT) {
    key = 0;
    if (btnNext->Enabled()) btnNextClick(btnNext);
  } else if (ctrl && IsKey(key, 'P')) {
    key = 0;
    if (BtnPlay->Enabled()) BtnPlayClick(BtnPlay);
  } else if (ctrl && IsKey(key, 'A')) {
    key = 0;
    if (BtnPause->Enabled()) BtnPauseClick(BtnPause);
  } else if (ctrl && IsKey(key, 'S')) {
    key = 0;
    if (btnStop->Enabled()) btnStopClick(btnStop);
  } else if (alt && IsKey(key, 'E')) {
    // Left to the rest of the window as well.
    if (EditBtn->Enabled()) EditBtnClick(EditBtn);
  }
}

void TLyricsForm::FormKeyPress(TComponent*, char& key) {
  // The character that Ctrl+C produces. FormKeyDown has already copied all the lyrics, so it is
  // swallowed here before the focused control can act on it.
  if (key == 3) {
    key = 0;
  } else if (key == 23) {
    key = 0;
    SetWinMode(Settings.WinMode + 1);
  }
}

void TLyricsForm::LyricsMouseDown(TComponent*, TMouseButton button, TShiftState, int, int) {
  // Not in full-screen mode: the list may then sit in the black form, while the mode would
  // rearrange this hidden window.
  if (button == mbRight && !FullScreenOn()) SetWinMode(Settings.WinMode + 1);
}

void TLyricsForm::NBMouseDown(TComponent* sender, TMouseButton, TShiftState, int, int) {
  NBChange(sender);
}

// Each line gets a line end, the last one too: "a" and "b" become "a\r\nb\r\n". An empty list puts
// an empty text on the clipboard.
void TLyricsForm::CopyLyrics() {
  std::string text;
  TStringList& items = Lyrics->Items();
  for (std::size_t i = 0; i < items.Count(); ++i) {
    text += items.Strings(i);
    text += "\r\n";
  }
  Clipboard().SetAsText(text);
}

void TLyricsForm::BtnPlayClick(TComponent*) {
  if (!cur_file_name_.empty()) player_->PlayFile(cur_file_name_, true);
}

void TLyricsForm::BtnPauseClick(TComponent*) {
  player_->PausePlay();
}

void TLyricsForm::btnStopClick(TComponent*) {
  player_->StopPlay();
}

void TLyricsForm::btnPrevClick(TComponent*) {
  player_->PrevTrack();
  // Drops the length recorded for the song being left; FindPlayingFile records the new one.
  track_length_ = -1;
}

void TLyricsForm::btnNextClick(TComponent*) {
  player_->NextTrack();
  track_length_ = -1;
}

void TLyricsForm::btnOnTopClick(TComponent*) {
  SetOnTop(btnOnTop->Down());
}

void TLyricsForm::OptionsBtnClick(TComponent*) {
  EditPreferences();
}

void TLyricsForm::EditPreferences() {
  CopyBoundsIntoSettings(*this);
  if (Settings.OnTop) {
    // Not above the dialog while it is open; the dialog still shows it ticked.
    SetOnTop(false);
    // SetOnTop(false) has also cleared the setting, so it is put back without touching
    // on_top_applied_. That difference lets the SetOnTop call after the dialog raise the window
    // again; if the user unticked it, that call finds nothing to do.
    ChangeSettings([](TLyricsSettings& s) { s.OnTop = true; });
  }
  RunSetupDialog();

  Lyrics->SetHideScrollbar(Settings.HideSB);
  tag_file_->SetLRCSearchPath(Settings.LRCPath.view());
  // What the follower worked out under the old settings is forgotten.
  follower_.NextSlide = follower_.NextSlideTime = follower_.EstTopLine = -1;
  // The band's look only for a list that is in the band: one left in this
  // window keeps its own, which leaving full screen would not give back.
  ApplyFontsAndColours(LyricsInBand());
  UpdateTagInfoHeight();
  track_length_ = 0;
  SetOnTop(Settings.OnTop);
  Lyrics->SetAlignment(Settings.Center ? taCenter : taLeftJustify);
  btnOnTop->SetDown(Settings.OnTop);
  BtnTimeStamps->SetDown(Settings.Use_TS != 0);
  NB->SetTabPosition(Settings.TabPos ? tpBottom : tpTop);
  Lyrics->Invalidate();
}

void TLyricsForm::SetOnTop(bool on) {
  // Compared with what the window really has, not with Settings.OnTop, which can differ while the
  // preferences are open.
  if (on == on_top_applied_) return;
  ChangeSettings([on](TLyricsSettings& s) { s.OnTop = on; });
  on_top_applied_ = on;
  SetFormStyle(on ? fsStayOnTop : fsNormal);
}

void TLyricsForm::SetWinMode(int mode) {
  // Callers pass the current mode plus one, so the modes go round: 0 gives 1, and 1 gives 2, which
  // becomes 0.
  if (mode > 1) mode = 0;
  ChangeSettings([mode](TLyricsSettings& s) { s.WinMode = mode; });
  BeginUpdate();
  if (mode == 1) {
    for (TTabSheet* page : {LyricsPage, CommentsPage, ImagesPage}) page->SetTabVisible(false);
    NB->SetActivePage(LyricsPage);
    TagInfo->SetHeight(0);
    // Must be read before the panel is collapsed, as the other mode restores this height.
    saved_buttons_height_ = ButtonsPanel->Height();
    ButtonsPanel->SetHeight(0);
    if (BorderStyle() != bsSizeable) SetBorderStyle(bsSizeable);
    UpdateTagInfoHeight();
  } else {
    for (TTabSheet* page : {LyricsPage, CommentsPage, ImagesPage}) page->SetTabVisible(true);
    NB->SetActivePage(LyricsPage);
    // Still 0 when the panel was never collapsed, as when the window starts in mode 0; its height
    // is then left alone.
    if (saved_buttons_height_ > 0) ButtonsPanel->SetHeight(saved_buttons_height_);
    UpdateTagInfoHeight();
    SetBorderStyle(bsSizeable);
  }
  EndUpdate();
}

void TLyricsForm::FormResize(TComponent*) {
  // A resize can arrive while the controls are still being made.
  if (!Lyrics || !NextImageBtn) return;
  BeginUpdate();
  UpdateTagInfoHeight();
  // The current line is selected again because the list's size may have changed; -1 means there is
  // none.
  if (Lyrics->ItemIndex() >= 0) SelectLine(Lyrics->ItemIndex());
  LayOutImageBar();
  EndUpdate();
}

void TLyricsForm::LayOutImageBar() {
  if (!ImageNamePanel || !NextImageBtn || !PrevImageBtn || !ImageName) return;
  // The bar's own width: the pages' sizes follow the window only once they are aligned.
  const TImageBarPlaces bar =
      ImageBarPlaces(ImageNamePanel->ClientWidth(), image_bar_margin_, NextImageBtn->Width(),
                     NextImageBtn->Height(), ImageName->Height(), image_bar_design_height_);
  // Set only when it differs, so that a layout started by the bar's own resizing comes to rest.
  if (ImageNamePanel->Height() != bar.barHeight) ImageNamePanel->SetHeight(bar.barHeight);
  NextImageBtn->SetBounds(bar.nextLeft, bar.buttonTop, NextImageBtn->Width(), NextImageBtn->Height());
  PrevImageBtn->SetBounds(bar.prevLeft, bar.buttonTop, PrevImageBtn->Width(), PrevImageBtn->Height());
  ImageName->SetBounds(image_bar_margin_, bar.chooserTop, bar.chooserWidth, ImageName->Height());
}

void TLyricsForm::GetMinMaxInfo(MINMAXINFO& info) {
  TForm::GetMinMaxInfo(info);
  // Windows asks for these limits while the window is being created, before there are controls to
  // measure; the inherited limits stand until then.
  if (!btnNext || !Lyrics) return;
  info.ptMinTrackSize.x =
      MinTrackWidth(btnNext->Left() + btnNext->Width(), btnNext->Left(), btnPrev->Left() + btnPrev->Width());
  info.ptMinTrackSize.y = MinTrackHeight(Height(), Lyrics->Height(), Lyrics->SelItemHeight());
  info.ptMaxTrackSize.x = Screen().Width();
  info.ptMaxTrackSize.y = Screen().Height();
}

void TLyricsForm::EditBtnClick(TComponent*) {
  if (cur_file_name_.empty()) return;
  // Started before Close, while the file name is still there to build the command line from.
  RunProgram(EditorCommandLine(EditorPath.view(), cur_file_name_));
  // The editor may rewrite the file: the window lets go of it.
  Close();
}

void TLyricsForm::FormCloseQuery(TComponent*, bool& can_close) {
  // Closing is never refused; the flag records the request before FormClose runs.
  CloseRequested = true;
  can_close = true;
}

void TLyricsForm::FormClose(TComponent*, TCloseAction& action) {
  // Comes first because full-screen mode has moved the picture, and perhaps the lyrics, into the
  // other form and zeroed the system's time-outs. Guarded, so that a failure here cannot stop the
  // close.
  Guarded([&] { LeaveFullScreen(); });
  closing_ = true;
  // Cleared only if it still points to this window, so that another window's pointer is kept.
  if (LyricsForm == this) LyricsForm = nullptr;
  AutoFullScreenDone = false;
  action = caFree;
}

// Repeats part of FormClose because a window can be destroyed without being closed. The bounds go
// into Settings before the save, or the old ones would be written.
void TLyricsForm::FormDestroy() {
  AutoFullScreenDone = false;
  CopyBoundsIntoSettings(*this);
  SaveSettings();
  if (LyricsForm == this) LyricsForm = nullptr;
  tag_file_.reset();
}

}  // namespace cantava
