#pragma once
// The lyrics window: the one window of the plug-in. It follows the track the
// player plays (PollPlayer, RefreshTrack), shows the title lines, the lyrics
// with the line being sung highlighted, the extra information and the
// pictures, and carries the buttons and keys that drive the player.
//
// Win32 only (it is a form). The entry points create it, place it, show it,
// call RefreshTrack(false) once, then on every tick PollPlayer and, when that
// answers true, RefreshTrack(false) — or TimerTick, which does both. Close()
// asks it to close; it then clears LyricsForm and releases itself, and its
// destruction stores its bounds in Settings and saves them.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/buttons_win32.h"
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"
#include "ui/stdctrls_win32.h"
#include "util/bounded_string.h"
#include "util/string_list.h"
#include "window/picture_decoder_win32.h"
#include "window/stamp_follower.h"

namespace cantava {

class TMP3TagFile;
class TPlayerLink;
class TStringsTabLB;
class TViewImageForm;
class TWrenImage;

// The path of the lyrics editor VERSAPEN.EXE, empty when it was not found.
extern ShortString EditorPath;

// The system's screen-saver, low-power and power-off time-outs as read when
// full-screen mode was entered; -1 for one that could not be read.
extern std::int32_t SavedScreenSaveTimeout, SavedLowPowerTimeout, SavedPowerOffTimeout;
// How the window reads and sets system parameters (SystemParametersInfoA).
using TSystemParametersFn = BOOL(WINAPI*)(UINT action, UINT uiParam, PVOID pvParam, UINT winIni);

class TLyricsForm : public TForm {
 public:
  // The layout is made at this resolution and scaled to the screen's.
  static constexpr int kDesignPixelsPerInch = 144;
  // The file's time is looked at on the poll after this many.
  static constexpr int kAgeCheckEvery = 40;

  // Builds every control and runs FormCreate (fonts, colours, buttons and
  // modes from Settings). The owner destroys a released window.
  explicit TLyricsForm(TComponent* owner);
  ~TLyricsForm() override;

  // The player the window talks to: the process's link unless replaced.
  void SetPlayer(TPlayerLink& player) { player_ = &player; }
  TPlayerLink& Player() const { return *player_; }

  // --- Following the track ---
  // The stand-alone timer's tick: PollPlayer, and a reload when it asks.
  void TimerTick();
  // The window's own poll while the host calls no Render (Winamp is paused
  // or stopped): it runs only when no poll came for kIdlePollMs.
  void IdlePoll();
  static constexpr unsigned kIdlePollMs = 500;
  // One poll; true means the track must be reloaded now.
  bool PollPlayer();
  // Finds the playing file and loads it; with OnlyIfChanged nothing happens
  // when that file is the one loaded. True when it cleared and (re)loaded.
  bool RefreshTrack(bool OnlyIfChanged);
  // The path of the playing playlist entry, or empty; records the song's
  // length and position and updates the track buttons.
  std::string FindPlayingFile();
  void UpdateTrackButtons(const std::string& prev, const std::string& next);
  void LoadTrack(const std::string& path);
  void ClearAll();
  void UpdateTagInfoHeight();
  void NBChange(TComponent* sender);
  void TagLinesEnter(TComponent* sender);
  void TagLinesDblClick(TComponent* sender);

  // --- Time stamps ---
  // One step with the position in milliseconds and the song length in seconds.
  void TimeStampStep(std::int32_t posMs, int len);
  void SelectLine(int line);
  // The lines sung together with the current one show highlighted again after
  // the list's highlight was taken away and given back (entering full screen).
  void HighlightLinesTogetherAgain();
  void LyricsDblClick(TComponent* sender);
  void BtnTimeStampsClick(TComponent* sender);

  // --- Pictures and full screen (filled in with the pictures page) ---
  // Rebuilds the picture chooser from the track's picture entries.
  void FillPictureList();
  // One step of the slide show.
  void SlideStep(int pos, int len);
  // Enters or leaves full-screen mode.
  void ImageDblClick(TComponent* sender);
  bool FullScreenOn() const { return full_screen_on_; }
  // Shows picture index now when it can be seen, else leaves it pending.
  void ShowPicture(int index);
  void ImageNameChange(TComponent* sender);
  void NextImageBtnClick(TComponent* sender);
  void PrevImageBtnClick(TComponent* sender);
  // Loads JPGBMP.DLL on first need; false when it is not there.
  bool LoadPictureDecoder();
  // The picture file at path as a bitmap: JPEG and GIF through the decoder
  // library, any other through the bitmap loader; none when it cannot be
  // loaded (missing, unreadable, of a format not shown, no decoder).
  TOwnedBitmap DecodePicture(const ShortString& path);
  void FullScreenKeyDown(TComponent* sender, TKeyCode& key, TShiftState shift);
  // The picture on view, or the one pending while the pictures page is hidden; -1 none.
  int PictureIndex() const { return picture_index_; }
  TViewImageForm* FullScreenForm() const { return full_screen_form_; }
  const TPictureDecoder& DecoderLibrary() const { return decoder_library_; }
  TPictureDecoder& DecoderLibrary() { return decoder_library_; }
  void SetSystemParameters(TSystemParametersFn fn) { system_parameters_ = fn; }

  // --- Controls and behaviours ---
  void FormCreate(TComponent* sender);
  void FormCloseQuery(TComponent* sender, bool& can_close);
  void FormClose(TComponent* sender, TCloseAction& action);
  void FormDestroy();
  void FormKeyDown(TComponent* sender, TKeyCode& key, TShiftState shift);
  void FormKeyPress(TComponent* sender, char& key);
  void FormResize(TComponent* sender);
  // The picture chooser and its buttons inside the bar above the picture.
  void LayOutImageBar();
  void OptionsBtnClick(TComponent* sender);
  void EditBtnClick(TComponent* sender);
  void BtnPlayClick(TComponent* sender);
  void BtnPauseClick(TComponent* sender);
  void btnStopClick(TComponent* sender);
  void btnPrevClick(TComponent* sender);
  void btnNextClick(TComponent* sender);
  void btnOnTopClick(TComponent* sender);
  void NBMouseDown(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y);
  void LyricsMouseDown(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y);
  void EditPreferences();
  void SetOnTop(bool on);
  void SetWinMode(int mode);
  void CopyLyrics();

  // --- What the window shows and holds (read by tests and the entries) ---
  const std::string& CurFileName() const { return cur_file_name_; }
  bool HasLyrics() const { return has_lyrics_; }
  std::int32_t TrackLength() const { return track_length_; }
  std::int32_t LyricsTextLen() const { return lyrics_text_len_; }
  const TStampIndex& LineTimes() const { return line_times_; }
  const TStringList& ImageEntries() const { return image_entries_; }
  const TStringList& PictureTimes() const { return picture_times_; }
  const TStampFollower& Follower() const { return follower_; }
  int ButtonWidth() const { return button_w_; }
  int ButtonHeight() const { return button_h_; }

  // The controls, as the form lays them out.
  TPanel* ButtonsPanel = nullptr;
  TSpeedButton* btnOnTop = nullptr;
  TSpeedButton* SetupBtn = nullptr;
  TSpeedButton* EditBtn = nullptr;
  TSpeedButton* BtnTimeStamps = nullptr;
  TSpeedButton* btnImages = nullptr;
  TSpeedButton* BtnPlay = nullptr;
  TSpeedButton* BtnPause = nullptr;
  TSpeedButton* btnStop = nullptr;
  TSpeedButton* btnPrev = nullptr;
  TSpeedButton* btnNext = nullptr;
  TPanel* TagInfo = nullptr;
  TMemo* TagLines = nullptr;
  TPageControl* NB = nullptr;
  TTabSheet* LyricsPage = nullptr;
  TStringsTabLB* Lyrics = nullptr;
  TTabSheet* CommentsPage = nullptr;
  TMemo* ExtraInfo = nullptr;
  TTabSheet* ImagesPage = nullptr;
  TPanel* ImageNamePanel = nullptr;
  TComboBox* ImageName = nullptr;
  TSpeedButton* PrevImageBtn = nullptr;
  TSpeedButton* NextImageBtn = nullptr;
  TWrenImage* Image = nullptr;

 protected:
  void GetMinMaxInfo(MINMAXINFO& info) override;
  // The form's own part in its events (FormCreate, FormKeyDown, ...); the
  // events themselves are left to users of the form.
  void DoCreate() override;
  void DoDestroy() override;
  bool CloseQuery() override;
  void DoClose(TCloseAction& action) override;
  void KeyDown(TKeyCode& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void Resize() override;

 private:
  void MakeControls();
  TPanel* MakeTopPanel(TWinControl* parent, const char* name, int top, int width, int height);
  TSpeedButton* MakeSpeedButton(TWinControl* parent, const char* name, TGlyphKind glyph, int states,
                                const char* hint, int left, int top);
  // Sets event to run one of the form's own handlers, guarded: one handler
  // type per signature, however many events are wired.
  using TNotifyMethod = void (TLyricsForm::*)(TComponent* sender);
  using TMouseMethod = void (TLyricsForm::*)(TComponent* sender, TMouseButton button, TShiftState shift,
                                             int x, int y);
  void Wire(TNotifyEvent& event, TNotifyMethod method);
  void Wire(TMouseEvent& event, TMouseMethod method);
  void IdleTimerTick(TComponent* sender);
  void ImageBarResize(TComponent* sender);
  void ApplyFontsAndColours(bool fullScreen);
  void ApplyRowHeights();
  void ApplyAutoWidth();
  void LeaveFullScreen();
  void ApplyPendingPicture();
  void StartSlideShow();
  void EnterFullScreen();
  void ExitFullScreen();
  // Whether full-screen mode moved the lyrics list into its band (and so gave
  // it the band's fonts and colours); without the band it stays in this window.
  bool LyricsInBand() const;
  void RestoreTimeOuts();
  // Runs f, keeping any exception inside the window: nothing may reach the
  // host through a window procedure, a timer or an entry point.
  template <class F>
  static void Guarded(F&& f, std::source_location guard = std::source_location::current()) noexcept {
    try {
      f();
    } catch (...) {
      Application().HandleException(guard);
    }
  }

  TPlayerLink* player_ = nullptr;
  std::unique_ptr<TMP3TagFile> tag_file_;
  std::string cur_file_name_;
  std::int32_t track_length_ = 0;
  std::int32_t last_pos_ = 0;
  std::int32_t play_state_ = -1;
  bool has_lyrics_ = false;
  std::int32_t lyrics_text_len_ = 0;
  TStampIndex line_times_;
  TStringList image_entries_;
  TStringList picture_times_;
  // The picture on view, or the one to show when the pictures page opens; -1 none.
  int picture_index_ = -1;
  TStampFollower follower_;
  int age_check_count_ = 0;
  std::int32_t track_file_age_ = -1;
  std::string lyric_file_name_;  // the lyric file the words came from, or empty
  std::int32_t lyric_file_age_ = -1;
  // The .LRC beside the song, watched too (-1 while there is none): one the
  // lyrics editor saves beside a .TXT takes its place at once.
  std::int32_t lrc_beside_age_ = -1;
  bool on_top_applied_ = false;
  int saved_buttons_height_ = 0;
  bool full_screen_on_ = false;
  TViewImageForm* full_screen_form_ = nullptr;
  // The ImageText the mode was entered with: leaving undoes exactly that.
  std::int32_t full_screen_image_text_ = 0;
  TPictureDecoder decoder_library_;
  TSystemParametersFn system_parameters_ = &SystemParametersInfoA;
  // Gives the system its time-outs back when the window goes while full screen.
  struct TTimeOutsBack {
    TLyricsForm* form;
    ~TTimeOutsBack();
  } time_outs_back_{this};
  bool closing_ = false;
  // The constructor is done making and scaling the controls: resizes from now on lay them out.
  bool created_ = false;
  TTimer* idle_timer_ = nullptr;
  std::uint32_t last_poll_tick_ = 0;
  int button_w_ = 0, button_h_ = 0;
  // The picture bar's margin and height as laid out at design, scaled to the screen.
  int image_bar_margin_ = 0, image_bar_design_height_ = 0;
};

}  // namespace cantava
