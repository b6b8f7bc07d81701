// Following the track the player plays: the poll, the reload, the load of one
// file and the composition of the display.
#include <algorithm>

#include "pictures/enhimage.h"
#include "player/player.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "settings/settings_exchange.h"
#include "tablist/tablist.h"
#include "tags/tags.h"
#include "ui/text_metrics_win32.h"
#include "util/paths.h"
#include "util/text.h"
#include "window/playlist_entries.h"
#include "window/showlyr.h"
#include "window/track_loading.h"
#include "window/window_layout.h"

namespace cantava {

// The poll decides and the reload follows here, unconditionally: RefreshTrack(false) rebuilds the
// display even for the same file.
void TLyricsForm::TimerTick() {
  Guarded([&] {
    if (PollPlayer()) RefreshTrack(false);
  });
}

void TLyricsForm::IdlePoll() {
  Guarded([&] {
    if (EntryBusy || closing_ || GetTickCount() - last_poll_tick_ < kIdlePollMs) return;
    if (PollPlayer() && !closing_) RefreshTrack(false);
  });
}

bool TLyricsForm::PollPlayer() {
  bool reload = false;
  last_poll_tick_ = GetTickCount();
  Guarded([&] {
    int len = 0, posMs = 0;
    if (!player_->GetTimes(len, posMs)) {
      ClearAll();
      SetCaption(CaptionText(TCaptionCase::WinampClosed));
      // The display is empty now: when Winamp is back, even with the same
      // song, the next poll loads it again.
      track_length_ = 0;
      LeaveFullScreen();
      if (!Visible()) Show();
      return;
    }
    if (track_length_ != len) {
      reload = true;
      return;
    }
    // The position went back: a restart of the same song, or another file.
    // Both positions are milliseconds here.
    const std::int32_t lastPos = follower_.LastPos;
    if (lastPos > posMs) {
      if (RefreshTrack(true)) return;
      // The same song: looking it up recorded the new position, but the
      // time-stamp step must still see the move back.
      follower_.LastPos = lastPos;
    }
    const int state = player_->GetPlayState();
    if (state == 0) {
      if (play_state_ >= 0) play_state_ = 0;
      return;
    }
    if (play_state_ == 0) {
      play_state_ = state;
      reload = true;
      return;
    }
    if (play_state_ == -1) play_state_ = state;
    if (!cur_file_name_.empty() && ++age_check_count_ > kAgeCheckEvery) {
      // The lyric file the words came from is watched like the song, so
      // words saved by an editor show while the song plays.
      if (FileAgeOf(cur_file_name_) != track_file_age_ ||
          (!lyric_file_name_.empty() && FileAgeOf(lyric_file_name_) != lyric_file_age_) ||
          FileAgeOf(ReplaceExtension(cur_file_name_, "LRC").view()) != lrc_beside_age_) {
        reload = true;
        return;
      }
      age_check_count_ = 0;
    }
    if (Settings.Use_TS) TimeStampStep(posMs, len);
  });
  return reload;
}

// Returns an empty path when the player or its playlist cannot be reached. On the way it stores
// the current length and position, and this is what settles the mismatch that made PollPlayer ask
// for a reload.
std::string TLyricsForm::FindPlayingFile() {
  int len = 0, posMs = 0;
  const bool found = player_->GetTimes(len, posMs);
  track_length_ = len;
  follower_.LastPos = posMs;
  if (!found) return {};
  TStringList lines;
  const int index = player_->GetPlaylist(&lines);
  // -2 is the answer for a missing playlist; without one the neighbours are unknown too, so both
  // track buttons are switched off.
  if (index == -2) {
    SetCaption(CaptionText(TCaptionCase::PlaylistNotFound));
    UpdateTrackButtons({}, {});
    return {};
  }
  const TPlaylistPick pick = PickPlaylistEntry(lines, index);
  UpdateTrackButtons(pick.previous, pick.next);
  return pick.current;
}

namespace {

// A track button plays the track it names in its hint, or stays off without one.
void ShowTrackButton(TSpeedButton& button, const std::string& track, const char* play, const char* none) {
  button.SetHint(track.empty() ? std::string(none) : play + track + ")");
  button.SetEnabled(!track.empty());
}

}  // namespace

void TLyricsForm::UpdateTrackButtons(const std::string& prev, const std::string& next) {
  ShowTrackButton(*btnNext, next, "Play Next (", "No next track found");
  ShowTrackButton(*btnPrev, prev, "Play Prev (", "No prev track found");
}

// Returns true when the display was rebuilt, which tells PollPlayer to end its pass. With
// OnlyIfChanged, the same path leaves everything as it is.
bool TLyricsForm::RefreshTrack(bool OnlyIfChanged) {
  bool reloaded = false;
  Guarded([&] {
    const std::string path = FindPlayingFile();
    // An empty current name does not count as unchanged, so a file that failed to open is tried
    // again.
    if (OnlyIfChanged && !cur_file_name_.empty() && cur_file_name_ == path) return;
    // With 0 here the next poll cannot take the new track's position for a step back.
    follower_.LastPos = 0;
    // -1 means no play state has been seen since this load.
    play_state_ = -1;
    ClearAll();
    reloaded = true;
    if (path.empty()) {
      EditBtn->SetEnabled(false);
      return;
    }
    LoadTrack(path);
    // LoadTrack leaves the name empty when the file could not be opened, and then there is nothing
    // to edit.
    EditBtn->SetEnabled(!EditorPath.empty() && !cur_file_name_.empty());
    // Full screen is entered automatically once only, so a user who leaves it is not sent back by
    // the next track. Closing the window clears the flag.
    if (has_lyrics_ && !FullScreenOn() && Settings.FullScreen && !AutoFullScreenDone) {
      ImageDblClick(this);
      AutoFullScreenDone = true;
    }
    // LoadTrack may have closed the window under Auto_Hide, so closing_ is checked again here.
    if (!FullScreenOn() && !closing_) SetForeground();
  });
  return reloaded;
}

void TLyricsForm::LoadTrack(const std::string& path) {
  follower_.NextStamp = follower_.NextSlide = follower_.EstTopLine = -1;
  cur_file_name_.clear();

  TTrackLists lists{Lyrics->Items(), ExtraInfo->Lines(), image_entries_, line_times_};
  TTrackLoadOptions options;
  options.showTimeStamps = Settings.Show_TS;
  // Read on every load: confirmed preferences make the window reload its track, which reads it anew.
  options.modernTags = Settings.Modern_Tags;
  options.systemCodePage = 0;  // the user's own ANSI code page
  options.olderFilesCodePage = static_cast<unsigned>(Settings.Lyrics_CodePage);
  TTrackLoadHooks hooks;
  hooks.fillPictureList = [this] { FillPictureList(); };
  // The readers add the lines one at a time: the list lays out its page and
  // its scroll bar once, after the last of them.
  TTrackLoad load = [&] {
    TTabLBUpdate fill(Lyrics->Items());
    return LoadTrackData(*tag_file_, path, lists, options, hooks);
  }();
  if (!load.opened) {
    // A song that cannot be opened (unreadable, locked, vanished) shows as a
    // track without tag or lyrics under its own name: nothing of the song
    // before may stay on show or be followed.
    line_times_.clear();
    image_entries_.Clear();
    load.name = FileNameOf(path);
    load.captionCase = TCaptionCase::NoTagNoLyrics;
    load.caption = CaptionText(load.captionCase, load.name);
  } else {
    cur_file_name_ = path;
  }
  TagLines->Lines().BeginUpdate();
  TagLines->Lines().Clear();
  for (const ShortString& line : load.titleLines) TagLines->Lines().Add(line.view());
  TagLines->Lines().EndUpdate();

  if (!load.hasLyrics) {
    UpdateTagInfoHeight();
    BtnTimeStamps->SetEnabled(false);
    lyrics_text_len_ = 0;
    has_lyrics_ = false;
    SetCaption(load.caption);
    // A tag with pictures and no lyrics still has its slide show.
    StartSlideShow();
    NBChange(this);
    if (Settings.Auto_Hide) {
      LeaveFullScreen();
      if (RunAsPlugin)
        Close();
      else
        Hide();
    }
  } else {
    has_lyrics_ = true;
    lyrics_text_len_ = load.lyricsTextLen;
    UpdateTagInfoHeight();
    if (Settings.Auto_Width) ApplyAutoWidth();
    age_check_count_ = 0;
    StartSlideShow();
    StartFollowing(follower_, line_times_);
    if (load.hasTimeStamps) {
      BtnTimeStamps->SetEnabled(true);
      BtnTimeStamps->SetHint("Scroll by TimeStamps");
    } else {
      BtnTimeStamps->SetHint("TimeStamps not found !");
      BtnTimeStamps->SetEnabled(false);
    }
    SetCaption(load.caption);
    NBChange(this);
    if (Settings.Auto_Hide && !FullScreenOn()) Show();
  }
  track_file_age_ = FileAgeOf(cur_file_name_);
  lyric_file_name_ = load.opened && load.lyricFileRead ? tag_file_->LyricFilePath().str() : std::string();
  lyric_file_age_ = lyric_file_name_.empty() ? -1 : FileAgeOf(lyric_file_name_);
  lrc_beside_age_ = cur_file_name_.empty() ? -1 : FileAgeOf(ReplaceExtension(cur_file_name_, "LRC").view());
}

void TLyricsForm::ApplyAutoWidth() {
  const int selSample = MeasureText(Lyrics->SelFont(), "ABCWa").cx;
  const int normalSample = MeasureText(Lyrics->Font(), "ABCWa").cx;
  const TFont& lineFont = selSample > normalSample ? Lyrics->SelFont() : Lyrics->Font();
  int widest = 0;
  TStringList& items = Lyrics->Items();
  for (std::size_t i = 0; i < items.Count(); ++i)
    widest = std::max(widest, MeasureText(lineFont, items.Strings(i)).cx);
  TMemoLines& titles = TagLines->Lines();
  for (std::size_t i = 0; i < titles.Count(); ++i)
    widest = std::max(widest, MeasureText(TagLines->Font(), titles.Strings(i)).cx);
  SetClientWidth(AutoClientWidth(widest, Screen().Width()));
}

void TLyricsForm::ClearAll() {
  Lyrics->ClearItems();
  Lyrics->SetMultiSelect(false);  // lines sung together of the track before
  ExtraInfo->Lines().Clear();
  TagLines->Lines().Clear();
  ImageName->Items().Clear();
  if (Image->Picture()) {
    Image->SetPicture(nullptr);
    Image->UpdatePictureSize();
    Image->Invalidate();
  }
}

void TLyricsForm::UpdateTagInfoHeight() {
  if (TagLines->Lines().Count() == 0 || Settings.WinMode == 1 || Settings.WinMode == 2) {
    TagInfo->SetHeight(0);
    return;
  }
  const int lines = Settings.Show_ID ? static_cast<int>(TagLines->Lines().Count()) : 1;
  TagInfo->SetHeight(TagInfoHeightFor(MeasureText(TagLines->Font(), "AA").cy, lines));
}

// Gives the focus to the active page's main control, and on the pictures page first applies the
// picture that was waiting. LoadTrack calls it too, possibly while the window is hidden, which is
// why CanFocus is asked each time.
void TLyricsForm::NBChange(TComponent*) {
  TTabSheet* page = NB->ActivePage();
  if (page == LyricsPage && !FullScreenOn()) {
    if (Lyrics->CanFocus()) Lyrics->SetFocus();
  } else if (page == CommentsPage) {
    if (ExtraInfo->CanFocus()) ExtraInfo->SetFocus();
  } else if (page == ImagesPage) {
    ApplyPendingPicture();
    if (ImageName->CanFocus()) ImageName->SetFocus();
  }
}

// The title lines are for reading only, so focus that lands on them is handed on to the page
// below.
void TLyricsForm::TagLinesEnter(TComponent*) {
  TTabSheet* page = NB->ActivePage();
  if (page == CommentsPage && ExtraInfo->CanFocus())
    ExtraInfo->SetFocus();
  else if (page == LyricsPage && Lyrics->CanFocus())
    Lyrics->SetFocus();
}

void TLyricsForm::TagLinesDblClick(TComponent*) {
  ChangeSettings([](TLyricsSettings& s) { s.Show_ID = !s.Show_ID; });
  UpdateTagInfoHeight();
}

}  // namespace cantava
